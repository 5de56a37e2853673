#pragma once

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/http/HttpClient.h"

namespace karovi {

// Optional arguments of HttpRequest; a default-constructed value is "every argument left out".
struct HttpRequestOptions {
    // 0 GET, 1 POST, 2 HEAD, 3 PUT, 4 OPTIONS, 5 DELETE, 6 TRACE, 7 CONNECT; any other is GET.
    int method = 0;
    std::string data{};  // request body bytes
    // Sent as "Cookie: " when non-empty; whether it is given also decides the merge.
    std::optional<std::string> cookies{};
    std::string extraHeaders{};  // header lines joined by "\r\n", no final "\r\n"
    bool noRedirect = false;     // true: a redirect is returned, not followed
    // Basic credentials for the server, used when both are set.
    std::string user{};
    std::string password{};
    std::string proxy{};  // "host:port"; empty: a direct connection
    // Basic credentials for the proxy, used when both are set.
    std::string proxyUser{};
    std::string proxyPassword{};
    int timeout = 0;            // seconds per stage; 0 or below: 30
    // The whole request ends after this long, however slowly the page trickles in.
    std::chrono::milliseconds deadline = kPageDeadline;
    bool mergeCookies = true;   // merge cookiesOut with cookies (when given)
    std::string caFile{};       // PEM certificates trusted instead of the system's (tests)
    // Set by another thread to end the request early; it then fails without a status text.
    const std::atomic<bool>* cancel = nullptr;
};

// What HttpRequest hands back besides the page text.
struct HttpRequestReply {
    // Filled only when the final response's headers were read:
    // the cookies the response set, merged with options.cookies when asked (then also the
    // caller's new cookie text);
    std::string cookiesOut{};
    // status line, header lines and the empty line, "\r\n" each, with every "Set-Cookie"
    // written in that case;
    std::string headersOut{};
    std::string location{};  // the value of the last "Location: " line; "" when none
    std::string body{};      // the body bytes exactly as received
    // "200 OK" and the like after the headers were read, or a failure text such as
    // "711 发送请求失败!" ("713 读取数据失败!" keeps the headers, body and partial page).
    std::string statusText{};
    bool headersRead = false;
};

// One blocking HTTP(S) request with the WinHTTP-like defaults: the header lines
//   User-Agent: Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)
//   Accept: text/html, application/xhtml+xml, */*
//   Accept-Encoding: gbk, GB2312
//   Accept-Language: zh-cn
//   Cache-Control: no-cache
// unless the extra headers hold them, 30-second time-outs, redirects followed.
// Returns the page as UTF-8: the body up to its first zero byte, decoded from the charset
// that a <meta ... charset=...> in its first 1024 bytes declares, else from GBK. A body
// longer than kPageBodyLimit fails as "714 返回数据过大!" (a code of this program's own, after
// the reading stage 713). Every failure returns "" (713 returns the part that was read).
// Call from worker threads.
std::string HttpRequest(std::string_view address, const HttpRequestOptions& options = {},
                        HttpRequestReply* reply = nullptr);

// The verb of a method index: 0 GET, 1 POST, 2 HEAD, 3 PUT, 4 OPTIONS, 5 DELETE, 6 TRACE,
// 7 CONNECT; any other index is GET.
const char* HttpMethodVerb(int index);

// The status text of a failure code 700-714 ("701 解析URL地址失败!"); "" for other numbers.
std::string HttpFailureText(int code);

}  // namespace karovi
