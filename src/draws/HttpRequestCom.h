#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace karovi {

// Optional arguments of HttpRequestCom; a default-constructed value is "every argument left out".
struct HttpRequestComOptions {
    int method = 0;                      // as HttpRequest; below 0 or above 7 is GET
    std::string data;                    // request body, used when dataBytes is empty
    std::optional<std::string> cookies;  // sent as a Cookie header when non-empty; given or
                                         // not decides the merge
    std::string extraHeaders;            // header lines joined by "\r\n"
    bool noRedirect = false;
    std::string dataBytes;               // request body bytes; sent instead of data when non-empty
    std::string proxy;                   // "host:port"; empty: a direct connection
    int timeout = 0;                     // seconds per stage; 0 or below: 15; -1: the client's
                                         // own (60 s to connect, 30 s to read)
    std::string proxyUser, proxyPassword;  // Proxy-Authorization with a proxy and a proxy user
    int proxyAuthScheme = 1;             // 1 Basic, the only scheme that adds the header
    bool mergeCookies = true;
    std::string caFile;                  // trusted certificates (PEM) in place of the system's (tests)
};

struct HttpRequestComReply {
    std::string cookiesOut;    // cookies the response set, merged with options.cookies when asked
    std::string extraHeaders;  // the request header block as sent (extra headers + defaults)
    std::string headersOut;    // the response header lines, "\r\n" each, then "\r\n"; every
                               // "Set-Cookie" written in that case; "" after a failure
    int status = 0;            // the response status code; 0 after a failure
};

// One blocking HTTP(S) request with the COM-like defaults: the header lines
//   Accept: */*
//   Referer: <address>
//   Accept-Language: zh-cn
//   User-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)
// unless the extra headers hold them (exact search), 15-second time-outs, redirects
// followed. Returns the body bytes, unconverted; "" after any failure. Certificates are
// verified. Call from worker threads.
std::string HttpRequestCom(std::string_view address, const HttpRequestComOptions& options = {},
                           HttpRequestComReply* reply = nullptr);

// RFC 4648 Base64 with "=" padding and no line breaks; "" for "".
std::string Base64Encode(std::string_view bytes);

// The text before / after the first ":" of a header line, trimmed of blanks; "" without ":".
std::string HeaderName(std::string_view line);
std::string HeaderValue(std::string_view line);

}  // namespace karovi
