#include "platform/text/TextFile.h"

#include <cstdio>
#include <memory>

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

std::optional<std::string> ReadTextFile(const std::string& path)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get()))
        bytes.append(buffer, got);
    if (std::ferror(file.get()))
        return std::nullopt;  // a folder, or a read error
    return DecodeTextFile(bytes);
}

}  // namespace karovi
