#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace karovi {

// The text of a file the user chose, as UTF-8: UTF-16 (either byte order) and UTF-8 are
// recognised by their byte-order mark; without one the bytes are read as UTF-8, invalid
// sequences becoming U+FFFD. The text ends before the first NUL or Ctrl-Z character.
std::string DecodeTextFile(std::string_view bytes);

// Reads a whole file, opened for reading only, and decodes it as above; nullopt when it cannot
// be opened or read.
std::optional<std::string> ReadTextFile(const std::string& path);

}  // namespace karovi
