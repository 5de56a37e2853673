#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/http/Downloader.h"

namespace karovi {

// The self-update: the new program file is downloaded into the data directory, checked against
// its announced size and its published SHA-256, moved over the program file in one rename and
// started; the running program then ends.

// The download's file name in the data directory.
inline constexpr std::string_view kUpdateDownloadFileName = "TMPNEW5.exe.tmp";
// Bytes of a published checksum file that are read at most.
inline constexpr std::int64_t kChecksumTextLimit = 4096;
// The largest new program that is downloaded (the program is a few megabytes): a download that
// announces no size, and could not be checked for completeness anyway, cannot fill the disk.
inline constexpr std::int64_t kUpdateDownloadLimit = std::int64_t{256} << 20;

// The new program's address on the maker's site; empty when no site is set.
std::string DefaultUpdateAddress(std::string_view siteAddress);
// The published SHA-256 of the file at downloadAddress.
std::string ChecksumAddress(std::string_view downloadAddress);
// Only HTTPS addresses are trusted for updates, and plain HTTP to this computer.
bool IsTrustedUpdateAddress(std::string_view address);

// What the downloader window shows for `received` bytes of `total` (0 or less: not known yet).
struct DownloadProgressText {
    int percent = 0;       // the progress bar, 0 to 100
    std::string sizes;     // "软件大小:3MB/ 已下载：1.5MB"
};
DownloadProgressText DescribeDownloadProgress(std::int64_t received, std::int64_t total);
// "已耗时：10 / 秒"
std::string DescribeElapsedTicks(std::uint32_t ticks);
// Bytes in MB rounded to three decimals, without trailing zeros: 1572864 -> "1.5".
std::string MegabytesText(std::int64_t bytes);

// The outcome of one step of the update: go on, or the message that tells the user why not.
struct UpdateStep {
    bool ok = true;
    std::string message;

    static UpdateStep Done() { return {}; }
    static UpdateStep Refused(std::string why) { return {false, std::move(why)}; }
};

// The 64 hex digits (lower case) of a published checksum: the digest alone or sha256sum's
// "digest  file name" line. nullopt for anything else.
std::optional<std::string> ParseChecksumText(std::string_view text);

// Refuses a download that is empty, whose size was not announced, or that is shorter or longer
// than announced.
UpdateStep CheckDownloadSize(std::int64_t received, std::int64_t announcedTotal);
// Refuses a file whose SHA-256 differs from expectedHex (or that cannot be read).
UpdateStep CheckDownloadChecksum(const std::string& path, std::string_view expectedHex);

// The two files of an update.
enum class UpdateFile { Program, Checksum };

// Why the update was given up when the download of `file` by `request` failed (`result`), in
// Chinese; the system's or libcurl's own text follows in parentheses. A transfer that broke off
// after announcing its size is told by its sizes, as CheckDownloadSize words them.
std::string DescribeDownloadFailure(UpdateFile file, const DownloadRequest& request, const DownloadResult& result);

// Moves the downloaded file over the program file in one rename, with the old program's
// permissions (executable at least for its owner). Across file systems the file is copied next
// to the program first. The program file is untouched when this fails.
UpdateStep ReplaceProgramFile(const std::string& downloadPath, const std::string& programPath);

// Starts a program without a shell or arguments, in its own directory and session, with no
// descriptor of this process open. Returns its process id, or the reason it did not start.
struct StartedProgram {
    int pid = -1;
    std::string error;
};
StartedProgram StartProgram(const std::string& programPath);

}  // namespace karovi
