#include "platform/http/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "common/TextHelpers.h"

namespace karovi {
namespace {

using Clock = std::chrono::steady_clock;

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Easy = std::unique_ptr<CURL, EasyDeleter>;
using Url = std::unique_ptr<CURLU, UrlDeleter>;
using List = std::unique_ptr<curl_slist, ListDeleter>;

bool HasHeader(const std::vector<std::string>& lines, std::string_view name)
{
    for (const std::string& line : lines) {
        const std::size_t colon = line.find(':');
        if (colon == name.size() && StartsWithNoCase(line, name))
            return true;
    }
    return false;
}

// A request header line must have a name and may not smuggle in further lines.
bool IsSendableHeader(std::string_view line)
{
    const std::size_t colon = line.find(':');
    return colon != std::string_view::npos && colon > 0 && line.find_first_of("\r\n") == std::string_view::npos;
}

bool AppendLines(List& list, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        curl_slist* grown = curl_slist_append(list.get(), line.c_str());
        if (!grown)
            return false;
        list.release();
        list.reset(grown);
    }
    return true;
}

int StatusOf(std::string_view statusLine)
{
    // "HTTP/1.1 200 OK"
    const std::size_t blank = statusLine.find(' ');
    if (blank == std::string_view::npos)
        return 0;
    int code = 0;
    for (std::size_t k = blank + 1; k < statusLine.size() && statusLine[k] >= '0' && statusLine[k] <= '9'; ++k)
        code = code * 10 + (statusLine[k] - '0');
    return code;
}

// What the callbacks of one transfer see.
struct Transfer {
    const HttpClient::Request* request = nullptr;
    CURL* handle = nullptr;
    std::string block;             // the header block being received
    int blockStatus = 0;
    bool blockHasLocation = false;
    std::string finalBlock;        // the last complete block that is not an interim reply
    int finalStatus = 0;
    bool finalIsRedirect = false;  // that block is a redirect libcurl is about to follow
    bool requestStarted = false;   // a connection stood and the request was being sent
    bool responseStarted = false;  // some response header arrived since
    std::string body;
    std::size_t bodyBytes = 0;  // of the reply whose body is being received
    std::uint64_t arrived = 0;  // body bytes of every reply
    Clock::time_point lastActivity = Clock::now();
    curl_off_t lastDown = 0, lastUp = 0;
    // The stretch the minimum rate is measured over: since when, and what had arrived by then.
    Clock::time_point rateSince = Clock::now();
    std::uint64_t arrivedBefore = 0;
    bool idleTimedOut = false;
    bool cancelled = false;
    bool tooLarge = false;
    bool tooSlow = false;
    bool stopped = false;
};

size_t OnHeader(char* data, size_t size, size_t count, void* user)
{
    auto& t = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    std::string_view line(data, bytes);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    t.lastActivity = Clock::now();
    t.responseStarted = true;
    if (line.starts_with("HTTP/")) {
        t.block.clear();
        t.body.clear();  // whatever an earlier reply carried is not this reply's body
        t.bodyBytes = 0;
        t.blockStatus = StatusOf(line);
        t.blockHasLocation = false;
    }
    t.block.append(line).append("\r\n");
    if (StartsWithNoCase(line, "Location:"))
        t.blockHasLocation = true;
    if (line.empty() && t.blockStatus >= 200) {
        t.finalBlock = t.block;
        t.finalStatus = t.blockStatus;
        t.finalIsRedirect = t.request->followRedirects && t.blockStatus >= 300 && t.blockStatus < 400 &&
                            t.blockStatus != 304 && t.blockHasLocation;
        if (!t.finalIsRedirect && t.request->onResponse) {
            curl_off_t announced = -1;
            if (curl_easy_getinfo(t.handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) != CURLE_OK)
                announced = -1;
            if (!t.request->onResponse(t.blockStatus, announced)) {
                t.stopped = true;
                return 0;  // ends the transfer
            }
        }
    }
    return bytes;
}

size_t OnBody(char* data, size_t size, size_t count, void* user)
{
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    const std::size_t limit = t.request->maxBodyBytes;
    if (limit > 0 && bytes > limit - std::min(limit, t.bodyBytes)) {
        t.tooLarge = true;
        return 0;  // ends the transfer
    }
    t.lastActivity = Clock::now();
    if (t.request->onBody) {
        if (!t.request->onBody(std::string_view(data, bytes))) {
            t.stopped = true;
            return 0;
        }
    } else {
        t.body.append(data, bytes);
    }
    t.bodyBytes += bytes;
    t.arrived += bytes;
    return bytes;
}

int OnPrerequest(void* user, char*, char*, int, int)
{
    auto& t = *static_cast<Transfer*>(user);
    t.requestStarted = true;
    t.responseStarted = false;
    t.lastActivity = t.rateSince = Clock::now();
    t.arrivedBefore = t.arrived;
    return CURL_PREREQFUNC_OK;
}

bool IsCancelled(const HttpClient::Request& request)
{
    return request.cancel != nullptr && request.cancel->load(std::memory_order_relaxed);
}

// Whether fewer bytes than the minimum rate asks for arrived over its last whole period; each
// period that passes the check starts the next.
bool TooSlow(Transfer& t, Clock::time_point now)
{
    const MinimumRate& rate = t.request->minimumRate;
    if (!t.requestStarted || rate.bytesPerSecond == 0 || rate.period.count() <= 0 || now - t.rateSince < rate.period)
        return false;
    const std::uint64_t arrived = t.arrived - t.arrivedBefore;
    if (arrived * 1000 < std::uint64_t{rate.bytesPerSecond} * static_cast<std::uint64_t>(rate.period.count()))
        return true;
    t.rateSince = now;
    t.arrivedBefore = t.arrived;
    return false;
}

// libcurl calls this at least once a second; it ends a transfer that its owner cancelled, that
// has been silent longer than the idle time-out (what a per-read time-out means) or that is
// slower than the minimum rate.
int OnProgress(void* user, curl_off_t, curl_off_t downNow, curl_off_t, curl_off_t upNow)
{
    auto& t = *static_cast<Transfer*>(user);
    if (IsCancelled(*t.request)) {
        t.cancelled = true;
        return 1;
    }
    const auto now = Clock::now();
    if (downNow != t.lastDown || upNow != t.lastUp) {
        t.lastDown = downNow;
        t.lastUp = upNow;
        t.lastActivity = now;
    }
    const auto idle = t.request->idleTimeout;
    if (t.requestStarted && idle.count() > 0 && now - t.lastActivity >= idle) {
        t.idleTimedOut = true;
        return 1;
    }
    if (TooSlow(t, now)) {
        t.tooSlow = true;
        return 1;
    }
    return 0;
}

HttpFailure Classify(CURLcode code, const Transfer& t)
{
    if (!t.finalBlock.empty() && !t.finalIsRedirect)
        return HttpFailure::Read;
    if (t.requestStarted) {
        if (code == CURLE_SEND_ERROR && !t.responseStarted)
            return HttpFailure::Send;
        return HttpFailure::Response;
    }
    if (code == CURLE_URL_MALFORMAT || code == CURLE_UNSUPPORTED_PROTOCOL)
        return HttpFailure::Address;
    return HttpFailure::Send;
}

// The Location of a redirect's header block, resolved against the address that was asked;
// empty when the block is no redirect or its Location does not make an address.
std::string RedirectTarget(CURL* handle, const std::string& asked, int status, std::string_view block)
{
    if (status < 300 || status > 399)
        return {};
    std::string location;
    for (std::size_t at = 0; at < block.size() && location.empty();) {
        const std::size_t end = std::min(block.find("\r\n", at), block.size());
        const std::string_view line = block.substr(at, end - at);
        if (StartsWithNoCase(line, "Location:")) {
            std::string_view value = line.substr(9);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
                value.remove_prefix(1);
            while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
                value.remove_suffix(1);
            location = value;
        }
        at = end + 2;
    }
    if (location.empty())
        return {};
    char* effective = nullptr;
    if (curl_easy_getinfo(handle, CURLINFO_EFFECTIVE_URL, &effective) != CURLE_OK || effective == nullptr)
        effective = const_cast<char*>(asked.c_str());
    Url url(curl_url());
    char* resolved = nullptr;
    if (!url || curl_url_set(url.get(), CURLUPART_URL, effective, 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_URL, location.c_str(), CURLU_URLENCODE) != CURLUE_OK ||
        curl_url_get(url.get(), CURLUPART_URL, &resolved, 0) != CURLUE_OK)
        return {};
    std::string target(resolved);
    curl_free(resolved);
    return target;
}

}  // namespace

