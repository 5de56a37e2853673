/*
 * Tests the pieces of the self-update flow: the progress text shown while downloading, which
 * update addresses are accepted and how the checksum address is formed, and parsing of a published
 * SHA-256 text. It also covers the size and checksum checks a download must pass, replacing the
 * program file, and starting the new program. Table-driven cases cover the pure functions, and the
 * file steps run in a fixture that makes a temporary directory and writes files with chosen
 * permissions. The checks return an UpdateStep, and the size test asserts that its message is
 * empty exactly when it passes.
 */
#include "shell/SelfUpdate.h"

#include "platform/http/Sha256.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace karovi {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// One mebibyte in bytes. The MB figures in the expected texts are byte counts divided by this, so
// 3 * MB / 2 reads as 1.5MB.
constexpr std::int64_t MB = 1048576;

TEST(SelfUpdateProgress, BarAndSizesFollowTheReceivedAndAnnouncedBytes)
{
    struct Case {
        std::int64_t received;
        std::int64_t total;
        int percent;
        const char* sizes;
    };
    // Worked cases: 1 of 3 is 33.33 % and 2 of 3 is 66.67 %, and both are cut to their integer
    // part, giving 33 and 66. 12 MB + 1234567 bytes is 13817479 bytes, or 13.1774 MB, shown as
    // 13.177MB, and against 20 MB it is 65.89 %, giving 65. 525 bytes is about 0.0005007 MB and
    // rounds to 0.001, while 523 bytes falls below the half and shows 0MB. Trailing zeros are
    // dropped, as in 3MB.
    const Case cases[] = {
        {3 * MB / 2, 3 * MB, 50, "软件大小:3MB/ 已下载：1.5MB"},
        {0, -1, 0, "软件大小:0MB/ 已下载：0MB"},
        // Before the size is announced the bar stays at 0 and the total reads 0.
        {MB / 2, -1, 0, "软件大小:0MB/ 已下载：0.5MB"},
        {1, 3, 33, "软件大小:0MB/ 已下载：0MB"},
        {2, 3, 66, "软件大小:0MB/ 已下载：0MB"},
        // 99.996 % rounds to 100.00 before its integer part is taken.
        {99996, 100000, 100, "软件大小:0.095MB/ 已下载：0.095MB"},
        {99994, 100000, 99, "软件大小:0.095MB/ 已下载：0.095MB"},
        {1234, 10 * MB, 0, "软件大小:10MB/ 已下载：0.001MB"},
        {523, 10 * MB, 0, "软件大小:10MB/ 已下载：0MB"},
        {525, 10 * MB, 0, "软件大小:10MB/ 已下载：0.001MB"},
        {12 * MB + 1234567, 20 * MB, 65, "软件大小:20MB/ 已下载：13.177MB"},
        // Exact halves of a thousandth round up: 0.0625 MB and 0.1875 MB.
        {MB / 16, 3 * MB / 16, 33, "软件大小:0.188MB/ 已下载：0.063MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.received) + " of " + std::to_string(c.total));
        const DownloadProgressText progress = DescribeDownloadProgress(c.received, c.total);
        EXPECT_EQ(progress.percent, c.percent);
        EXPECT_EQ(progress.sizes, c.sizes);
    }
    // The tick count appears in the text as a plain number.
    EXPECT_EQ(DescribeElapsedTicks(10), "已耗时：10 / 秒");
}

TEST(SelfUpdateAddress, OnlyHttpsOrThisComputerIsTrusted)
{
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/zh/karovi", true},
        {"  HTTPS://example.com/zh/karovi\r\n", true},
        {"http://127.0.0.1:8080/zh/karovi", true},
        {"http://localhost/karovi", true},
        {"http://[::1]:80/karovi", true},
        {"http://example.com/zh/karovi", false},
        {"http://127.0.0.1.example.com/karovi", false},
        {"http://127.0.0.1@example.com/karovi", false},
        {"ftp://127.0.0.1/karovi", false},
        {"file:///tmp/karovi", false},
        {"https://", false},
        {"", false},
    };
    for (const auto& [address, trusted] : cases)
        EXPECT_EQ(IsTrustedUpdateAddress(address), trusted) << address;

    // The checksum address is the trimmed update address with .sha256 appended. The default
    // address is the base plus zh/karovi, and an empty base gives no address.
    EXPECT_EQ(ChecksumAddress(" https://example.com/zh/karovi "), "https://example.com/zh/karovi.sha256");
    EXPECT_EQ(DefaultUpdateAddress("https://example.com/"), "https://example.com/zh/karovi");
    EXPECT_EQ(DefaultUpdateAddress(""), "");
}

