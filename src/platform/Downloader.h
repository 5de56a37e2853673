#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/BackgroundWorker.h"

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

// Downloads one address at a time over HTTP or HTTPS (libcurl). Proxies named in the
// environment are ignored, HTTP/1.1 is used and certificates are always verified. A redirect
// from HTTPS never leads to plain HTTP. receivedBytes() and totalBytes() may be read from any
// thread while a download runs.
class Downloader {
public:
    using TotalSizeHandler = std::function<void(std::int64_t total)>;
    using FinishedHandler = std::function<void(const DownloadResult& result)>;

    Downloader() = default;
    // Cancels a running download and waits for it (BackgroundWorker::stop).
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    // Downloads on the calling thread, a worker's. onTotalSize runs at most once, when a
    // successful response announces its size. When `cancel` becomes true the download ends
    // soon after with DownloadStatus::Cancelled.
    DownloadResult download(const DownloadRequest& request, const std::atomic<bool>& cancel,
                            const TotalSizeHandler& onTotalSize = {});

    // The same on a worker thread of this object, for callers without an event loop to hand
    // the result to: onTotalSize and onFinished (exactly once, at the end) run on that thread
    // and must not call back into this object except through receivedBytes() and totalBytes().
    // Returns false, and starts nothing, while the previous download is still running.
    bool start(DownloadRequest request, TotalSizeHandler onTotalSize, FinishedHandler onFinished);
    // Asks a download started by start() to stop; it finishes with DownloadStatus::Cancelled.
    void cancel();

    bool isRunning() const { return m_running.load(); }
    // Body bytes received so far by the current (or last) download.
    std::int64_t receivedBytes() const { return m_received.load(); }
    // The announced size of the current (or last) download; -1 until announced.
    std::int64_t totalBytes() const { return m_total.load(); }

private:
    struct Transfer;

    BackgroundWorker m_worker;
    std::atomic<bool> m_running{false};
    std::atomic<std::int64_t> m_received{0};
    std::atomic<std::int64_t> m_total{-1};
};

}  // namespace karovi