bool HttpGlobalInit()
{
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] { ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return ok;
}

HttpClient::Result HttpClient::Perform(const Request& request)
{
    Result result;
    const auto fail = [&result](HttpFailure failure) {
        result.failure = failure;
        return result;
    };
    if (!HttpGlobalInit())
        return fail(HttpFailure::Platform);
    if (IsCancelled(request)) {
        result.cancelled = true;
        return fail(HttpFailure::Send);
    }

    // Only absolute http and https addresses with a host. libcurl itself would read
    // "http:///x" as the host "x" and "http:/host" as "http://host".
    const std::string_view address = request.url;
    const std::size_t hostAt = StartsWithNoCase(address, "http://")    ? 7
                               : StartsWithNoCase(address, "https://") ? 8
                                                                       : 0;
    if (hostAt == 0 || address.size() == hostAt || address[hostAt] == '/')
        return fail(HttpFailure::Address);
    Url url(curl_url());
    if (!url)
        return fail(HttpFailure::Address);
    if (curl_url_set(url.get(), CURLUPART_URL, request.url.c_str(), 0) != CURLUE_OK)
        return fail(HttpFailure::Address);
    {
        char* scheme = nullptr;
        char* host = nullptr;
        const bool parts = curl_url_get(url.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
                           curl_url_get(url.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK;
        const bool web = parts && (std::strcmp(scheme, "http") == 0 || std::strcmp(scheme, "https") == 0) &&
                         host[0] != '\0';
        curl_free(scheme);
        curl_free(host);
        if (!web)
            return fail(HttpFailure::Address);
    }

    Easy easy(curl_easy_init());
    if (!easy)
        return fail(HttpFailure::Session);
    CURL* h = easy.get();
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Transfer transfer;
    transfer.request = &request;
    transfer.handle = h;
    List headers, proxyHeaders;

    const auto ok = [](CURLcode code) { return code == CURLE_OK; };

    // Connection: the address, the protocols, no proxy from the environment, HTTP/1.1,
    // verified certificates.
    if (!ok(curl_easy_setopt(h, CURLOPT_CURLU, url.get())) ||
        !ok(curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https")) ||
        !ok(curl_easy_setopt(h, CURLOPT_PROXY, request.proxy.c_str())) ||
        !ok(curl_easy_setopt(h, CURLOPT_NOPROXY, "")) ||
        !ok(curl_easy_setopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1))) ||
        !ok(curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L)) ||
        !ok(curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L)) ||
        !ok(curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L)) ||
        !ok(curl_easy_setopt(h, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L)) ||
        !ok(curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer)) ||
