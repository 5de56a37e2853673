#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace karovi {

// The text of a file the user chose, as UTF-8: UTF-16 (either byte order) and UTF-8 are
// recognised by their byte-order mark; without one the bytes are read as UTF-8, invalid
// sequences becoming U+FFFD. The text ends before the first NUL or Ctrl-Z character.
std::string DecodeTextFile(std::string_view bytes);

// Why ReadTextFile read nothing.
enum class TextFileError {
    None,
    Unreadable,  // missing, or the system refuses to open or read it
    NotAFile,    // a folder, a device, a pipe: anything but a regular file
    TooLarge,    // more bytes than the limit
};

// The largest file read as a text, far above any list of numbers a user keeps.
inline constexpr std::size_t kTextFileMaxBytes = std::size_t{16} << 20;

// Reads a whole regular file of at most maxBytes, opened for reading only, and decodes it as
// above. Anything else is refused without being read, and without waiting for a writer of a
// pipe. nullopt when nothing was read; `why` (when given) then says why.
std::optional<std::string> ReadTextFile(const std::string& path, TextFileError* why = nullptr,
                                        std::size_t maxBytes = kTextFileMaxBytes);

}  // namespace karovi
