/*
 * Downloads one URL into a file or into memory through HttpClient, following redirects by hand so
 * that each hop can be checked. download resets the atomic counters m_received and m_total and
 * builds one request whose callbacks enforce the status, the size limits and the writes. It then
 * loops over redirects, closes the file and maps the outcome onto a status and a failure.
 * Callbacks record why they stopped in refusal, which takes precedence over the client's own
 * failure kind.
 */
#include "platform/http/Downloader.h"

#include "common/TextHelpers.h"
#include "common/Version.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace karovi {
namespace {

// The prefix test ignores case; it serves only to forbid leaving https for another scheme on a
// redirect.
bool IsHttps(std::string_view url) { return StartsWithNoCase(url, "https://"); }

// What the exchange's own end says of a download that failed.
DownloadFailure FailureOf(const HttpClient::Result& reply)
{
    // The rate and idle flags are checked before the failure kind; anything not named falls back
    // to Transfer.
    if (reply.tooSlow)
        return DownloadFailure::TooSlow;
    if (reply.idleTimedOut)
        return DownloadFailure::Stalled;
    if (reply.failure == HttpFailure::Address)
        return DownloadFailure::BadAddress;
    return DownloadFailure::Transfer;
}

}  // namespace

DownloadResult Downloader::download(const DownloadRequest& request, const std::atomic<bool>& cancel,
                                    const TotalSizeHandler& onTotalSize)
{
    // Reset first, so an early refusal or a file that cannot be opened reports 0 received and a
    // total of -1.
    m_received.store(0);
    m_total.store(-1);
    DownloadResult result;
    const auto finish = [&] {
        result.received = m_received.load();
        result.total = m_total.load();
        return result;
    };
    const auto refuse = [&result](const std::string& address) {
        result.status = DownloadStatus::Failed;
        result.failure = DownloadFailure::UntrustedAddress;
        result.refusedAddress = address;
    };
    // The first URL is checked before the file is opened, so refusing it leaves no file behind.
    if (request.allowAddress && !request.allowAddress(request.url)) {
        refuse(request.url);
        return finish();
    }

    std::FILE* file = nullptr;
    if (!request.targetPath.empty()) {
        // An existing file at the path is truncated here and, unless the download completes,
        // removed at the end.
        file = std::fopen(request.targetPath.c_str(), "wb");
        if (!file) {
            result.failure = DownloadFailure::CannotCreateFile;
            result.detail = std::strerror(errno);
            return finish();
        }
    }

    // Why the callbacks ended the transfer, when they did.
    DownloadFailure refusal = DownloadFailure::None;
    const auto cannotWrite = [&] {
        refusal = DownloadFailure::CannotWriteFile;
        result.detail = std::strerror(errno);
    };
    bool redirected = false;

    HttpClient::Request http;
    http.headers = {"User-Agent: Karovi/" + std::string(kProgramVersion), "Accept: */*"};
    http.followRedirects = false;
    http.connectTimeout = std::chrono::milliseconds(request.connectTimeoutMs);
    http.idleTimeout = std::chrono::seconds(request.stallTimeoutSeconds);
    http.deadline = std::chrono::milliseconds(0);
    http.maxBodyBytes = 0;  // the limits are checked below, each a failure of its own
    http.caFile = request.caFile;
    http.cancel = &cancel;
    http.minimumRate = request.minimumRate;
    // Only a successful response, not a redirect, announces the size of the body.
    http.onResponse = [&](int status, std::int64_t announced) {
        result.httpStatus = status;
        // Returning false ends this request; redirected tells the loop to try reply.redirectUrl
        // instead of failing.
        if (status >= 300 && status < 400) {
            redirected = true;
            return false;
        }
        if (status < 200 || status >= 300) {
            refusal = DownloadFailure::HttpStatus;
            return false;
        }
        // Stored before the limit check, so total shows the announced size even when refused. With
        // maxBytes 1000 and an announced 5000, total is 5000 and the failure is AnnouncedTooLarge.
        // A negative announcement never fails here, and maxBytes 0 sets no limit.
        if (announced >= 0)
            m_total.store(announced);
        if (request.maxBytes > 0 && announced > request.maxBytes) {
            refusal = DownloadFailure::AnnouncedTooLarge;
            return false;
        }
        if (announced >= 0 && onTotalSize)
            onTotalSize(announced);
        return true;
    };
    http.onBody = [&](std::string_view piece) {
        const std::int64_t before = m_received.load();
        const std::int64_t after = before + static_cast<std::int64_t>(piece.size());
        const std::int64_t announced = m_total.load();
        // Limits are checked before anything is kept, so an offending piece is stored nowhere.
        // With maxBytes 100, 90 received and a 20-byte piece, after is 110: the failure is
        // TooLarge and received stays at 90.
        if (request.maxBytes > 0 && after > request.maxBytes) {
            refusal = DownloadFailure::TooLarge;
            return false;
        }
        if (announced >= 0 && after > announced) {
            refusal = DownloadFailure::LongerThanAnnounced;
            return false;
        }
        if (!file) {
            result.body.append(piece);
            m_received.store(after);
            return true;
        }
        const std::size_t written = std::fwrite(piece.data(), 1, piece.size(), file);
        // Only the bytes fwrite accepted are counted, so received matches the file even after a
        // short write.
        m_received.store(before + static_cast<std::int64_t>(written));
        if (written != piece.size()) {
            cannotWrite();
            return false;
        }
        return true;
    };

    // Each address is checked before it is asked, so a redirect cannot lead the download to a
    // server it would not have been sent to in the first place.
    HttpClient::Result reply;
    std::string url = request.url;
    // redirects counts the hops taken, so at most kMaxDownloadRedirects + 1 requests are made.
    for (int redirects = 0;; ++redirects) {
        http.url = url;
        redirected = false;
        reply = HttpClient::Perform(http);
        // Without a redirect this reply is final; a cancel stops the loop even at a redirect.
        if (!redirected || reply.cancelled)
            break;
        const std::string& next = reply.redirectUrl;
        if (next.empty()) {
            refusal = DownloadFailure::RedirectWithoutAddress;
            break;
        }
        if (redirects == kMaxDownloadRedirects) {
            refusal = DownloadFailure::TooManyRedirects;
            break;
        }
        // Leaving https is refused even when allowAddress accepts the target.
        if ((IsHttps(url) && !IsHttps(next)) || (request.allowAddress && !request.allowAddress(next))) {
            refuse(next);
            break;
        }
        url = next;
    }

    bool closed = true;
    if (file) {
        closed = std::fclose(file) == 0;
        // A failed close fails the download, but it keeps an earlier reason from the callbacks.
        if (!closed && refusal == DownloadFailure::None)
            cannotWrite();
    }

    // A refused address outranks a cancel and every other outcome; refuse already set the status.
    if (result.failure == DownloadFailure::UntrustedAddress) {
        // refuse() said which address
    } else if (reply.cancelled) {
        result.status = DownloadStatus::Cancelled;
    } else if (reply.failure == HttpFailure::None && refusal == DownloadFailure::None && closed) {
        result.status = DownloadStatus::Completed;
    } else {
        result.status = DownloadStatus::Failed;
        result.failure = refusal != DownloadFailure::None ? refusal : FailureOf(reply);
        // url is the last address asked, which after redirects differs from request.url.
        if (result.failure == DownloadFailure::BadAddress)
            result.refusedAddress = url;
        else if (result.failure == DownloadFailure::Transfer)
            result.detail = reply.detail;
    }
    // A partial file is removed on a cancel as well as on a failure.
    if (result.status != DownloadStatus::Completed && file)
        std::remove(request.targetPath.c_str());
    return finish();
}

}  // namespace karovi
