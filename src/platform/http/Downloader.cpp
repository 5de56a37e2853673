#include "platform/http/Downloader.h"

#include "common/TextHelpers.h"
#include "common/Version.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace karovi {
namespace {

constexpr int kMaxRedirects = 5;

bool IsHttps(std::string_view url) { return StartsWithNoCase(url, "https://"); }

}  // namespace

DownloadResult Downloader::download(const DownloadRequest& request, const std::atomic<bool>& cancel,
                                    const TotalSizeHandler& onTotalSize)
{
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
        result.error = "not an allowed address: " + address;
        result.refusedAddress = address;
    };
    if (request.allowAddress && !request.allowAddress(request.url)) {
        refuse(request.url);
        return finish();
    }

    std::FILE* file = nullptr;
    if (!request.targetPath.empty()) {
        file = std::fopen(request.targetPath.c_str(), "wb");
        if (!file) {
            result.failure = DownloadFailure::Other;
            result.error = "cannot create " + request.targetPath + ": " + std::strerror(errno);
            return finish();
        }
    }

    // Why the callbacks ended the transfer, when they did.
    std::string refusal;
    bool redirected = false;

    HttpClient::Request http;
    http.headers = {"User-Agent: Karovi/" + std::string(kProgramVersion), "Accept: */*"};
    http.followRedirects = false;
    http.connectTimeout = std::chrono::milliseconds(request.connectTimeoutMs);
    http.idleTimeout = std::chrono::seconds(request.stallTimeoutSeconds);
    http.deadline = std::chrono::milliseconds(0);
    http.maxBodyBytes = 0;  // the limits are checked below, with their own words
    http.caFile = request.caFile;
    http.cancel = &cancel;
    http.minimumRate = request.minimumRate;
    // Only a successful response, not a redirect, announces the size of the body.
    http.onResponse = [&](int status, std::int64_t announced) {
        result.httpStatus = status;
        if (status >= 300 && status < 400) {
            redirected = true;
            return false;
        }
        if (status < 200 || status >= 300) {
            refusal = "the server answered HTTP " + std::to_string(status);
            return false;
        }
        if (request.maxBytes > 0 && announced > request.maxBytes) {
            refusal = "the response announces " + std::to_string(announced) + " bytes, more than " +
                      std::to_string(request.maxBytes);
            return false;
        }
        if (announced >= 0) {
            m_total.store(announced);
            if (onTotalSize)
                onTotalSize(announced);
        }
        return true;
    };
    http.onBody = [&](std::string_view piece) {
        const std::int64_t before = m_received.load();
        const std::int64_t after = before + static_cast<std::int64_t>(piece.size());
        const std::int64_t announced = m_total.load();
        if (request.maxBytes > 0 && after > request.maxBytes) {
            refusal = "the response is larger than " + std::to_string(request.maxBytes) + " bytes";
            return false;
        }
        if (announced >= 0 && after > announced) {
            refusal = "the server sent more than the " + std::to_string(announced) + " bytes it announced";
            return false;
        }
        if (!file) {
            result.body.append(piece);
            m_received.store(after);
            return true;
        }
        const std::size_t written = std::fwrite(piece.data(), 1, piece.size(), file);
        m_received.store(before + static_cast<std::int64_t>(written));
        if (written != piece.size()) {
            refusal = std::string("cannot write the file: ") + std::strerror(errno);
            return false;
        }
        return true;
    };

    // Each address is checked before it is asked, so a redirect cannot lead the download to a
    // server it would not have been sent to in the first place.
    HttpClient::Result reply;
    std::string url = request.url;
    for (int redirects = 0;; ++redirects) {
        http.url = url;
        redirected = false;
        reply = HttpClient::Perform(http);
        if (!redirected || reply.cancelled)
            break;
        const std::string& next = reply.redirectUrl;
        if (next.empty()) {
            refusal = "HTTP " + std::to_string(result.httpStatus) + " names no address to go on to";
            break;
        }
        if (redirects == kMaxRedirects) {
            refusal = "more than " + std::to_string(kMaxRedirects) + " redirects";
            break;
        }
        if ((IsHttps(url) && !IsHttps(next)) || (request.allowAddress && !request.allowAddress(next))) {
            refuse(next);
            break;
        }
        url = next;
    }

    bool closed = true;
    if (file) {
        closed = std::fclose(file) == 0;
        if (!closed && refusal.empty())
            refusal = std::string("cannot write the file: ") + std::strerror(errno);
    }

    if (result.failure == DownloadFailure::UntrustedAddress) {
        // refuse() said why
    } else if (reply.cancelled) {
        result.status = DownloadStatus::Cancelled;
        result.error = "cancelled";
    } else if (reply.failure == HttpFailure::None && refusal.empty() && closed) {
        result.status = DownloadStatus::Completed;
    } else {
        result.status = DownloadStatus::Failed;
        result.failure = reply.tooSlow ? DownloadFailure::TooSlow : DownloadFailure::Other;
        result.error = refusal.empty() ? reply.error : refusal;
    }
    if (result.status != DownloadStatus::Completed && file)
        std::remove(request.targetPath.c_str());
    return finish();
}

}  // namespace karovi
