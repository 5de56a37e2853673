/*
 * Runs one HTTP request through HttpClient, fills in a default header block, and turns the
 * client's result into the reply fields. HttpRequestCom builds the client request from the
 * options. HeaderBlock adds the missing default lines, and each line is rebuilt through
 * HeaderName, HeaderValue and HeaderLine. The body, status and header lines are then copied back,
 * and the cookie text is taken from those headers. Base64Encode supplies the proxy credentials.
 */
#include "platform/http/HttpRequestCom.h"

#include "common/TextHelpers.h"
#include "platform/http/CookieText.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpRequest.h"

namespace karovi {
namespace {

// The caller's header block extended by every default line it lacks (exact searches).
std::string HeaderBlock(std::string_view address, const HttpRequestComOptions& options)
{
    // Each search is a case-sensitive substring test over the whole block, so "accept:" in lower
    // case does not count, while "X-Accept:" inside another line does count and keeps the default
    // out.
    std::string block = options.extraHeaders;
    if (block.find("Accept:") == std::string::npos)
        block += block.empty() ? "Accept: */*" : "\r\nAccept: */*";
    if (block.find("Referer:") == std::string::npos)
        block += "\r\nReferer: " + std::string(address);
    if (block.find("Accept-Language:") == std::string::npos)
        block += "\r\nAccept-Language: zh-cn";
    if (block.find("User-Agent:") == std::string::npos)
        block += "\r\nUser-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)";
    if (options.method == 1 && block.find("Content-Type:") == std::string::npos)
        block += "\r\nContent-Type: application/x-www-form-urlencoded";
    return block;
}

// Rebuilds a line as name, ": " and value, so "  X-Test :  a b " is sent as "X-Test: a b".
std::string HeaderLine(std::string_view line)
{
    return HeaderName(line) + ": " + HeaderValue(line);
}

}  // namespace

std::string HttpRequestCom(std::string_view address, const HttpRequestComOptions& options, HttpRequestComReply* reply)
{
    // Writing into a local reply when the caller passes none keeps a single code path; the reset
    // clears any fields left in the caller's reply by an earlier call.
    HttpRequestComReply local;
    HttpRequestComReply& out = reply ? *reply : local;
    out = HttpRequestComReply();

    HttpClient::Request request;
    request.url = std::string(address);
    request.method = HttpMethodVerb(options.method);
    request.body = options.dataBytes.empty() ? options.data : options.dataBytes;
    request.followRedirects = !options.noRedirect;
    // -1 is tested before the below-1 case, so it keeps 60 and 30 seconds instead of becoming 15;
    // a timeout of 20 gives 20000 ms for both connect and idle.
    if (options.timeout == -1) {
        // The request object's own time-outs.
        request.connectTimeout = std::chrono::milliseconds(60000);
        request.idleTimeout = std::chrono::milliseconds(30000);
    } else {
        request.connectTimeout = request.idleTimeout =
            std::chrono::milliseconds(options.timeout < 1 ? 15000 : options.timeout * 1000LL);
    }
    request.deadline = options.deadline;
    request.proxy = options.proxy;
    // Sent only with a proxy, a proxy user and scheme 1; user "u" and password "p" give
    // "Proxy-Authorization: Basic dTpw".
    if (!options.proxy.empty() && !options.proxyUser.empty() && options.proxyAuthScheme == 1)
        request.proxyHeaders.push_back("Proxy-Authorization: Basic " +
                                       Base64Encode(options.proxyUser + ":" + options.proxyPassword));
    request.caFile = options.caFile;
    request.cancel = options.cancel;

    // The reply keeps the block as built, so the Cookie line made from options.cookies below is
    // not part of it.
    out.extraHeaders = HeaderBlock(address, options);
    if (options.cookies && !options.cookies->empty())
        request.headers.push_back("Cookie: " + *options.cookies);
    // A line without a name is dropped: the request object refuses to set it.
    const auto add = [&request](std::string_view line) {
        if (!HeaderName(line).empty())
            request.headers.push_back(HeaderLine(line));
    };
    if (out.extraHeaders.find("\r\n") == std::string::npos) {
        add(out.extraHeaders);
    } else {
        for (const std::string& line : SplitItems(out.extraHeaders, "\r\n"))
            if (!line.empty())
                add(line);
    }

    std::string body;
    HttpClient::Result result = HttpClient::Perform(request);
    // The request object reports nothing: a failed exchange reads as no body, no headers
    // and status 0.
    if (result.failure == HttpFailure::None) {
        body = std::move(result.body);
        out.status = result.status;
        // All header lines without the status line.
        const std::size_t firstLineEnd = result.rawHeaders.find("\r\n");
        // The raw headers begin with the status line; if they hold no "\r\n" at all, headersOut
        // stays empty.
        if (firstLineEnd != std::string::npos)
            out.headersOut = ReplaceMany(std::string_view(result.rawHeaders).substr(firstLineEnd + 2),
                                         {{"Set-Cookie", "Set-Cookie"}});
    }

    out.cookiesOut = ResponseCookies(out.headersOut);
    // The merge depends on the cookies being given at all: nullopt skips it, while a given empty
    // string still merges.
    if (options.mergeCookies && options.cookies) {
        std::string sent = *options.cookies;
        out.cookiesOut = MergeCookies(sent, out.cookiesOut);
    }
    return body;
}

// Each full group of three bytes becomes four characters; "u:p" (0x75 0x3A 0x70) gives "dTpw".
std::string Base64Encode(std::string_view bytes)
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t at = 0;
    for (; at + 3 <= bytes.size(); at += 3) {
        const unsigned v = static_cast<unsigned char>(bytes[at]) << 16 | static_cast<unsigned char>(bytes[at + 1]) << 8 |
                           static_cast<unsigned char>(bytes[at + 2]);
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // One or two trailing bytes are padded: "a" gives "YQ==", and "ab" gives three characters and
    // one "=".
    const std::size_t rest = bytes.size() - at;
    if (rest > 0) {
        unsigned v = static_cast<unsigned char>(bytes[at]) << 16;
        if (rest == 2)
            v |= static_cast<unsigned char>(bytes[at + 1]) << 8;
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Only the first colon splits, so "Host: a:80" has name "Host" and value "a:80"; a line without a
// colon has an empty name, which makes HttpRequestCom drop it.
std::string HeaderName(std::string_view line)
{
    const std::size_t colon = line.find(':');
    return colon == std::string_view::npos ? std::string() : TrimBlanks(line.substr(0, colon));
}

std::string HeaderValue(std::string_view line)
{
    const std::size_t colon = line.find(':');
    return colon == std::string_view::npos ? std::string() : TrimBlanks(line.substr(colon + 1));
}

}  // namespace karovi