TEST(SelfUpdateChecksum, ReadsTheDigestAloneOrAsSha256sumWritesIt)
{
    // The digest of a known input is pinned first, so the cases below test the parser and not the
    // hashing.
    const std::string digest = Sha256Hex("abc");
    ASSERT_EQ(digest, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    std::string upper = digest;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

    // Accepted: the 64 hex digits alone, with a newline, in upper case followed by a file name, or
    // with the binary-mode asterisk; each accepted case must yield the lower-case digest. Refused:
    // the wrong length, a non-hex character, two digest lines, or an error page in place of the
    // text.
    const std::pair<std::string, bool> cases[] = {
        {digest, true},
        {digest + "\n", true},
        {upper + "  karovi\n", true},
        {digest + " *karovi", true},
        {"", false},
        {digest.substr(0, 63), false},
        {digest + "0", false},
        {"g" + digest.substr(1), false},
        {digest + "\n" + digest + "\n", false},
        {"<html>404</html>", false},
    };
    for (const auto& [text, valid] : cases) {
        const std::optional<std::string> parsed = ParseChecksumText(text);
        EXPECT_EQ(parsed.has_value(), valid) << text;
        if (valid && parsed) {
            EXPECT_EQ(*parsed, digest);
        }
    }
}

TEST(SelfUpdateChecks, ADownloadIsInstalledOnlyWhenItsSizeIsTheAnnouncedOne)
{
    struct Case {
        std::int64_t received;
        std::int64_t total;
        bool ok;
    };
    // Only a known, non-zero total matched exactly by the received count passes. A short download,
    // an overlong one, an unannounced total of -1 and an empty 0 of 0 all fail.
    const Case cases[] = {
        {1000, 1000, true}, {500, 1000, false}, {1001, 1000, false}, {1000, -1, false}, {0, 0, false},
    };
    for (const Case& c : cases) {
        const UpdateStep step = CheckDownloadSize(c.received, c.total);
        EXPECT_EQ(step.ok, c.ok) << c.received << " of " << c.total;
        EXPECT_EQ(step.message.empty(), c.ok);
    }
    EXPECT_NE(CheckDownloadSize(500, 1000).message.find("下载不完整"), std::string::npos);
}

class SelfUpdateFiles : public ::testing::Test {
protected:
    // Writes the exact bytes, then sets the mode explicitly so the file's permissions do not
    // depend on the process umask.
    static void Write(const fs::path& path, const std::string& text, mode_t mode)
    {
        std::ofstream(path, std::ios::binary) << text;
        ::chmod(path.c_str(), mode);
    }
    static std::string Read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }

    // temp is declared before dir, so the directory exists when dir is initialized from it.
    // Swapping the two fields would read a TempDir that has not been constructed yet.
    test::TempDir temp;
    fs::path dir{temp.path()};
};

TEST_F(SelfUpdateFiles, ChecksumMismatchIsRefused)
{
    const fs::path file = dir / "download";
    Write(file, "new program", 0644);
    EXPECT_TRUE(CheckDownloadChecksum(file.string(), Sha256Hex("new program")).ok);
    const UpdateStep wrong = CheckDownloadChecksum(file.string(), Sha256Hex("something else"));
    EXPECT_FALSE(wrong.ok);
    EXPECT_NE(wrong.message.find("SHA-256"), std::string::npos);
    // A file that cannot be read must fail the check rather than match the digest of empty input.
    EXPECT_FALSE(CheckDownloadChecksum((dir / "absent").string(), Sha256Hex("")).ok);
}

TEST_F(SelfUpdateFiles, ReplacementTakesTheOldProgramsPlaceAndPermissions)
{
    const fs::path program = dir / "karovi";
    const fs::path download = dir / "TMPNEW5.exe.tmp";
    // The program gets 0750 and the download 0600, so the result shows whose permissions survive.
    Write(program, "old program", 0750);
    Write(download, "new program", 0600);

    const UpdateStep step = ReplaceProgramFile(download.string(), program.string());
    ASSERT_TRUE(step.ok) << step.message;
    EXPECT_EQ(Read(program), "new program");
    EXPECT_FALSE(fs::exists(download));
    struct stat info {};
    ASSERT_EQ(::stat(program.c_str(), &info), 0);
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits. The
    // old program's 0750 must carry over, not the download's 0600.
    EXPECT_EQ(info.st_mode & 07777, 0750u);
}

TEST_F(SelfUpdateFiles, FailedReplacementLeavesTheDownloadAndTouchesNothing)
{
    const fs::path download = dir / "TMPNEW5.exe.tmp";
    Write(download, "new program", 0600);
    // The target's directory does not exist, so the replacement fails with ENOENT, and the
    // download must keep its content afterwards.
    const std::string program = (dir / "no-such-dir" / "karovi").string();
    const UpdateStep step = ReplaceProgramFile(download.string(), program);
    EXPECT_FALSE(step.ok);
    // The system's words stand in parentheses.
    EXPECT_EQ(step.message, "无法替换程序文件 " + program + "（" + std::strerror(ENOENT) + "），未进行更新。");
    EXPECT_EQ(Read(download), "new program");
}

TEST_F(SelfUpdateFiles, StartsTheProgramWithoutAShellInItsOwnDirectory)
{
    // The program writes its working directory and argument count next to itself.
    const fs::path program = dir / "program with blanks; $(touch injected)";
    // The file name holds blanks, a semicolon and a $(...) command, so if it passed through a
    // shell the injected file would appear. The script records pwd and $#, so the expected text is
    // the canonical directory followed by 0 arguments.
    Write(program, "#!/bin/sh\npwd > \"$(dirname \"$0\")/started\"\necho $# >> \"$(dirname \"$0\")/started\"\n", 0755);

    const StartedProgram started = StartProgram(program.string());
    ASSERT_GT(started.pid, 0) << started.error;
    int status = 0;
    // Waiting for the child before reading ensures the script has finished writing the started
    // file.
    ASSERT_EQ(::waitpid(started.pid, &status, 0), started.pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Read(dir / "started"), fs::canonical(dir).string() + "\n0\n");
    EXPECT_FALSE(fs::exists(dir / "injected"));

    const std::string absent = (dir / "absent").string();
    // A program that does not exist yields a negative pid and a message built from
    // strerror(ENOENT).
    const StartedProgram failed = StartProgram(absent);
    EXPECT_LT(failed.pid, 0);
    EXPECT_EQ(failed.error, "无法启动新版本 " + absent + "（" + std::strerror(ENOENT) + "）");
}

}  // namespace
}  // namespace karovi
