#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "draws/DrawSources.h"
#include "platform/text/Codepage.h"

namespace karovi::bench {

// The test fixture page of each source.
struct SourcePage {
    const char* fixture;
    DrawSource source;
};

inline constexpr SourcePage kSourcePages[] = {
    {"chongqing1.html", DrawSource::Chongqing1}, {"chongqing2.html", DrawSource::Chongqing2},
    {"chongqing3.html", DrawSource::Chongqing3}, {"xinjiang.html", DrawSource::Xinjiang},
    {"hanoi.html", DrawSource::Hanoi},           {"yunnan.html", DrawSource::Yunnan},
    {"jilin.html", DrawSource::Jilin},           {"innermongolia.html", DrawSource::InnerMongolia},
    {"tianjin.html", DrawSource::Tianjin},
};

// A fixture page as the program holds it: UTF-8, converted from GBK unless it declares UTF-8.
inline std::string FixturePage(const char* fixture)
{
    std::ifstream in(std::string(KAROVI_SOURCE_DIR) + "/tests/fixtures/pages/" + fixture, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    return bytes.find("charset=utf-8") != std::string::npos ? Utf8BodyText(bytes) : GbkToUtf8(bytes);
}

}  // namespace karovi::bench