#if LIBCURL_VERSION_NUM >= 0x075700
        // A cancelled exchange does not wait for a name lookup still under way.
        !ok(curl_easy_setopt(h, CURLOPT_QUICK_EXIT, 1L)) ||
#endif
        (!request.caFile.empty() && !ok(curl_easy_setopt(h, CURLOPT_CAINFO, request.caFile.c_str()))))
        return fail(HttpFailure::Connection);

    // Method and body.
    bool methodSet;
    const bool sendBody = !request.body.empty() || request.method == "POST";
    if (request.method == "HEAD") {
        methodSet = ok(curl_easy_setopt(h, CURLOPT_NOBODY, 1L));
    } else if (request.method == "GET" && !sendBody) {
        methodSet = ok(curl_easy_setopt(h, CURLOPT_HTTPGET, 1L));
    } else {
        methodSet = request.method == "POST" || ok(curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, request.method.c_str()));
    }
    if (methodSet && sendBody && request.method != "HEAD") {
        methodSet = ok(curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()))) &&
                    ok(curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.data()));
    }
    if (!methodSet)
        return fail(HttpFailure::Request);

    // Time-outs: connecting and the whole exchange here, silence in OnProgress.
    if (!ok(curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()))) ||
        !ok(curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(request.deadline.count()))) ||
        !ok(curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L)) ||
        !ok(curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, OnProgress)) ||
        !ok(curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer)))
        return fail(HttpFailure::Timeouts);

    if (!request.user.empty() && !request.password.empty()) {
        if (!ok(curl_easy_setopt(h, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC))) ||
            !ok(curl_easy_setopt(h, CURLOPT_USERNAME, request.user.c_str())) ||
            !ok(curl_easy_setopt(h, CURLOPT_PASSWORD, request.password.c_str())))
            return fail(HttpFailure::Credentials);
    }
    if (!request.proxyUser.empty() && !request.proxyPassword.empty()) {
        if (!ok(curl_easy_setopt(h, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_BASIC))) ||
            !ok(curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, request.proxyUser.c_str())) ||
            !ok(curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, request.proxyPassword.c_str())))
            return fail(HttpFailure::Credentials);
    }

    // libcurl's cookie engine stays off (no cookie file is named): cookies travel only in
    // the header lines the caller gives.

    if (!ok(curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L)) ||
        !ok(curl_easy_setopt(h, CURLOPT_MAXREDIRS, 10L)) ||
        !ok(curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https")))
        return fail(HttpFailure::Redirects);

    // Request headers exactly as given; libcurl adds only Host and the body's length.
    std::vector<std::string> lines;
    for (const std::string& line : request.headers) {
        if (!IsSendableHeader(line))
            return fail(HttpFailure::Headers);
        lines.push_back(line);
    }
    for (const std::string& line : request.proxyHeaders)
        if (!IsSendableHeader(line))
            return fail(HttpFailure::Headers);
    for (const char* own : {"Accept", "Content-Type", "Expect"})
        if (!HasHeader(lines, own))
            lines.push_back(std::string(own) + ":");  // a bare "Name:" stops libcurl adding it
    if (!AppendLines(headers, lines) || !AppendLines(proxyHeaders, request.proxyHeaders) ||
        !ok(curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get())) ||
        !ok(curl_easy_setopt(h, CURLOPT_HEADEROPT, static_cast<long>(CURLHEADER_SEPARATE))) ||
        !ok(curl_easy_setopt(h, CURLOPT_PROXYHEADER, proxyHeaders.get())))
        return fail(HttpFailure::Headers);

    if (!ok(curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, OnHeader)) ||
        !ok(curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer)) ||
        !ok(curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, OnBody)) ||
        !ok(curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer)) ||
        !ok(curl_easy_setopt(h, CURLOPT_PREREQFUNCTION, OnPrerequest)) ||
        !ok(curl_easy_setopt(h, CURLOPT_PREREQDATA, &transfer)))
        return fail(HttpFailure::Send);

    const CURLcode code = curl_easy_perform(h);
    if (transfer.cancelled) {
        result.cancelled = true;
        return fail(transfer.requestStarted ? HttpFailure::Response : HttpFailure::Send);
    }
    if (transfer.tooLarge)
        return fail(HttpFailure::TooLarge);
    const bool complete = !transfer.finalBlock.empty() && !transfer.finalIsRedirect;
    const auto keepResponse = [&] {
        result.headersRead = true;
        result.status = transfer.finalStatus;
        result.redirectUrl = RedirectTarget(h, request.url, transfer.finalStatus, transfer.finalBlock);
        result.rawHeaders = std::move(transfer.finalBlock);
        result.body = std::move(transfer.body);
    };
    if (code == CURLE_OK && complete) {
        keepResponse();
        return result;
    }

    result.failure = code == CURLE_OK ? HttpFailure::Response : Classify(code, transfer);
    result.tooSlow = transfer.tooSlow;
    result.idleTimedOut = transfer.idleTimedOut;
    // What ended the exchange on this side is told by the flags (or is the receiver's own
    // knowledge); libcurl's words are kept for what it ended itself.
    if (!transfer.idleTimedOut && !transfer.tooSlow && !transfer.stopped && code != CURLE_OK)
        result.detail = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
    if (result.failure == HttpFailure::Read)
        keepResponse();
    return result;
}

}  // namespace karovi
