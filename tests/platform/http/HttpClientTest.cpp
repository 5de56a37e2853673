/*
 * Runs HttpClient::Perform against local servers that send hand-written replies. The tests cover
 * skipped interim replies, partial bodies from broken chunked encoding, header lines refused
 * before anything is sent, cancellation through an atomic flag the caller owns, redirect addresses
 * reported without being followed, and concurrent calls from several threads. Each test builds its
 * servers first, then calls Perform with a designated-initializer request, and inspects only the
 * returned Result; tests share no state.
 */
#include "platform/http/HttpClient.h"

#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace karovi {
namespace {

using test::RawConnection;
using test::RawSocketServer;

// The 100 Continue block and its X-Interim header must vanish. rawHeaders holds only the final
// block, and the final block's bare line feeds come back as CRLF, so the expected text differs
// from what was sent.
TEST(HttpClient, InterimRepliesAreNotTheResponse)
{
    RawSocketServer raw([](RawConnection& c) {
        c.send("HTTP/1.1 100 Continue\r\nX-Interim: 1\r\n\r\n"
               "HTTP/1.1 200 OK\nContent-Length: 4\nX-Final: 1\n\nbody");  // bare line feeds too
    });
    const HttpClient::Result result = HttpClient::Perform({.url = raw.url()});
    EXPECT_EQ(result.failure, HttpFailure::None);
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.rawHeaders, "HTTP/1.1 200 OK\r\nContent-Length: 4\r\nX-Final: 1\r\n\r\n");
    EXPECT_EQ(result.body, "body");
}

TEST(HttpClient, BrokenChunkedBodyIsAReadFailureWithThePartRead)
{
    RawSocketServer raw([](RawConnection& c) {
        // The first chunk, size 5, parses as "hello"; then "zz" is not a hex size. The read fails
        // after the headers, and the body keeps the part already read.
        c.send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\nzz\r\n");
    });
    const HttpClient::Result result = HttpClient::Perform({.url = raw.url()});
    EXPECT_EQ(result.failure, HttpFailure::Read);
    EXPECT_TRUE(result.headersRead);
    EXPECT_EQ(result.body, "hello");
}

TEST(HttpClient, HeaderLinesThatWouldSplitTheRequestAreRefused)
{
    RawSocketServer raw([](RawConnection& c) { c.send("HTTP/1.1 204 No Content\r\n\r\n"); });
    // The first two lines would put an extra line break on the wire (an embedded LF, a trailing
    // CR). The last two have no name before a colon. Each one is refused with Headers.
    for (const char* line : {"X-A: 1\nX-B: 2", "X-A: 1\r", "no colon", ": no name"}) {
        const HttpClient::Result result = HttpClient::Perform({.url = raw.url(), .headers = {line}});
        EXPECT_EQ(result.failure, HttpFailure::Headers) << line;
    }
    // Refusal happens before any connection, so the server has recorded no request at all.
    EXPECT_TRUE(raw.requests().empty());
}

TEST(HttpClient, CancelEndsAnExchangeInFlightWithinASecond)
{
    // One server never answers. The other sends 3 of 10 announced body bytes and then goes quiet,
    // so cancellation is tested both before the headers and in the middle of the body.
    RawSocketServer silent([](RawConnection& c) { c.stayQuiet(std::chrono::seconds(10)); });
    RawSocketServer stalls([](RawConnection& c) {
        c.send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc");
        c.stayQuiet(std::chrono::seconds(10));
    });
    for (const std::string& url : {silent.url(), stalls.url()}) {
        std::atomic<bool> cancel = false;
        const auto started = std::chrono::steady_clock::now();
        std::thread canceller([&cancel] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            cancel = true;
        });
        const HttpClient::Result result = HttpClient::Perform({.url = url, .cancel = &cancel});
        canceller.join();
        EXPECT_TRUE(result.cancelled) << url;
        EXPECT_NE(result.failure, HttpFailure::None) << url;
        // Even for the server that sent its headers, a cancelled exchange reports no headers and
        // an empty body.
        EXPECT_FALSE(result.headersRead) << url;
        EXPECT_TRUE(result.body.empty()) << url;
        // The flag is set at 300 ms. The 2500 ms bound allows for polling delay and stays far
        // below the servers' 10 s silence.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(2500)) << url;
    }

    // Cancelled before it starts: nothing is sent.
    RawSocketServer raw([](RawConnection& c) { c.send("HTTP/1.1 204 No Content\r\n\r\n"); });
    // The flag can be const because Perform only reads through the pointer.
    const std::atomic<bool> cancelled = true;
    EXPECT_TRUE(HttpClient::Perform({.url = raw.url(), .cancel = &cancelled}).cancelled);
    EXPECT_TRUE(raw.requests().empty());
}

TEST(HttpClient, RedirectNotFollowedNamesItsAddressResolved)
{
    test::LocalHttpServer http;
    const auto answer = [](int status, std::string location) {
        return [status, location](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            if (!location.empty())
                res.set_header("Location", location);
        };
    };
    // The relative "c?x=1" is resolved against the directory of /a/b, giving /a/c?x=1 on the same
    // host. An absolute Location is kept as sent. A 3xx without Location and a 200 with one both
    // yield an empty redirectUrl.
    http.server().Get("/a/b", answer(302, "c?x=1"));
    http.server().Get("/absolute", answer(301, "https://127.0.0.1:1/z"));
    http.server().Get("/bare", answer(303, ""));
    http.server().Get("/ok", answer(200, "/elsewhere"));
    ASSERT_TRUE(http.start());

    const struct {
        const char* path;
        std::string redirect;
    } cases[] = {
        {"/a/b", http.url("/a/c?x=1")},
        {"/absolute", "https://127.0.0.1:1/z"},
        {"/bare", ""},
        {"/ok", ""},
    };
    for (const auto& c : cases) {
        const HttpClient::Result result = HttpClient::Perform({.url = http.url(c.path), .followRedirects = false});
        // A redirect that is not followed is not a failure; the 3xx answer itself is the result.
        EXPECT_EQ(result.failure, HttpFailure::None) << c.path;
        EXPECT_EQ(result.redirectUrl, c.redirect) << c.path;
    }
}

TEST(HttpClient, ParallelRequestsFromManyThreads)
{
    test::LocalHttpServer http;
    http.server().Get(R"(/n/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content("page " + req.matches[1].str(), "text/plain");
    });
    ASSERT_TRUE(http.start());
    std::vector<std::future<std::string>> pages;
    for (int n = 0; n < 8; ++n)
        pages.push_back(std::async(std::launch::async, [&http, n] {
            // Each thread calls HttpGlobalInit before Perform, so repeated calls from parallel
            // threads must succeed.
            EXPECT_TRUE(HttpGlobalInit());
            return HttpClient::Perform({.url = http.url("/n/" + std::to_string(n))}).body;
        }));
    for (int n = 0; n < 8; ++n)
        EXPECT_EQ(pages[n].get(), "page " + std::to_string(n));
}

}  // namespace
}  // namespace karovi
