#include "platform/text/TextFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/LocalHttpServer.h"

namespace karovi {
namespace {

TEST(TextFileTest, DecodesByByteOrderMark)
{
    using namespace std::string_view_literals;
    const struct {
        std::string_view bytes;
        std::string_view text;
    } cases[] = {
        {"05\r\n17", "05\r\n17"},
        {"\xEF\xBB\xBF" "05 17", "05 17"},
        {"\xFF\xFE" "0\0" "5\0" ",\0" "\x27\x59" "1\0" "7\0"sv, "05,大17"},
        {"\xFE\xFF" "\0" "0" "\0" "5" "\0" "\n" "\0" "9"sv, "05\n9"},
        {"12 \xB4\xF3 34", "12 \uFFFD\uFFFD 34"},  // GBK without a mark: the digits still read
        {"12 34\x1A" "56", "12 34"},
        {"12\0" "34"sv, "12"},
        {"\xFF\xFE" "1\0" "2\0" "\0\0" "3\0"sv, "12"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeTextFile(c.bytes), c.text) << c.text;
}

TEST(TextFileTest, ReadsFilesAndReportsThoseItCannotRead)
{
    test::TempDir dir;
    const std::string path = dir.file("大底.txt");
    std::ofstream(path, std::ios::binary) << "\xFF\xFE" << std::string("0\0" "5\0", 4);
    EXPECT_EQ(ReadTextFile(path), "05");
    EXPECT_EQ(ReadTextFile(dir.file("missing.txt")), std::nullopt);
    EXPECT_EQ(ReadTextFile(dir.path()), std::nullopt);
}

}  // namespace
}  // namespace karovi
