/*
 * Tests HttpRequest, which fetches a page and returns it as UTF-8 text. An optional
 * HttpRequestReply receives a status text, raw headers, the Location, merged cookies, the
 * undecoded body and whether headers were read. Raw socket servers pin the exact request bytes and
 * script broken, slow, endless or oversized answers. The httplib server covers redirects, error
 * pages and HTTPS. Failures show up as numbered status texts: 701 for bad addresses, 710 for bad
 * header lines, 711 for failed sends, 712 for no usable reply, 713 for failed body reads and 714
 * for oversized bodies. The page text is decoded from a charset declared in the body, or as GBK
 * when none is usable.
 */
#include "platform/http/HttpRequest.h"

#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace karovi {
namespace {

using test::LocalHttpServer;
using test::RawConnection;
using test::RawSocketServer;

// A complete reply that closes the connection, reused where only the request sent matters.
const char* const kOkReply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";

std::string Host(int port)
{
    return "Host: 127.0.0.1:" + std::to_string(port) + "\r\n";
}

// These default lines follow Host in this order. A request with no options sends exactly these
// lines, then a blank line.
constexpr const char* kDefaultLines =
    "User-Agent: Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)\r\n"
    "Accept: text/html, application/xhtml+xml, */*\r\n"
    "Accept-Encoding: gbk, GB2312\r\n"
    "Accept-Language: zh-cn\r\n"
    "Cache-Control: no-cache\r\n";

TEST(HttpRequest, SendsTheDefaultHeaderLinesByteForByte)
{
    RawSocketServer raw([](RawConnection& c) { c.send(kOkReply); });
    HttpRequestReply reply;
    EXPECT_EQ(HttpRequest(raw.url("/a/b?x=1&y=2"), {}, &reply), "ok");
    // statusText joins the numeric code and the reason phrase with one space.
    EXPECT_EQ(reply.statusText, "200 OK");
    ASSERT_EQ(raw.requests().size(), 1u);
    EXPECT_EQ(raw.requests()[0], "GET /a/b?x=1&y=2 HTTP/1.1\r\n" + Host(raw.port()) + kDefaultLines + "\r\n");
}

TEST(HttpRequest, HeaderBlockFollowsTheCallersLinesAndCookies)
{
    struct Case {
        const char* name;
        HttpRequestOptions options;
        std::string expected;  // the request after the Host line
    };
    // A non-empty cookie is appended after the defaults as a Cookie line, and an empty one sends
    // none. Caller lines come first. A caller's user-agent in small letters still replaces the
    // default User-Agent. A small-letter content-type does not stop the form Content-Type, which
    // is placed before Cache-Control; Content-Length and the body follow.
    const Case cases[] = {
        {"cookie given", {.cookies = "a=1; b=2"}, std::string(kDefaultLines) + "Cookie: a=1; b=2\r\n"},
        {"empty cookie given", {.cookies = ""}, kDefaultLines},
        {"small-letter user-agent counts",
         {.extraHeaders = "user-agent: K\r\nX-Extra: 1"},
         "user-agent: K\r\nX-Extra: 1\r\n"
         "Accept: text/html, application/xhtml+xml, */*\r\nAccept-Encoding: gbk, GB2312\r\n"
         "Accept-Language: zh-cn\r\nCache-Control: no-cache\r\n"},
        {"POST adds the form type; a small-letter content-type does not count",
         {.method = 1, .data = "k=v", .extraHeaders = "content-type: text/plain"},
         "content-type: text/plain\r\n"
         "User-Agent: Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)\r\n"
         "Accept: text/html, application/xhtml+xml, */*\r\nAccept-Encoding: gbk, GB2312\r\n"
         "Accept-Language: zh-cn\r\nContent-Type: application/x-www-form-urlencoded\r\n"
         "Cache-Control: no-cache\r\nContent-Length: 3\r\n\r\nk=v"},
    };
    for (const Case& c : cases) {
        RawSocketServer raw([](RawConnection& conn) { conn.send(kOkReply); });
        HttpRequest(raw.url(), c.options);
        ASSERT_EQ(raw.requests().size(), 1u) << c.name;
        const std::string request = raw.requests()[0];
        // Cuts at the CRLF that ends the Host line, so the comparison skips the port-specific
        // part.
        const std::string afterHost = request.substr(request.find("\r\n", request.find("Host:")) + 2);
        std::string expected = c.expected;
        // Only the POST case ends with its body. The others end with the blank line that closes
        // the header block, appended here.
        if (!expected.ends_with("k=v"))
            expected += "\r\n";
        EXPECT_EQ(afterHost, expected) << c.name;
    }
}

TEST(HttpRequest, MethodIndexChoosesTheVerb)
{
    // Index 0 is GET, 2 HEAD, 3 PUT and 5 DELETE. The out-of-range 9 and -1 fall back to GET.
    const std::pair<int, const char*> cases[] = {{0, "GET"}, {2, "HEAD"}, {3, "PUT"}, {5, "DELETE"},
                                                  {9, "GET"}, {-1, "GET"}};
    for (auto [index, verb] : cases) {
        RawSocketServer raw([](RawConnection& c) { c.send("HTTP/1.1 204 No Content\r\n\r\n"); });
        HttpRequestReply reply;
        HttpRequest(raw.url("/m"), {.method = index}, &reply);
        // The server answers 204 with no body, so every verb, HEAD included, completes the same
        // way.
        EXPECT_EQ(reply.statusText, "204 No Content") << index;
        ASSERT_EQ(raw.requests().size(), 1u) << index;
        EXPECT_TRUE(raw.requests()[0].starts_with(std::string(verb) + " /m HTTP/1.1\r\n")) << raw.requests()[0];
    }
}

TEST(HttpRequest, ErrorStatusKeepsItsBodyAndText)
{
    LocalHttpServer http;
    http.server().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("no such page", "text/html");
    });
    ASSERT_TRUE(http.start());
    HttpRequestReply reply;
    // A 404 is not a failure: the page body is returned, and statusText carries the server's code
    // and phrase.
    EXPECT_EQ(HttpRequest(http.url("/missing"), {}, &reply), "no such page");
    EXPECT_EQ(reply.statusText, "404 Not Found");
    EXPECT_TRUE(reply.headersOut.starts_with("HTTP/1.1 404 Not Found\r\n"));
    // headersOut includes the status line and ends with the blank line that closes the headers.
    EXPECT_TRUE(reply.headersOut.ends_with("\r\n\r\n"));
}

