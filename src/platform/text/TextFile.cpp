#include "platform/text/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/text/Codepage.h"

namespace karovi {

std::string DecodeTextFile(std::string_view bytes)
{
    std::string text;
    if (bytes.starts_with("\xFF\xFE"))
        text = DecodeToUtf8(bytes.substr(2), "UTF-16LE").value_or("");
    else if (bytes.starts_with("\xFE\xFF"))
        text = DecodeToUtf8(bytes.substr(2), "UTF-16BE").value_or("");
    else
        text = Utf8BodyText(bytes.starts_with("\xEF\xBB\xBF") ? bytes.substr(3) : bytes);
    // A NUL or an old DOS end-of-file mark ends the text, as it always has for list files.
    if (const std::size_t end = text.find_first_of(std::string_view("\0\x1A", 2)); end != std::string::npos)
        text.resize(end);
    return text;
}

namespace {

// What the status of a file says against reading it.
TextFileError Refusal(const struct stat& info, std::size_t maxBytes)
{
    if (!S_ISREG(info.st_mode))
        return TextFileError::NotAFile;
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        return TextFileError::TooLarge;
    return TextFileError::None;
}

// The bytes of an open regular file of at most maxBytes; else nullopt, and `why` says why.
std::optional<std::string> ReadOpenFile(int fd, std::size_t maxBytes, TextFileError& why)
{
    struct stat info {};
    why = ::fstat(fd, &info) != 0 ? TextFileError::Unreadable : Refusal(info, maxBytes);
    if (why != TextFileError::None)
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
            return bytes;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            why = TextFileError::Unreadable;
            return std::nullopt;
        }
        // The file may grow while it is read.
        if (static_cast<std::size_t>(got) > maxBytes - bytes.size()) {
            why = TextFileError::TooLarge;
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace

std::optional<std::string> ReadTextFile(const std::string& path, TextFileError* why, std::size_t maxBytes)
{
    // Only a regular file is opened: opening a pipe waits for its writer, and a device may
    // never end. What was opened is checked again, in case the entry changed in between.
    struct stat info {};
    TextFileError error = ::stat(path.c_str(), &info) != 0 ? TextFileError::Unreadable : Refusal(info, maxBytes);
    std::optional<std::string> bytes;
    if (error == TextFileError::None) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            error = TextFileError::Unreadable;
        } else {
            bytes = ReadOpenFile(fd, maxBytes, error);
            ::close(fd);
        }
    }
    if (why)
        *why = error;
    if (!bytes)
        return std::nullopt;
    return DecodeTextFile(*bytes);
}

}  // namespace karovi
