/*
 * Checks HttpRequestCom, which takes an address and an options struct and returns the body. When
 * given a HttpRequestComReply, it also fills in the status, the extra headers it sent, the headers
 * received and the merged cookies. Raw socket servers record each request byte for byte, so the
 * exact header order can be compared. The httplib-based server covers redirects and HTTPS. Failure
 * cases show an empty body, status 0 and empty headersOut. The Base64Encode, HeaderName and
 * HeaderValue helpers are checked on their own at the end.
 */
#include "platform/http/HttpRequestCom.h"

#include "platform/text/Codepage.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <string>

namespace karovi {
namespace {

using test::LocalHttpServer;
using test::RawConnection;
using test::RawSocketServer;

// A complete reply that closes the connection, reused by tests that care only about the request
// sent.
const char* const kOkReply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";

// Returns what follows the Host line. It finds "\r\nHost:", skips that CRLF with +2, finds the
// CRLF that ends the line and skips it too. For "GET / HTTP/1.1\r\nHost: h\r\nAccept: x" it
// returns "Accept: x". The Host line carries a per-test port, so comparisons start after it.
std::string AfterHostLine(const std::string& request)
{
    return request.substr(request.find("\r\n", request.find("\r\nHost:") + 2) + 2);
}

TEST(HttpRequestCom, DefaultHeadersByteForByte)
{
    RawSocketServer raw([](RawConnection& c) { c.send(kOkReply); });
    // The empty "o=" parameter must reach the request line unchanged.
    const std::string address = raw.url("/report?o=&term_num=100");
    HttpRequestComReply reply;
    EXPECT_EQ(HttpRequestCom(address, {}, &reply), "ok");
    EXPECT_EQ(reply.status, 200);
    // extraHeaders reports the default block as sent, without its final CRLF. The Referer is the
    // full request address.
    EXPECT_EQ(reply.extraHeaders, "Accept: */*\r\nReferer: " + address +
                                      "\r\nAccept-Language: zh-cn\r\nUser-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)");
    ASSERT_EQ(raw.requests().size(), 1u);
    // Host comes first, then the defaults in a fixed order. A GET carries no Content-Length.
    EXPECT_EQ(raw.requests()[0], "GET /report?o=&term_num=100 HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(raw.port()) +
                                     "\r\nAccept: */*\r\nReferer: " + address +
                                     "\r\nAccept-Language: zh-cn\r\nUser-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)\r\n\r\n");
}

TEST(HttpRequestCom, HeaderBlockCookiesAndMethods)
{
    struct Case {
        const char* name;
        HttpRequestComOptions options;
        std::string expected;  // the request after the Host line
    };
    const std::string tail = "Accept-Language: zh-cn\r\nUser-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)\r\n";
    // A cookie line goes first. A caller's "Referer" in exact case replaces the default, while a
    // small-letter one is only an extra line. Lines without a colon are dropped, and values are
    // trimmed. Method 1 is POST: it sends dataBytes instead of data, plus the form content type
    // and a length of 5.
    const Case cases[] = {
        {"cookie first", {.cookies = "a=1"}, "Cookie: a=1\r\nAccept: */*\r\nReferer: @\r\n" + tail + "\r\n"},
        {"a Referer line given", {.extraHeaders = "Referer: r"}, "Referer: r\r\nAccept: */*\r\n" + tail + "\r\n"},
        {"a small-letter referer does not count",
         {.extraHeaders = "referer: r"}, "referer: r\r\nAccept: */*\r\nReferer: @\r\n" + tail + "\r\n"},
        {"a line without a colon is dropped",
         {.extraHeaders = "junk\r\nX-A:  v  "}, "X-A: v\r\nAccept: */*\r\nReferer: @\r\n" + tail + "\r\n"},
        {"POST with data bytes",
         {.method = 1, .data = "text", .dataBytes = "bytes"},
         "Accept: */*\r\nReferer: @\r\n" + tail + "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 5\r\n\r\nbytes"},
    };
    for (const Case& c : cases) {
        RawSocketServer raw([](RawConnection& conn) { conn.send(kOkReply); });
        HttpRequestCom(raw.url(), c.options);
        ASSERT_EQ(raw.requests().size(), 1u) << c.name;
        std::string expected = c.expected;  // "@" stands for the address
        // Only the first '@' is replaced; each case has at most one.
        if (const std::size_t at = expected.find('@'); at != std::string::npos)
            expected.replace(at, 1, raw.url());
        EXPECT_EQ(AfterHostLine(raw.requests()[0]), expected) << c.name;
    }
    // The out-of-range indices 8 and -2 fall back to GET.
    for (int index : {8, -2}) {
        RawSocketServer raw([](RawConnection& conn) { conn.send(kOkReply); });
        HttpRequestCom(raw.url(), {.method = index});
        ASSERT_EQ(raw.requests().size(), 1u);
        EXPECT_TRUE(raw.requests()[0].starts_with("GET / HTTP/1.1\r\n")) << index;
    }
}

TEST(HttpRequestCom, ResponseHeadersStatusAndCookies)
{
    RawSocketServer raw([](RawConnection& c) {
        c.send("HTTP/1.1 404 Not Found\r\nset-cookie: k=v; path=/\r\nSet-Cookie: gone=deleted\r\n"
               "Content-Length: 4\r\n\r\nnope");
    });
    HttpRequestComReply reply;
    EXPECT_EQ(HttpRequestCom(raw.url(), {.cookies = "gone=1; keep=2"}, &reply), "nope");
    EXPECT_EQ(reply.status, 404);
    // Small-letter set-cookie names are rewritten to Set-Cookie in headersOut, and no status line
    // is included.
    EXPECT_EQ(reply.headersOut, "Set-Cookie: k=v; path=/\r\nSet-Cookie: gone=deleted\r\nContent-Length: 4\r\n\r\n");
    // Received cookies come first: k=v loses its path attribute, and "gone=deleted" removes the
    // sent gone=1. The sent keep=2 remains after them.
    EXPECT_EQ(reply.cookiesOut, "k=v; keep=2");
}

TEST(HttpRequestCom, RedirectsAndFailures)
{
    LocalHttpServer http;
    http.server().Get("/old", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/new", 301); });
    http.server().Get("/new", [](const httplib::Request&, httplib::Response& res) { res.set_content("final", "text/plain"); });
    ASSERT_TRUE(http.start());
    HttpRequestComReply reply;
    EXPECT_EQ(HttpRequestCom(http.url("/old"), {}, &reply), "final");
    EXPECT_EQ(reply.status, 200);
    // With noRedirect the 301 itself is returned, and its Location is readable in headersOut.
    HttpRequestCom(http.url("/old"), {.noRedirect = true}, &reply);
    EXPECT_EQ(reply.status, 301);
    EXPECT_NE(reply.headersOut.find("Location: /new\r\n"), std::string::npos);

    RawSocketServer truncated([](RawConnection& c) { c.send("HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\npart"); });
    // A malformed address, a port with no listener, and a body shorter than its Content-Length all
    // give an empty page, status 0 and empty headersOut. Partial bodies are not kept here.
    for (const std::string& address : {std::string("not a url"), test::LocalUrl(test::UnusedPort()), truncated.url()}) {
        EXPECT_EQ(HttpRequestCom(address, {}, &reply), "") << address;
        EXPECT_EQ(reply.status, 0);
        EXPECT_EQ(reply.headersOut, "");
    }
}

TEST(HttpRequestCom, EndlessOrOversizedAnswerGivesNothing)
{
    RawSocketServer oversized([](RawConnection& c) {
        // One byte over kPageBodyLimit means the whole page is rejected.
        c.send("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kPageBodyLimit + 1) + "\r\n\r\n");
        c.send(std::string(kPageBodyLimit + 1, 'a'));
    });
    RawSocketServer dripping([](RawConnection& c) {
        c.send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n");
        // The dripping server never completes its 1000 bytes, so only the 1000 ms deadline ends
        // that request.
        c.drip("a");
    });
    for (const RawSocketServer* server : {&oversized, &dripping}) {
        HttpRequestComReply reply;
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(HttpRequestCom(server->url(), {.deadline = std::chrono::milliseconds(1000)}, &reply), "");
        EXPECT_EQ(reply.status, 0);
        // The 4000 ms bound confirms the deadline, rather than some longer wait, ended each
        // attempt.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(4000));
    }
}

TEST(HttpRequestCom, ProxyAuthorizationOnlyWithAProxy)
{
    RawSocketServer proxy([](RawConnection& c) { c.send(kOkReply); });
    const std::string proxyAddress = "127.0.0.1:" + std::to_string(proxy.port());
    // The target port 9 is never contacted; every request goes to the proxy address.
    HttpRequestCom("http://127.0.0.1:9/y", {.proxy = proxyAddress, .proxyUser = "user", .proxyPassword = "pass"});
    HttpRequestCom("http://127.0.0.1:9/y", {.proxy = proxyAddress, .proxyUser = "user"});
    HttpRequestCom("http://127.0.0.1:9/y", {.proxy = proxyAddress, .proxyUser = "user", .proxyAuthScheme = 2});
    ASSERT_EQ(proxy.requests().size(), 3u);
    // Basic credentials are user and password joined by a colon, as Base64Encode encodes them.
    // With no password, the trailing colon is still encoded.
    EXPECT_NE(proxy.requests()[0].find("\r\nProxy-Authorization: Basic dXNlcjpwYXNz\r\n"), std::string::npos);
    EXPECT_NE(proxy.requests()[1].find("\r\nProxy-Authorization: Basic dXNlcjo=\r\n"), std::string::npos);
    // Auth scheme 2 sends no Proxy-Authorization line.
    EXPECT_EQ(proxy.requests()[2].find("Proxy-Authorization"), std::string::npos);

    RawSocketServer direct([](RawConnection& c) { c.send(kOkReply); });
    HttpRequestCom(direct.url(), {.proxyUser = "user", .proxyPassword = "pass"});
    ASSERT_EQ(direct.requests().size(), 1u);
    // Proxy credentials without a proxy add no authorization line of either kind.
    EXPECT_EQ(direct.requests()[0].find("Authorization"), std::string::npos);
}

TEST(HttpRequestCom, HttpsVerifiesTheCertificate)
{
    test::TempDir dir;
    const std::string cert = dir.file("cert.pem"), key = dir.file("key.pem");
    ASSERT_TRUE(test::MakeSelfSignedCertificate(cert, key));
    LocalHttpServer https(cert, key);
    https.server().Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("云南", "text/html"); });
    ASSERT_TRUE(https.start());
    // With the self-signed certificate passed as caFile, the page verifies and decodes through
    // Utf8BodyText. Without it, verification fails and the result is empty.
    EXPECT_EQ(Utf8BodyText(HttpRequestCom(https.url(), {.caFile = cert})), "云南");
    EXPECT_EQ(HttpRequestCom(https.url()), "");
}

TEST(HttpHelpers, Base64AndHeaderParts)
{
    const std::pair<const char*, const char*> base64[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"user:", "dXNlcjo="},
        {"\xff\xfe\xfd", "//79"}};
    // Padding follows the input length mod 3: one byte gives two '=', two bytes give one, three
    // give none. High bytes encode like any others.
    for (auto [in, out] : base64)
        EXPECT_EQ(Base64Encode(in), out) << in;
    // HeaderName trims the part before the first colon. HeaderValue trims everything after the
    // first colon and keeps later colons. Without a colon, both return empty.
    EXPECT_EQ(HeaderName(" Accept :  */* "), "Accept");
    EXPECT_EQ(HeaderValue(" Accept :  */*:x "), "*/*:x");
    EXPECT_EQ(HeaderName("no colon"), "");
    EXPECT_EQ(HeaderValue("no colon"), "");
}

}  // namespace
}  // namespace karovi
