#pragma once

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/http/HttpClient.h"

namespace karovi {

// Optional arguments of HttpRequestCom; a default-constructed value is "every argument left out".
struct HttpRequestComOptions {
    int method = 0;      // as HttpRequest; below 0 or above 7 is GET
    std::string data{};  // request body, used when dataBytes is empty
    // Sent as a Cookie header when non-empty; whether it is given decides the merge.
    std::optional<std::string> cookies{};
    std::string extraHeaders{};  // header lines joined by "\r\n"
    bool noRedirect = false;
    std::string dataBytes{};  // request body bytes; sent instead of data when non-empty
    std::string proxy{};      // "host:port"; empty: a direct connection
    // Seconds per stage; 0 or below: 15; -1: the client's own (60 s to connect, 30 s to read).
    int timeout = 0;
    // The whole request ends after this long, however slowly the page trickles in.
    std::chrono::milliseconds deadline = kPageDeadline;
    // Proxy-Authorization, sent with a proxy and a proxy user (an empty password is fine).
    std::string proxyUser{};
    std::string proxyPassword{};
    int proxyAuthScheme = 1;  // 1 Basic, the only scheme that adds the header
    bool mergeCookies = true;
    std::string caFile{};  // PEM certificates trusted instead of the system's (tests)
    // Set by another thread to end the request early; it then gives "" as any failure does.
    const std::atomic<bool>* cancel = nullptr;
};

struct HttpRequestComReply {
    std::string cookiesOut{};    // cookies the response set, merged with options.cookies when asked
    std::string extraHeaders{};  // the request header block as sent (extra headers + defaults)
    // The response header lines, "\r\n" each, then "\r\n", with every "Set-Cookie" written in
    // that case; "" after a failure.
    std::string headersOut{};
    int status = 0;  // the response status code; 0 after a failure
};

// One blocking HTTP(S) request with the COM-like defaults: the header lines
//   Accept: */*
//   Referer: <address>
//   Accept-Language: zh-cn
//   User-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)
// unless the extra headers hold them (exact search), 15-second time-outs, redirects
// followed. Returns the body bytes, unconverted; "" after any failure, a body longer than
// kPageBodyLimit included. Certificates are verified. Call from worker threads.
std::string HttpRequestCom(std::string_view address, const HttpRequestComOptions& options = {},
                           HttpRequestComReply* reply = nullptr);

// RFC 4648 Base64 with "=" padding and no line breaks; "" for "".
std::string Base64Encode(std::string_view bytes);

// The text before / after the first ":" of a header line, trimmed of blanks; "" without ":".
std::string HeaderName(std::string_view line);
std::string HeaderValue(std::string_view line);

}  // namespace karovi