TEST(HttpRequest, RedirectFollowedOrReturned)
{
    LocalHttpServer http;
    http.server().Get("/old", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Set-Cookie", "hop=1");
        res.set_redirect("/new", 302);
        res.set_content("moved", "text/plain");
    });
    http.server().Get("/new", [](const httplib::Request&, httplib::Response& res) { res.set_content("final", "text/plain"); });
    ASSERT_TRUE(http.start());

    HttpRequestReply followed;
    EXPECT_EQ(HttpRequest(http.url("/old"), {}, &followed), "final");
    EXPECT_EQ(followed.statusText, "200 OK");
    // After a followed redirect, the reply reflects only the final response: no Location, no
    // cookie from the hop, no 302 in headersOut.
    EXPECT_EQ(followed.location, "");
    EXPECT_EQ(followed.cookiesOut, "") << "only the final response's headers count";
    EXPECT_EQ(followed.headersOut.find("302"), std::string::npos);

    HttpRequestReply returned;
    // With noRedirect, the 302's own body "moved" is the page, and its Location and cookie are
    // reported.
    EXPECT_EQ(HttpRequest(http.url("/old"), {.noRedirect = true}, &returned), "moved");
    EXPECT_EQ(returned.statusText, "302 Found");
    EXPECT_EQ(returned.location, "/new");
    EXPECT_EQ(returned.cookiesOut, "hop=1");
}

