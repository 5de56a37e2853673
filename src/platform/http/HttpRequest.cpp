#include "platform/http/HttpRequest.h"

#include "common/TextHelpers.h"
#include "platform/text/Codepage.h"
#include "platform/http/CookieText.h"
#include "platform/http/HttpClient.h"
#include "platform/text/RegexMatcher.h"

#include <algorithm>
#include <array>
#include <strings.h>

namespace karovi {
namespace {

bool ContainsNoCase(std::string_view text, std::string_view needle)
{
    for (std::size_t at = 0; at + needle.size() <= text.size(); ++at)
        if (strncasecmp(text.data() + at, needle.data(), needle.size()) == 0)
            return true;
    return false;
}

// The request header block: the caller's lines, then each default line the block lacks.
std::string HeaderBlock(const HttpRequestOptions& options)
{
    std::string block = options.extraHeaders.empty() ? std::string() : options.extraHeaders + "\r\n";
    const auto addUnless = [&block](std::string_view search, bool anyCase, std::string_view line) {
        const bool found = anyCase ? ContainsNoCase(block, search) : block.find(search) != std::string::npos;
        if (!found)
            block.append(line).append("\r\n");
    };
    addUnless("User-Agent: ", true, "User-Agent: Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)");
    addUnless("Accept: ", true, "Accept: text/html, application/xhtml+xml, */*");
    addUnless("Accept-Encoding: ", true, "Accept-Encoding: gbk, GB2312");
    addUnless("Accept-Language: ", true, "Accept-Language: zh-cn");
    if (options.method == 1)
        addUnless("Content-Type:", false, "Content-Type: application/x-www-form-urlencoded");
    addUnless("Cache-Control: ", true, "Cache-Control: no-cache");
    if (options.cookies && !options.cookies->empty())
        addUnless("Cookie: ", true, "Cookie: " + *options.cookies);
    return block;
}

// Header bytes are ASCII in practice; anything else is read as UTF-8 when it is, else as GBK.
std::string HeaderText(std::string_view bytes)
{
    return IsValidUtf8(bytes) ? std::string(bytes) : GbkToUtf8(bytes);
}

// The page text of a body: its bytes up to the first zero byte, decoded from the charset that
// a meta tag in the first 1024 bytes declares, else from GBK.
std::string PageText(const std::string& body)
{
    const std::string_view page = std::string_view(body).substr(0, body.find('\0'));
    // The declaration is ASCII; other bytes (GBK, or UTF-8 cut at byte 1024) are masked so
    // that "." steps over them as over any character.
    std::string head(page.substr(0, 1024));
    for (char& c : head)
        if (static_cast<unsigned char>(c) >= 0x80)
            c = '?';
    RegexMatcher matcher;
    std::string charset;
    if (matcher.Execute(R"(<meta.+?charset=[^\w]?([-\w]+))", head))
        charset = matcher.GetSubMatchText(1, 1);
    // A declaration that cannot be true of a page whose markup reads as ASCII (UTF-16 and the
    // like) counts as none.
    if (!charset.empty() && charset != "gbk" && charset != "gb2312" && IsAsciiCompatibleCharset(charset)) {
        if (std::optional<std::string> decoded = DecodeToUtf8(page, charset))
            return *decoded;
    }
    return GbkToUtf8(page);
}

}  // namespace

const char* HttpMethodVerb(int index)
{
    static constexpr std::array<const char*, 8> kVerbs = {"GET",    "POST",  "HEAD",  "PUT",
                                                          "OPTIONS", "DELETE", "TRACE", "CONNECT"};
    return index >= 0 && index < static_cast<int>(kVerbs.size()) ? kVerbs[index] : kVerbs[0];
}

std::string HttpFailureText(int code)
{
    switch (code) {
    case 700: return "700 当前系统不支持WinHttp服务!";
    case 701: return "701 解析URL地址失败!";
    case 702: return "702 创建WinHttp会话失败!";
    case 703: return "703 创建WinHttp连接失败!";
    case 704: return "704 创建WinHttp请求失败!";
    case 705: return "705 设置超时时间失败!";
    case 707: return "707 设置代理凭证失败!";
    case 708: return "708 禁止自动设置Cookies失败!";
    case 709: return "709 重定向设置失败!";
    case 710: return "710 设置协议头失败!";
    case 711: return "711 发送请求失败!";
    case 712: return "712 服务器未响应!";
    case 713: return "713 读取数据失败!";
    case 714: return "714 返回数据过大!";
    default: return {};
    }
}

std::string HttpRequest(std::string_view address, const HttpRequestOptions& options, HttpRequestReply* reply)
{
    HttpRequestReply local;
    HttpRequestReply& out = reply ? *reply : local;
    out = HttpRequestReply();

    HttpClient::Request request;
    request.url = std::string(address);
    request.method = HttpMethodVerb(options.method);
    request.body = options.data;
    request.headers = SplitItems(HeaderBlock(options), "\r\n");
    std::erase_if(request.headers, [](const std::string& line) { return line.empty(); });
    request.followRedirects = !options.noRedirect;
    const std::chrono::milliseconds timeout(options.timeout > 0 ? options.timeout * 1000LL : 30000);
    request.connectTimeout = request.idleTimeout = timeout;
    request.deadline = options.deadline;
    request.user = options.user;
    request.password = options.password;
    request.proxy = options.proxy;
    request.proxyUser = options.proxyUser;
    request.proxyPassword = options.proxyPassword;
    request.caFile = options.caFile;
    request.cancel = options.cancel;

    HttpClient::Result result = HttpClient::Perform(request);
    if (!result.headersRead) {
        if (!result.cancelled)
            out.statusText = HttpFailureText(static_cast<int>(result.failure));
        return {};
    }

    out.headersRead = true;
    out.headersOut = HeaderText(result.rawHeaders);
    if (result.failure == HttpFailure::Read) {
        out.statusText = HttpFailureText(static_cast<int>(HttpFailure::Read));
    } else {
        // The status line from its 10th byte: "200 OK" of "HTTP/1.1 200 OK".
        const std::size_t end = out.headersOut.find("\r\n", 9);
        if (out.headersOut.size() > 9 && end != std::string::npos)
            out.statusText = out.headersOut.substr(9, end - 9);
    }
    out.headersOut = ReplaceMany(out.headersOut, {{"Set-Cookie", "Set-Cookie"}});

    for (const std::string& line : SplitItems(out.headersOut, "\r\n"))
        if (line.size() >= 10 && strncasecmp(line.c_str(), "Location: ", 10) == 0)
            out.location = line.substr(10);
    out.cookiesOut = ResponseCookies(out.headersOut);
    if (options.mergeCookies && options.cookies) {
        std::string sent = *options.cookies;
        out.cookiesOut = MergeCookies(sent, out.cookiesOut);
    }

    out.body = std::move(result.body);
    return PageText(out.body);
}

}  // namespace karovi
