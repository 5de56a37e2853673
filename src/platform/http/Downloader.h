#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace karovi {

struct DownloadRequest {
    std::string url{};
    // The file the body is written to (created or emptied first, removed again when the
    // download does not complete); empty keeps the body in memory, in DownloadResult::body.
    std::string targetPath{};
    // A longer body fails the download, before any of it is read when the response announces
    // its size; 0 means no limit. A body is always limited by the size its response announced.
    std::int64_t maxBytes = 0;
    long connectTimeoutMs = 10000;
    // The download fails when no byte has arrived for this long.
    long stallTimeoutSeconds = 30;
};

enum class DownloadStatus { Completed, Failed, Cancelled };

struct DownloadResult {
    DownloadStatus status = DownloadStatus::Failed;
    long httpStatus = 0;        // the last response code; 0 when no response came
    std::int64_t received = 0;  // body bytes received
    std::int64_t total = -1;    // the size the response announced; -1 when it announced none
    std::string body;           // the body, when no target path was given
    std::string error;          // why the download failed (libcurl's words)
};

// Downloads one address at a time over HTTP or HTTPS (libcurl), on the calling thread: callers
// with a UI run download() as background work (BackgroundTask) and read receivedBytes() and
// totalBytes() from any thread meanwhile to show progress. Proxies named in the environment are
// ignored, HTTP/1.1 is used and certificates are always verified. A redirect from HTTPS never
// leads to plain HTTP.
class Downloader {
public:
    using TotalSizeHandler = std::function<void(std::int64_t total)>;

    // onTotalSize runs at most once, on the calling thread, when a successful response
    // announces its size. When `cancel` becomes true the download ends soon after with
    // DownloadStatus::Cancelled.
    DownloadResult download(const DownloadRequest& request, const std::atomic<bool>& cancel,
                            const TotalSizeHandler& onTotalSize = {});

    // Body bytes received so far by the current (or last) download.
    std::int64_t receivedBytes() const { return m_received.load(); }
    // The announced size of the current (or last) download; -1 until announced.
    std::int64_t totalBytes() const { return m_total.load(); }

private:
    struct Transfer;

    std::atomic<std::int64_t> m_received{0};
    std::atomic<std::int64_t> m_total{-1};
};

}  // namespace karovi