TEST(HttpRequest, SetCookieLinesOfAnyCaseAreCollectedAndMerged)
{
    RawSocketServer raw([](RawConnection& c) {
        c.send("HTTP/1.1 200 OK\r\nSet-Cookie: a=1; path=/\r\nset-cookie: b=2\r\nSET-COOKIE: c = 3 ;HttpOnly\r\n"
               "Content-Length: 0\r\nConnection: close\r\n\r\n");
    });
    HttpRequestReply reply;
    HttpRequest(raw.url(), {}, &reply);
    // Set-Cookie lines are collected whatever the case of their name. Each keeps only the part
    // before ';' with inner spaces as sent, so "c = 3 ;HttpOnly" gives "c = 3".
    EXPECT_EQ(reply.cookiesOut, "a=1; b=2; c = 3");
    // headersOut rewrites the names as Set-Cookie but keeps each value unchanged.
    EXPECT_NE(reply.headersOut.find("\r\nSet-Cookie: b=2\r\n"), std::string::npos);
    EXPECT_NE(reply.headersOut.find("\r\nSet-Cookie: c = 3 ;HttpOnly\r\n"), std::string::npos);

    HttpRequest(raw.url(), {.cookies = "b=0; z=9"}, &reply);
    // When merging with the sent "b=0; z=9", received b=2 overrides b=0 and z=9 follows the
    // received cookies. Names and values are trimmed, so "c = 3" becomes "c=3".
    EXPECT_EQ(reply.cookiesOut, "a=1; b=2; c=3; z=9");
    HttpRequest(raw.url(), {.cookies = "b=0; z=9", .mergeCookies = false}, &reply);
    // With mergeCookies off, only the received cookies remain, untrimmed.
    EXPECT_EQ(reply.cookiesOut, "a=1; b=2; c = 3");
    ASSERT_EQ(raw.requests().size(), 3u);
    // The cookies sent go out exactly as the caller gave them.
    EXPECT_NE(raw.requests()[1].find("\r\nCookie: b=0; z=9\r\n"), std::string::npos);
}

