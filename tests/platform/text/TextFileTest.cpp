/*
 * Exercises DecodeTextFile, which turns file bytes into UTF-8 by their byte order mark, and
 * ReadTextFile, which reads a path, refuses anything but a regular file and caps how much it
 * reads. ReadTextFile gives nullopt on failure and, when asked, a TextFileError saying why.
 */
#include "platform/text/TextFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "support/LocalHttpServer.h"

namespace karovi {
namespace {

TEST(TextFileTest, DecodesByByteOrderMark)
{
    using namespace std::string_view_literals;
    // Without a mark the bytes are read as UTF-8, each invalid byte becoming U+FFFD; text ends at
    // the first 0x1A or zero byte, and in UTF-16 at the first zero code unit, so the little-endian
    // row loses the "3" after it.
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
    // A UTF-16LE file with its mark, under a Chinese file name.
    std::ofstream(path, std::ios::binary) << "\xFF\xFE" << std::string("0\0" "5\0", 4);
    EXPECT_EQ(ReadTextFile(path), "05");
    EXPECT_EQ(ReadTextFile(dir.file("missing.txt")), std::nullopt);
    // A directory gives nullopt just as a missing file does.
    EXPECT_EQ(ReadTextFile(dir.path()), std::nullopt);
}

TEST(TextFileTest, ReadsOnlyRegularFilesUpToTheLimit)
{
    test::TempDir dir;
    // Sparse files that start with a list: only their size shows whether they may be read.
    const auto sized = [&dir](const char* name, std::size_t size) {
        const std::string path = dir.file(name);
        std::ofstream(path, std::ios::binary) << "05 17 ";
        // truncate extends the six written bytes with zeros up to size, so the file has the size
        // without its data being written.
        EXPECT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0);
        return path;
    };
    const std::string fifo = dir.file("fifo.txt");
    // A FIFO nobody writes to must be refused by its type, as NotAFile, rather than waited on.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        const char* name;
        std::string path;
        std::size_t maxBytes;
        std::optional<std::string> text;
        TextFileError why;
    } cases[] = {
        {"at the limit", sized("full.txt", kTextFileMaxBytes), kTextFileMaxBytes, "05 17 ", TextFileError::None},
        {"one byte over", sized("over.txt", kTextFileMaxBytes + 1), kTextFileMaxBytes, std::nullopt, TextFileError::TooLarge},
        // A file whose size says nothing of what it gives is stopped at the limit as it is read.
        {"grows while read", "/proc/self/maps", 16, std::nullopt, TextFileError::TooLarge},
        {"a pipe nobody writes", fifo, kTextFileMaxBytes, std::nullopt, TextFileError::NotAFile},
        {"an endless device", "/dev/zero", kTextFileMaxBytes, std::nullopt, TextFileError::NotAFile},
        {"a folder", dir.path(), kTextFileMaxBytes, std::nullopt, TextFileError::NotAFile},
        {"missing", dir.file("missing.txt"), kTextFileMaxBytes, std::nullopt, TextFileError::Unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // why starts as Unreadable so that a case expecting None proves ReadTextFile wrote it.
        TextFileError why = TextFileError::Unreadable;
        // At the limit the text is only the six written bytes, since the zeros that follow end it.
        EXPECT_EQ(ReadTextFile(c.path, &why, c.maxBytes), c.text);
        EXPECT_EQ(why, c.why);
    }
}

}  // namespace
}  // namespace karovi
