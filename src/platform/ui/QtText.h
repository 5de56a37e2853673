#pragma once

#include <QString>
#include <string_view>

namespace karovi {

// One of the program's UTF-8 texts as a Qt string.
inline QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace karovi
