#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/http/HttpClient.h"

namespace karovi {

// A download that brings less than 1 KiB a second over half a minute has stalled in all but
// name: it ends rather than drip on for hours.
inline constexpr MinimumRate kDownloadMinimumRate{1024, std::chrono::seconds(30)};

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
    MinimumRate minimumRate = kDownloadMinimumRate;
    // Asked about the address and about every address a redirect leads to, before anything is
    // requested from it; empty allows every http and https address.
    std::function<bool(std::string_view address)> allowAddress{};
    std::string caFile{};  // PEM certificates trusted instead of the system's (tests)
};

enum class DownloadStatus { Completed, Failed, Cancelled };

// Why a download failed. The figures, addresses and texts of the system or libcurl that a kind
// comes with are fields of DownloadResult; what the user reads is worded by the caller.
enum class DownloadFailure {
    None,
    UntrustedAddress,        // refusedAddress: DownloadRequest::allowAddress refused it, or a redirect
                             // led from https to plain http; nothing was requested from it
    BadAddress,              // refusedAddress: no http or https address that can be asked
    CannotCreateFile,        // the target file could not be created; detail: the system's text
    CannotWriteFile,         // the body could not be written to it; detail: the system's text
    HttpStatus,              // httpStatus: the answer was neither a success nor a redirect
    RedirectWithoutAddress,  // httpStatus: a redirect whose Location makes no address
    TooManyRedirects,        // more than kMaxDownloadRedirects
    AnnouncedTooLarge,       // total: the response announced more than DownloadRequest::maxBytes
    TooLarge,                // more than DownloadRequest::maxBytes arrived
    LongerThanAnnounced,     // more than the `total` bytes the response announced arrived
    Stalled,                 // no byte for DownloadRequest::stallTimeoutSeconds
    TooSlow,                 // slower than DownloadRequest::minimumRate
    Transfer,                // the exchange broke down; detail: libcurl's text, when it gave one
};

// Redirects one download follows at most.
inline constexpr int kMaxDownloadRedirects = 5;

struct DownloadResult {
    DownloadStatus status = DownloadStatus::Failed;
    DownloadFailure failure = DownloadFailure::None;
    long httpStatus = 0;         // the last response code; 0 when no response came
    std::int64_t received = 0;   // body bytes received
    std::int64_t total = -1;     // the size the response announced; -1 when it announced none
    std::string body;            // the body, when no target path was given
    std::string refusedAddress;  // the address given up, for UntrustedAddress and BadAddress
    std::string detail;          // the system's or libcurl's own text about the failure
};

// Downloads one address at a time over HTTP or HTTPS, on the calling thread, through the page
// client (HttpClient: proxies named in the environment ignored, HTTP/1.1, certificates always
// verified): callers with a UI run download() as background work (BackgroundTask) and read
// receivedBytes() and totalBytes() from any thread meanwhile to show progress. Redirects are
// followed here, at most kMaxDownloadRedirects, each address checked before it is asked; a
// redirect from HTTPS never leads to plain HTTP.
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
    std::atomic<std::int64_t> m_received{0};
    std::atomic<std::int64_t> m_total{-1};
};

}  // namespace karovi
