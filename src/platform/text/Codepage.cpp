#include "platform/text/Codepage.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cctype>

namespace karovi {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD

// Length of the valid UTF-8 sequence at the start of text; 0 when it is not one.
std::size_t ValidSequenceLength(std::string_view text)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;  // no overlong forms
        if (lead == 0xED)
            high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if ((byte(k) & 0xC0) != 0x80)
            return 0;
    return length;
}

std::string SanitizedUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        const std::size_t length = ValidSequenceLength(bytes);
        if (length == 0) {
            out.append(kReplacementCharacter);
            bytes.remove_prefix(1);
        } else {
            out.append(bytes.substr(0, length));
            bytes.remove_prefix(length);
        }
    }
    return out;
}

std::string LowerAscii(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Windows treats all of these as code page 936, which glibc calls GBK (GB2312 proper would
// refuse the GBK extension characters that pages labelled gb2312 use all the time).
bool IsCodePage936(std::string_view lowerName)
{
    static constexpr std::string_view names[] = {"gbk", "gb2312", "cp936", "ms936", "windows-936",
                                                  "x-gbk", "csgb2312", "x-euc-cn", "euc-cn"};
    return std::find(std::begin(names), std::end(names), lowerName) != std::end(names);
}

class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter()
    {
        if (ok())
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts all of input; a byte sequence iconv refuses is passed to onInvalid, which
    // appends a substitute to the output and says how many input bytes to skip.
    template <class OnInvalid>
    std::string convert(std::string_view input, OnInvalid onInvalid)
    {
        std::string out;
        char buffer[4096];
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        while (inLeft > 0) {
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t rc = iconv(m_cd, &in, &inLeft, &outPtr, &outLeft);
            out.append(buffer, outPtr - buffer);
            if (rc != static_cast<std::size_t>(-1))
                continue;
            if (errno == E2BIG)
                continue;
            // EILSEQ, or EINVAL for a sequence cut off by the end of the input.
            const std::size_t skip = std::min(inLeft, std::max<std::size_t>(1, onInvalid(std::string_view(in, inLeft), out)));
            in += skip;
            inLeft -= skip;
        }
        // Flush the shift state of stateful encodings.
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        iconv(m_cd, nullptr, nullptr, &outPtr, &outLeft);
        out.append(buffer, outPtr - buffer);
        return out;
    }

private:
    iconv_t m_cd;
};

std::string_view BeforeFirstZero(std::string_view bytes)
{
    return bytes.substr(0, bytes.find('\0'));
}

}  // namespace

bool IsValidUtf8(std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::size_t length = ValidSequenceLength(bytes);
        if (length == 0)
            return false;
        bytes.remove_prefix(length);
    }
    return true;
}

std::optional<std::string> DecodeToUtf8(std::string_view bytes, std::string_view charset)
{
    const std::string name = LowerAscii(charset);
    if (name == "utf-8" || name == "utf8")
        return SanitizedUtf8(bytes);
    Converter converter("UTF-8", IsCodePage936(name) ? "GBK" : name.c_str());
    if (name.empty() || !converter.ok())
        return std::nullopt;
    return converter.convert(bytes, [](std::string_view, std::string& out) {
        out.append(kReplacementCharacter);
        return std::size_t{1};
    });
}

bool IsAsciiCompatibleCharset(std::string_view charset)
{
    // Markup characters, without the few that some ASCII-based sets give other meanings
    // ("+" in UTF-7, "~" in HZ, "\\" in Shift_JIS).
    static constexpr std::string_view kProbe =
        "\t\n\r !\"#$%&'()*,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_`abcdefghijklmnopqrstuvwxyz{|}";
    const std::optional<std::string> decoded = DecodeToUtf8(kProbe, charset);
    return decoded && *decoded == kProbe;
}

std::string GbkToUtf8(std::string_view gbk)
{
    return DecodeToUtf8(gbk, "gbk").value_or(std::string());
}

std::string Utf8ToGbk(std::string_view utf8)
{
    utf8 = BeforeFirstZero(utf8);
    if (utf8.empty())
        return {};
    Converter converter("GBK", "UTF-8");
    if (!converter.ok())
        return {};
    return converter.convert(utf8, [](std::string_view rest, std::string& out) {
        out.push_back('?');
        // Skip the whole character GBK lacks, or one byte of invalid UTF-8.
        return std::max<std::size_t>(1, ValidSequenceLength(rest));
    });
}

std::string Utf8BodyText(std::string_view bytes)
{
    return SanitizedUtf8(BeforeFirstZero(bytes));
}

}  // namespace karovi