TEST(HttpRequest, PageTextFollowsTheDeclaredCharset)
{
    const std::string gbk = "\xd4\xc6\xc4\xcf";  // 云南
    struct Case {
        const char* name;
        std::string body;
        std::string page;
    };
    // 1100 spaces push a later charset declaration beyond the first 1024 bytes, so it is not
    // found.
    const std::string filler(1100, ' ');
    // A charset is matched in any letter case, in content= or charset= form, and across a line
    // break between meta and charset. A missing, unknown or out-of-range declaration means GBK.
    // Bytes invalid in the declared charset become U+FFFD, one per byte in the utf-8 case. A zero
    // byte ends the page text before decoding, so the bytes after it are never decoded.
    const Case cases[] = {
        {"no declaration: GBK", "<p>" + gbk + "</p>", "<p>云南</p>"},
        {"gb2312 declared", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">" + gbk,
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">云南"},
        {"GBK in capitals", "<META charset=\"GBK\">" + gbk, "<META charset=\"GBK\">云南"},
        {"utf-8 declared", "<title>" + gbk + "</title><meta charset=utf-8>云南",
         "<title>\uFFFD\uFFFD\uFFFD\uFFFD</title><meta charset=utf-8>云南"},
        {"big5 declared", "<meta content='text/html; charset=big5'>\xa4\xa4\xa4\xe5", "<meta content='text/html; charset=big5'>中文"},
        {"unknown charset: GBK", "<meta charset=x-none>" + gbk, "<meta charset=x-none>云南"},
        {"declaration past byte 1024", filler + "<meta charset=utf-8>云", filler + "<meta charset=utf-8>" + "浜\uFFFD"},
        {"meta and charset on two lines", "<meta\ncharset=utf-8>" + gbk, "<meta\ncharset=utf-8>云南"},
        {"zero byte ends the text", std::string("ab\0cd", 5), "ab"},
        {"zero byte ends a declared charset's text too", std::string("<meta charset=utf-8>云\0南", 27),
         "<meta charset=utf-8>云"},
        {"zero byte ends a big5 text before decoding", std::string("<meta charset=big5>\xa4\xa4\0\xa4\xe5", 24),
         "<meta charset=big5>中"},
    };
    for (const Case& c : cases) {
        RawSocketServer raw([&c](RawConnection& conn) {
            conn.send("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(c.body.size()) + "\r\n\r\n" + c.body);
        });
        HttpRequestReply reply;
        EXPECT_EQ(HttpRequest(raw.url(), {}, &reply), c.page) << c.name;
        // reply.body holds the received bytes, neither decoded nor cut at a zero byte.
        EXPECT_EQ(reply.body, c.body) << c.name;
    }
}

TEST(HttpRequest, DeclaredCharsetThatIsNotAsciiCompatibleCountsAsNone)
{
    const std::string gbk = "\xd4\xc6\xc4\xcf";  // 云南
    // Every UTF-16, UCS-2, UTF-32 and UCS-4 spelling, and "unicode", counts as no declaration, so
    // the GBK default applies.
    for (const char* charset : {"utf-16", "UTF-16LE", "utf-16be", "utf16", "ucs-2", "UCS-2LE", "ucs-2be", "utf-32",
                                "UTF-32BE", "ucs-4", "unicode"}) {
        const std::string body = std::string("<meta charset=") + charset + "><p>" + gbk + "</p>";
        RawSocketServer raw([&body](RawConnection& conn) {
            conn.send("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
        });
        EXPECT_EQ(HttpRequest(raw.url()), std::string("<meta charset=") + charset + "><p>云南</p>") << charset;
    }
}

TEST(HttpRequest, TruncatedBodyKeepsThePartRead)
{
    RawSocketServer raw([](RawConnection& c) {
        // Only 5 of the 100 announced bytes arrive before the server closes.
        c.send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\nSet-Cookie: s=1\r\n\r\n<p>\xd4\xc6");
    });
    HttpRequestReply reply;
    EXPECT_EQ(HttpRequest(raw.url(), {}, &reply), "<p>云");
    // A 713 read failure still returns the decoded part read. It also sets headersRead and keeps
    // the cookies from the headers.
    EXPECT_EQ(reply.statusText, "713 读取数据失败!");
    EXPECT_TRUE(reply.headersRead);
    EXPECT_EQ(reply.cookiesOut, "s=1");
    EXPECT_EQ(reply.body, "<p>\xd4\xc6");
}

TEST(HttpRequest, FailuresGiveTheirStatusTexts)
{
    struct Case {
        const char* name;
        std::string address;
        const char* statusText;
    };
    RawSocketServer garbage([](RawConnection& c) { c.send("SSH-2.0-OpenSSH\r\n\r\n"); });
    RawSocketServer hangUp([](RawConnection&) {});
    // Address failures give 701: no "://", an empty host, a single slash, a blank in the host, a
    // port above 65535, a scheme other than http, or an empty string. A refused connection gives
    // 711. A non-HTTP greeting or a close without a reply gives 712.
    const Case cases[] = {
        {"no scheme separator", "http//127.0.0.1/", "701 解析URL地址失败!"},
        {"no host", "http:///path", "701 解析URL地址失败!"},
        {"one slash", "http:/127.0.0.1/", "701 解析URL地址失败!"},
        {"blank in the host", "http://a b/", "701 解析URL地址失败!"},
        {"port out of range", "http://127.0.0.1:99999/", "701 解析URL地址失败!"},
        {"other scheme", "ftp://127.0.0.1/", "701 解析URL地址失败!"},
        {"empty", "", "701 解析URL地址失败!"},
        {"refused port", test::LocalUrl(test::UnusedPort()), "711 发送请求失败!"},
        {"not HTTP", garbage.url(), "712 服务器未响应!"},
        {"closed without a reply", hangUp.url(), "712 服务器未响应!"},
    };
    for (const Case& c : cases) {
        HttpRequestReply reply;
        EXPECT_EQ(HttpRequest(c.address, {}, &reply), "") << c.name;
        EXPECT_EQ(reply.statusText, c.statusText) << c.name;
        // None of these reached a readable header block.
        EXPECT_FALSE(reply.headersRead) << c.name;
    }
    HttpRequestReply reply;
    // One line without a colon fails the request with 710 although the first line is valid. The
    // hang-up server would otherwise give 712, so the lines are checked before anything is sent.
    EXPECT_EQ(HttpRequest(hangUp.url(), {.extraHeaders = "X-Ok: 1\r\nno colon"}, &reply), "");
    EXPECT_EQ(reply.statusText, "710 设置协议头失败!");
}

TEST(HttpRequest, SilentServerTimesOut)
{
    RawSocketServer silent([](RawConnection& c) { c.stayQuiet(std::chrono::seconds(10)); });
    RawSocketServer stalls([](RawConnection& c) {
        c.send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc");
        c.stayQuiet(std::chrono::seconds(10));
    });
    HttpRequestReply reply;
    const auto started = std::chrono::steady_clock::now();
    // timeout is in seconds. The silent server gives 712 and nothing else. The stalled body gives
    // 713 and returns the 3 bytes read.
    EXPECT_EQ(HttpRequest(silent.url(), {.timeout = 1}, &reply), "");
    EXPECT_EQ(reply.statusText, "712 服务器未响应!");
    EXPECT_EQ(HttpRequest(stalls.url(), {.timeout = 1}, &reply), "abc");
    EXPECT_EQ(reply.statusText, "713 读取数据失败!");
    // Two 1 s waits fit well under 8 s, and both are far below the servers' 10 s silence.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(8));
}

TEST(HttpRequest, AnswerThatNeverEndsStopsAtTheDeadline)
{
    // Each drop comes well within the idle time-out, so only the deadline ends the request.
    RawSocketServer headers([](RawConnection& c) {
        c.send("HTTP/1.1 200 OK\r\n");
        c.drip("X-Drip: 1\r\n");
    });
    RawSocketServer body([](RawConnection& c) {
        c.send("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
        c.drip("<");
    });
    const struct {
        const RawSocketServer& server;
        const char* statusText;
        bool headersRead;
    } cases[] = {{headers, "712 服务器未响应!", false}, {body, "713 读取数据失败!", true}};
    for (const auto& c : cases) {
        HttpRequestReply reply;
        const auto started = std::chrono::steady_clock::now();
        const std::string page = HttpRequest(c.server.url(), {.deadline = std::chrono::milliseconds(1000)}, &reply);
        const auto took = std::chrono::steady_clock::now() - started;
        EXPECT_EQ(reply.statusText, c.statusText);
        EXPECT_EQ(reply.headersRead, c.headersRead);
        // The 900 ms lower bound shows that the 1000 ms deadline, not an earlier error, ended the
        // request.
        EXPECT_GE(took, std::chrono::milliseconds(900)) << c.statusText;
        EXPECT_LT(took, std::chrono::milliseconds(4000)) << c.statusText;
        if (c.headersRead) {
            EXPECT_EQ(page, std::string(reply.body.size(), '<'));  // the part read, as any 713 gives
        }
    }
}

TEST(HttpRequest, PageLongerThanTheLimitFailsWithoutKeepingIt)
{
    // A body announced as 2 GB, and one sent in chunks without a length, until the client hangs up.
    const auto endless = [](std::string head, bool chunked) {
        return [head, chunked](RawConnection& c) {
            const std::string block(65536, 'a');
            // The hex chunk size 10000 is 65536, the block's length, so each chunk is well formed.
            const std::string chunk = "10000\r\n" + block + "\r\n";
            c.send(head);
            // The loop stops after 32768 blocks of 64 KiB, or as soon as send fails because the
            // client hung up.
            for (int i = 0; i < 32768 && c.send(chunked ? chunk : block); ++i) {
            }
        };
    };
    RawSocketServer announced(endless("HTTP/1.1 200 OK\r\nContent-Length: 2147483648\r\n\r\n", false));
    RawSocketServer chunked(endless("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", true));
    for (const RawSocketServer* server : {&announced, &chunked}) {
        HttpRequestReply reply;
        EXPECT_EQ(HttpRequest(server->url(), {}, &reply), "");
        EXPECT_EQ(reply.statusText, "714 返回数据过大!");
        // An over-limit body gives 714 with headersRead false and no body kept, even though the
        // headers arrived.
        EXPECT_FALSE(reply.headersRead);
        EXPECT_TRUE(reply.body.empty());
    }

    // A page of exactly the limit is still a page.
    const std::string largest(kPageBodyLimit, 'b');
    // At the boundary, exactly kPageBodyLimit bytes is a 200 OK page, while one byte more gives
    // 714 and an empty page.
    for (const std::size_t size : {kPageBodyLimit, kPageBodyLimit + 1}) {
        RawSocketServer raw([&largest, size](RawConnection& c) {
            c.send("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(size) + "\r\n\r\n" + largest +
                   (size > largest.size() ? "b" : ""));
        });
        HttpRequestReply reply;
        EXPECT_EQ(HttpRequest(raw.url(), {}, &reply).size(), size > kPageBodyLimit ? 0u : size);
        EXPECT_EQ(reply.statusText, size > kPageBodyLimit ? "714 返回数据过大!" : "200 OK");
    }
}

TEST(HttpRequest, EnvironmentProxyIsIgnored)
{
    RawSocketServer proxy([](RawConnection& c) { c.send(kOkReply); });
    RawSocketServer origin([](RawConnection& c) { c.send("HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\norigin"); });
    const std::string proxyUrl = proxy.url();
    for (const char* name : {"http_proxy", "HTTPS_PROXY", "ALL_PROXY"})
        ::setenv(name, proxyUrl.c_str(), 1);
    const std::string page = HttpRequest(origin.url());
    // The variables are removed before any check runs, so a failed check cannot leave them set for
    // later tests.
    for (const char* name : {"http_proxy", "HTTPS_PROXY", "ALL_PROXY"})
        ::unsetenv(name);
    EXPECT_EQ(page, "origin");
    // HttpRequest ignores proxy variables in the environment; the proxy receives nothing.
    EXPECT_TRUE(proxy.requests().empty());
}

TEST(HttpRequest, ProxyAndServerCredentials)
{
    RawSocketServer proxy([](RawConnection& c) { c.send(kOkReply); });
    // The proxy is asked for the page; the address itself is never contacted.
    HttpRequest("http://127.0.0.1:9/p", {.user = "u", .password = "pw", .proxy = "127.0.0.1:" + std::to_string(proxy.port()),
                                         .proxyUser = "pu", .proxyPassword = "pp"});
    ASSERT_EQ(proxy.requests().size(), 1u);
    const std::string request = proxy.requests()[0];
    // Through a proxy, the request line carries the absolute address. Both credential headers are
    // Basic values built from the proxy pair and the server pair.
    EXPECT_TRUE(request.starts_with("GET http://127.0.0.1:9/p HTTP/1.1\r\n"));
    EXPECT_NE(request.find("\r\nProxy-Authorization: Basic cHU6cHA=\r\n"), std::string::npos);
    EXPECT_NE(request.find("\r\nAuthorization: Basic dTpwdw==\r\n"), std::string::npos);

    // A user without a password sends no credentials.
    RawSocketServer server([](RawConnection& c) { c.send(kOkReply); });
    HttpRequest(server.url(), {.user = "u"});
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].find("Authorization"), std::string::npos);
}

TEST(HttpRequest, HttpsWithAVerifiedCertificateOnly)
{
    test::TempDir dir;
    const std::string cert = dir.file("cert.pem"), key = dir.file("key.pem");
    ASSERT_TRUE(test::MakeSelfSignedCertificate(cert, key));
    LocalHttpServer https(cert, key);
    https.server().Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("secure", "text/plain"); });
    ASSERT_TRUE(https.start());

    HttpRequestReply reply;
    EXPECT_EQ(HttpRequest(https.url(), {.caFile = cert}, &reply), "secure");
    EXPECT_EQ(reply.statusText, "200 OK");
    // Without caFile, the self-signed certificate fails verification, which is reported as 711
    // with an empty page.
    EXPECT_EQ(HttpRequest(https.url(), {}, &reply), "") << "a certificate nobody vouches for is refused";
    EXPECT_EQ(reply.statusText, "711 发送请求失败!");
}

}  // namespace
}  // namespace karovi
