#include "platform/http/Downloader.h"

#include <curl/curl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace karovi {
namespace {

bool StartsWithHttps(std::string_view url)
{
    constexpr std::string_view kHttps = "https://";
    if (url.size() < kHttps.size())
        return false;
    for (std::size_t i = 0; i < kHttps.size(); ++i) {
        char c = url[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != kHttps[i])
            return false;
    }
    return true;
}

}  // namespace

// State shared with libcurl's callbacks during one transfer.
struct Downloader::Transfer {
    Downloader* owner = nullptr;
    CURL* curl = nullptr;
    std::FILE* file = nullptr;
    std::string* body = nullptr;
    const DownloadRequest* request = nullptr;
    const TotalSizeHandler* onTotalSize = nullptr;
    const std::atomic<bool>* cancel = nullptr;
    std::string writeError;

    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user)
    {
        auto* self = static_cast<Transfer*>(user);
        const std::size_t length = size * count;
        const std::string_view line(data, length);
        // The empty line ends a response's headers; only a successful response, not a
        // redirect, announces the size of the body.
        if (line == "\r\n" || line == "\n") {
            long code = 0;
            curl_easy_getinfo(self->curl, CURLINFO_RESPONSE_CODE, &code);
            curl_off_t announced = -1;
            curl_easy_getinfo(self->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
            if (code >= 200 && code < 300 && self->owner->m_total.load() < 0) {
                const std::int64_t maxBytes = self->request->maxBytes;
                if (maxBytes > 0 && announced > maxBytes) {
                    self->writeError = "the response announces " + std::to_string(announced) + " bytes, more than "
                                       + std::to_string(maxBytes);
                    return 0;
                }
                if (announced >= 0) {
                    self->owner->m_total.store(announced);
                    if (*self->onTotalSize)
                        (*self->onTotalSize)(announced);
                }
            }
        }
        return length;
    }

    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user)
    {
        auto* self = static_cast<Transfer*>(user);
        const std::size_t length = size * count;
        const std::int64_t before = self->owner->m_received.load();
        const std::int64_t after = before + static_cast<std::int64_t>(length);
        const std::int64_t maxBytes = self->request->maxBytes;
        const std::int64_t announced = self->owner->m_total.load();
        if (maxBytes > 0 && after > maxBytes) {
            self->writeError = "the response is larger than " + std::to_string(maxBytes) + " bytes";
            return 0;
        }
        if (announced >= 0 && after > announced) {
            self->writeError = "the server sent more than the " + std::to_string(announced) + " bytes it announced";
            return 0;
        }
        std::size_t written = length;
        if (self->file) {
            written = std::fwrite(data, 1, length, self->file);
            if (written != length)
                self->writeError = std::string("cannot write the file: ") + std::strerror(errno);
        } else {
            self->body->append(data, length);
        }
        self->owner->m_received.store(before + static_cast<std::int64_t>(written));
        return written;
    }

    static int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        auto* self = static_cast<Transfer*>(user);
        return self->cancel->load() ? 1 : 0;
    }
};

DownloadResult Downloader::download(const DownloadRequest& request, const std::atomic<bool>& cancel,
                                    const TotalSizeHandler& onTotalSize)
{
    m_received.store(0);
    m_total.store(-1);
    DownloadResult result;
    Transfer transfer;
    transfer.owner = this;
    transfer.request = &request;
    transfer.onTotalSize = &onTotalSize;
    transfer.cancel = &cancel;
    transfer.body = &result.body;

    auto finish = [&] {
        result.received = m_received.load();
        result.total = m_total.load();
        return result;
    };

    if (!request.targetPath.empty()) {
        transfer.file = std::fopen(request.targetPath.c_str(), "wb");
        if (!transfer.file) {
            result.error = "cannot create " + request.targetPath + ": " + std::strerror(errno);
            return finish();
        }
    }

    CURL* curl = curl_easy_init();
    if (!curl) {
        if (transfer.file)
            std::fclose(transfer.file);
        result.error = "cannot start libcurl";
        return finish();
    }
    transfer.curl = curl;
    char errorText[CURL_ERROR_SIZE] = {};
    const bool https = StartsWithHttps(request.url);

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, https ? "https" : "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, request.stallTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Karovi/2018.03");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.httpStatus);
    curl_easy_cleanup(curl);

    bool closed = true;
    if (transfer.file) {
        closed = std::fclose(transfer.file) == 0;
        if (!closed && transfer.writeError.empty())
            transfer.writeError = std::string("cannot write the file: ") + std::strerror(errno);
    }

    if (code == CURLE_OK && closed) {
        result.status = DownloadStatus::Completed;
    } else if (code == CURLE_ABORTED_BY_CALLBACK && cancel.load()) {
        result.status = DownloadStatus::Cancelled;
        result.error = "cancelled";
    } else {
        result.status = DownloadStatus::Failed;
        if (!transfer.writeError.empty())
            result.error = transfer.writeError;
        else if (errorText[0] != '\0')
            result.error = errorText;
        else
            result.error = curl_easy_strerror(code);
    }
    if (result.status != DownloadStatus::Completed && transfer.file)
        std::remove(request.targetPath.c_str());
    return finish();
}

}  // namespace karovi
