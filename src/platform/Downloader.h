#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

namespace karovi {

struct DownloadRequest {
    std::string url;
    // The file the body is written to (created or emptied first, removed again when the
    // download does not complete); empty keeps the body in memory, in DownloadResult::body.
    std::string targetPath;
    // A longer body fails the download; 0 means no limit.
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

// Downloads one address at a time over HTTP or HTTPS (libcurl) on a thread of its own.
// Proxies named in the environment are ignored, HTTP/1.1 is used and certificates are always
// verified. A redirect from HTTPS never leads to plain HTTP.
//
// The handlers run on the download thread: onTotalSize at most once, when a successful
// response announces its size; onFinished exactly once, at the end. They must not call back
// into this object except through receivedBytes() and totalBytes().
class Downloader {
public:
    using TotalSizeHandler = std::function<void(std::int64_t total)>;
    using FinishedHandler = std::function<void(const DownloadResult& result)>;

    Downloader();
    // Cancels a running download and waits for its thread.
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    // Starts a download in the background. Returns false, and starts nothing, while the
    // previous download is still running.
    bool start(DownloadRequest request, TotalSizeHandler onTotalSize, FinishedHandler onFinished);
    // Asks a running download to stop; it finishes with DownloadStatus::Cancelled soon after.
    void cancel();
    // Waits until the download thread has ended.
    void wait();

    bool isRunning() const { return m_running.load(); }
    // Body bytes received so far by the current (or last) download.
    std::int64_t receivedBytes() const { return m_received.load(); }
    // The announced size of the current (or last) download; -1 until announced.
    std::int64_t totalBytes() const { return m_total.load(); }

private:
    struct Transfer;
    void run(DownloadRequest request, TotalSizeHandler onTotalSize, FinishedHandler onFinished);

    std::thread m_thread;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_cancel{false};
    std::atomic<std::int64_t> m_received{0};
    std::atomic<std::int64_t> m_total{-1};
};

}  // namespace karovi
