/*
 * Carries out the steps of the self-update that need no window. It builds the update and checksum
 * addresses and decides which addresses may be fetched. It turns byte counts and downloader
 * failures into the Chinese texts the downloader window shows. It checks a finished download's
 * size and SHA-256, moves the download over the program file and spawns the new program. The
 * checks and the replacement report through UpdateStep, so a caller can stop at the first step
 * whose ok is false and show its message.
 */
#include "shell/SelfUpdate.h"

#include "common/TextHelpers.h"
#include "platform/http/Sha256.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <utility>

// The process environment, handed unchanged to the spawned program by posix_spawn in StartProgram.
extern char** environ;

namespace karovi {
namespace {

// 2^20: MegabytesText counts mebibytes, so 1572864 bytes is 1.5.
constexpr std::int64_t kBytesPerMegabyte = 1048576;

// The six characters the C locale treats as white space; TrimWhitespace strips them from both
// ends.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string ErrnoText(int error)
{
    return std::strerror(error);
}

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
public:
    // Takes ownership of fd; a negative value means no descriptor, and closing it then does
    // nothing.
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closes now and reports whether the close succeeded.
    bool close()
    {
        // m_fd becomes -1 before closing, so the destructor's later reset never closes the same
        // number twice; an already closed object reports success.
        const int fd = std::exchange(m_fd, -1);
        return fd < 0 || ::close(fd) == 0;
    }

private:
    void reset() { close(); }
    int m_fd;
};

// write may accept only part of the buffer, so the loop advances by what was written; EINTR
// retries, and any other failure returns false with errno left for the caller.
bool WriteAll(int fd, const char* data, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

// Copies source to a new file `target` with the given mode and flushes it to disk.
bool CopyToNewFile(const std::string& source, const std::string& target, mode_t mode, int& error)
{
    FileDescriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.valid()) {
        error = errno;
        return false;
    }
    // O_EXCL makes the open fail when target already exists, which is why ReplaceProgramFile
    // unlinks the staged name first.
    FileDescriptor out(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (!out.valid()) {
        error = errno;
        return false;
    }
    std::array<char, 1 << 16> buffer;
    for (;;) {
        const ssize_t count = ::read(in.get(), buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR)
            continue;
        // errno is read right after the failed read or WriteAll, before anything else can change
        // it; a read of 0 bytes is end of file and ends the loop below.
        if (count < 0 || (count > 0 && !WriteAll(out.get(), buffer.data(), static_cast<std::size_t>(count)))) {
            error = errno;
            return false;
        }
        if (count == 0)
            break;
    }
    // The creation mode was filtered by the umask.
    if (::fchmod(out.get(), mode) != 0 || ::fsync(out.get()) != 0 || !out.close()) {
        error = errno;
        return false;
    }
    return true;
}

// Syncs the directory that holds path so a rename into it is on disk too; a bare file name means
// the current directory, and a failed open or fsync is ignored.
void SyncDirectoryOf(const std::string& path)
{
    const std::string directory = std::filesystem::path(path).parent_path().string();
    FileDescriptor fd(::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid())
        ::fsync(fd.get());
}

// Milliseconds as seconds, without trailing zeros: 1500 ms -> "1.5".
std::string SecondsText(std::chrono::milliseconds period)
{
    // 1500 ms gives "1", then 1000 + 500 = 1500, whose last three digits "500" lose their zeros to
    // "5", giving "1.5"; adding 1000 pads short remainders, so 50 ms gives "050", then "05", then
    // "0.05".
    const auto ms = period.count();
    std::string text = std::to_string(ms / 1000);
    if (ms % 1000 != 0) {
        std::string fraction = std::to_string(1000 + ms % 1000).substr(1);
        while (fraction.back() == '0')
            fraction.pop_back();
        text += '.' + fraction;
    }
    return text;
}

// The text without leading and trailing spaces, tabs and line breaks.
std::string TrimWhitespace(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

}  // namespace

// Blank input gives an empty address; every trailing slash is removed before the fixed path is
// appended, so the path never follows a double slash.
std::string DefaultUpdateAddress(std::string_view siteAddress)
{
    std::string site = TrimWhitespace(siteAddress);
    if (site.empty())
        return {};
    while (!site.empty() && site.back() == '/')
        site.pop_back();
    return site + "/zh/karovi";
}

// Trims the download address, then appends the suffix, so the checksum sits beside the file under
// the same name.
std::string ChecksumAddress(std::string_view downloadAddress)
{
    return TrimWhitespace(downloadAddress) + ".sha256";
}

bool IsTrustedUpdateAddress(std::string_view address)
{
    const std::string trimmed = TrimWhitespace(address);
    std::string_view rest = trimmed;
    // The scheme is matched without regard to case; any HTTPS host is accepted as long as
    // something follows the scheme.
    if (StartsWithNoCase(rest, "https://"))
        return rest.size() > 8;
    if (!StartsWithNoCase(rest, "http://"))
        return false;
    rest.remove_prefix(7);
    // Plain HTTP only to a loopback host, port optional: http://127.0.0.1:8080/...
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos)
        return false;
    std::string_view host = authority;
    // A bracketed IPv6 host keeps its brackets; when ']' is missing, find gives npos and npos + 1
    // wraps to 0, leaving an empty host that matches none of the loopback names.
    if (host.starts_with('[')) {
        host = host.substr(0, host.find(']') + 1);
    } else if (const std::size_t colon = host.find(':'); colon != std::string_view::npos) {
        host = host.substr(0, colon);
    }
    std::string lowered(host);
    // Lowered so that a host such as LOCALHOST matches too.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), LowerAscii);
    return lowered == "127.0.0.1" || lowered == "localhost" || lowered == "[::1]";
}

std::string MegabytesText(std::int64_t bytes)
{
    const bool negative = bytes < 0;
    // Negating in unsigned arithmetic gives the magnitude even for the most negative int64 value,
    // which has no positive counterpart.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(bytes) : static_cast<std::uint64_t>(bytes);
    // Thousandths of a MB, rounded half up (65536 bytes, 0.0625 MB, give 0.063), exact in
    // integers.
    const unsigned __int128 thousandths =
        (static_cast<unsigned __int128>(magnitude) * 1000 + kBytesPerMegabyte / 2) / kBytesPerMegabyte;
    // 1572864 bytes: (1572864000 + 524288) / 1048576 = 1500 thousandths, so the integer part is
    // "1" and the fraction 500.
    std::string text = std::to_string(static_cast<std::uint64_t>(thousandths / 1000));
    unsigned fraction = static_cast<unsigned>(thousandths % 1000);
    if (fraction != 0) {
        std::string digits = std::to_string(fraction);
        // Pads the fraction to three digits, so 63 thousandths become "063" and print as ".063".
        digits.insert(0, 3 - digits.size(), '0');
        while (digits.back() == '0')
            digits.pop_back();
        text += '.' + digits;
    }
    // A negative amount that rounds to zero prints as "0", not "-0".
    if (negative && text != "0")
        text.insert(0, "-");
    return text;
}

DownloadProgressText DescribeDownloadProgress(std::int64_t received, std::int64_t total)
{
    DownloadProgressText progress;
    if (total > 0 && received > 0) {
        // The percentage rounded to two decimals, then its integer part.
        const long long hundredths = std::llround(static_cast<double>(received) * 10000.0 / static_cast<double>(total));
        progress.percent = static_cast<int>(std::clamp<long long>(hundredths / 100, 0, 100));
    }
    // Unknown or negative sizes are shown as 0 MB.
    progress.sizes = "软件大小:" + MegabytesText(std::max<std::int64_t>(total, 0)) + "MB/ 已下载："
        + MegabytesText(std::max<std::int64_t>(received, 0)) + "MB";
    return progress;
}

std::string DescribeElapsedTicks(std::uint32_t ticks)
{
    return "已耗时：" + std::to_string(ticks) + " / 秒";
}

std::optional<std::string> ParseChecksumText(std::string_view text)
{
    const std::string trimmed = TrimWhitespace(text);
    std::string_view rest = trimmed;
    // At least 64 characters remain after trimming, or there is no digest to take.
    if (rest.size() < 64)
        return std::nullopt;
    const std::string_view digest = rest.substr(0, 64);
    if (!std::all_of(digest.begin(), digest.end(), IsHexDigit))
        return std::nullopt;
    // Anything after the digest must be separated from it (a file name), and only one line.
    rest.remove_prefix(64);
    // A 65th character that is neither a space nor a tab, for example a 65th hex digit, refuses
    // the text; sha256sum's "digest *name" form passes, because a space comes first.
    if (!rest.empty() && rest.front() != ' ' && rest.front() != '\t')
        return std::nullopt;
    // After trimming, any remaining line break means the text has more than one line, and it is
    // refused.
    if (rest.find_first_of("\r\n") != std::string_view::npos)
        return std::nullopt;
    std::string hex(digest);
    // Lowered so that the comparison in CheckDownloadChecksum does not depend on the case of the
    // published digest.
    std::transform(hex.begin(), hex.end(), hex.begin(), LowerAscii);
    return hex;
}

UpdateStep CheckDownloadSize(std::int64_t received, std::int64_t announcedTotal)
{
    // The order decides the message: an unannounced size is reported first, then a mismatch, so 0
    // bytes received of 0 announced reaches the empty-file message.
    if (announcedTotal < 0)
        return UpdateStep::Refused("服务器没有告知文件大小，无法确认下载是否完整，未进行更新。");
    if (received != announcedTotal)
        return UpdateStep::Refused("下载不完整：已下载 " + std::to_string(received) + " 字节，文件大小为 "
                                   + std::to_string(announcedTotal) + " 字节，未进行更新。");
    if (received == 0)
        return UpdateStep::Refused("下载的文件是空的，未进行更新。");
    return UpdateStep::Done();
}

UpdateStep CheckDownloadChecksum(const std::string& path, std::string_view expectedHex)
{
    const std::optional<std::string> actual = Sha256HexOfFile(path);
    if (!actual)
        return UpdateStep::Refused("无法读取下载的文件，未进行更新。");
    // An exact string comparison, so expectedHex is meant to be the lower-case text
    // ParseChecksumText returns.
    if (*actual != expectedHex)
        return UpdateStep::Refused("下载的文件与发布的 SHA-256 校验值不符（文件已损坏或被改动），未进行更新。");
    return UpdateStep::Done();
}

std::string DescribeDownloadFailure(UpdateFile file, const DownloadRequest& request, const DownloadResult& result)
{
    const bool program = file == UpdateFile::Program;
    const std::string address = program ? "新版本的下载地址" : "新版本的 SHA-256 校验值地址";
    const std::string failed = program ? "下载失败" : "无法取得新版本的 SHA-256 校验值";
    const std::string given = "，未进行更新。";
    const auto because = [&](const std::string& why) { return failed + "：" + why + given; };
    const auto inParentheses = [](const std::string& detail) { return detail.empty() ? detail : "（" + detail + "）"; };
    const auto bytes = [](std::int64_t count) { return std::to_string(count) + " 字节"; };

    // A transfer that broke off is told by its sizes, whatever ended it.
    const bool brokeOff = result.failure == DownloadFailure::Transfer || result.failure == DownloadFailure::Stalled;
    // 1000 of 2000 announced bytes after a transfer error or a stall reads as an incomplete
    // download; with no announced size (negative total) or matching counts, the switch below
    // chooses the text.
    if (brokeOff && result.total >= 0 && result.received != result.total)
        return CheckDownloadSize(result.received, result.total).message;

    switch (result.failure) {
    case DownloadFailure::None: break;
    case DownloadFailure::UntrustedAddress:
        return address + "转向了不是 HTTPS 的地址" + inParentheses(result.refusedAddress) + given;
    case DownloadFailure::BadAddress: return address + "无效" + inParentheses(result.refusedAddress) + given;
    case DownloadFailure::CannotCreateFile:
        return because("无法创建下载文件" + inParentheses(request.targetPath + "：" + result.detail));
    case DownloadFailure::CannotWriteFile:
        return because("无法写入下载文件" + inParentheses(request.targetPath + "：" + result.detail));
    case DownloadFailure::HttpStatus: return because("服务器回答 HTTP " + std::to_string(result.httpStatus));
    case DownloadFailure::RedirectWithoutAddress:
        return because("服务器回答 HTTP " + std::to_string(result.httpStatus) + "，却没有给出转向的地址");
    case DownloadFailure::TooManyRedirects: return because("转向超过 " + std::to_string(kMaxDownloadRedirects) + " 次");
    case DownloadFailure::AnnouncedTooLarge:
        return because("文件大小为 " + bytes(result.total) + "，超过了 " + bytes(request.maxBytes) + "的上限");
    case DownloadFailure::TooLarge: return because("文件超过了 " + bytes(request.maxBytes) + "的上限");
    case DownloadFailure::LongerThanAnnounced: return because("服务器发来的数据多于它告知的 " + bytes(result.total));
    case DownloadFailure::Stalled:
        return because(std::to_string(request.stallTimeoutSeconds) + " 秒内没有收到任何数据");
    case DownloadFailure::TooSlow:
        return because("速度过慢（" + SecondsText(request.minimumRate.period) + " 秒内平均每秒不足 " +
                       std::to_string(request.minimumRate.bytesPerSecond) + " 字节）");
    case DownloadFailure::Transfer: return because("网络传输出错" + inParentheses(result.detail));
    }
    // Reached for DownloadFailure::None and for any value the switch does not return on.
    return failed + given;
}

UpdateStep ReplaceProgramFile(const std::string& downloadPath, const std::string& programPath)
{
    auto refused = [&](int error) {
        return UpdateStep::Refused("无法替换程序文件 " + programPath + "（" + ErrnoText(error) + "），未进行更新。");
    };

    // 0755 when the program file cannot be examined; otherwise its permission, setuid, setgid and
    // sticky bits, with owner read and execute always added.
    mode_t mode = 0755;
    struct stat programStat {};
    if (::stat(programPath.c_str(), &programStat) == 0)
        mode = programStat.st_mode & 07777;
    mode |= S_IRUSR | S_IXUSR;

    {
        // The inner scope closes the descriptor before the rename; the fsync puts the data on disk
        // before the rename makes the file visible as the program.
        FileDescriptor download(::open(downloadPath.c_str(), O_RDONLY | O_CLOEXEC));
        if (!download.valid())
            return refused(errno);
        if (::fchmod(download.get(), mode) != 0 || ::fsync(download.get()) != 0)
            return refused(errno);
    }

    // On one file system the rename replaces the program in a single step; the directory is then
    // synced so the new entry persists.
    if (::rename(downloadPath.c_str(), programPath.c_str()) == 0) {
        SyncDirectoryOf(programPath);
        return UpdateStep::Done();
    }
    // Only EXDEV, a rename across file systems, is handled by copying; any other failure leaves
    // the program file as it was.
    if (errno != EXDEV)
        return refused(errno);

    // The data directory lies on another file system: stage a copy beside the program, so
    // that the final step is still one rename.
    const std::filesystem::path program(programPath);
    // A program named prog is staged as ".prog.update" in its own directory, the same file system,
    // so the rename below cannot fail with EXDEV.
    const std::string staged = (program.parent_path() / ("." + program.filename().string() + ".update")).string();
    ::unlink(staged.c_str());
    // A staged file left by an earlier attempt was unlinked just before, since CopyToNewFile
    // refuses an existing target; a partial copy is removed again on failure.
    int error = 0;
    if (!CopyToNewFile(downloadPath, staged, mode, error)) {
        ::unlink(staged.c_str());
        return refused(error);
    }
    // If this rename fails, the staged copy is removed and the program file stays untouched.
    if (::rename(staged.c_str(), programPath.c_str()) != 0) {
        error = errno;
        ::unlink(staged.c_str());
        return refused(error);
    }
    // The download is removed only after the program has been replaced; a failure to remove it is
    // ignored.
    SyncDirectoryOf(programPath);
    ::unlink(downloadPath.c_str());
    return UpdateStep::Done();
}

StartedProgram StartProgram(const std::string& programPath)
{
    StartedProgram started;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_t actions;
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_init(&actions);

    // A session of its own, default signal handling and no blocked signals, so the new program
    // outlives this one and starts as if from a launcher.
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    // Every signal is marked for default handling in the child, while the empty mask set just
    // before unblocks all signals.
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    const std::string directory = std::filesystem::path(programPath).parent_path().string();
    // A program path without a directory gets no chdir, and the child starts in this process's
    // current directory.
    if (!directory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    // Every descriptor above standard error is closed in the child; standard input, output and
    // error are inherited.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

    // posix_spawn takes a non-const argv, so argv[0] points into a local copy of the path.
    std::string argument0 = programPath;
    char* argv[] = {argument0.data(), nullptr};
    pid_t pid = -1;
    // posix_spawn returns its error number instead of setting errno, so that number is what gets
    // described.
    const int error = ::posix_spawn(&pid, programPath.c_str(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0)
        started.error = "无法启动新版本 " + programPath + "（" + ErrnoText(error) + "）";
    else
        started.pid = pid;
    return started;
}

}  // namespace karovi
