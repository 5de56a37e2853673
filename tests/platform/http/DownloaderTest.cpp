/*
 * Tests Downloader against several local servers. One is a cpp-httplib Server started on a free
 * loopback port. Raw socket servers send responses httplib will not: extra bytes, silence and a
 * slow drip. An HTTPS server uses a self-signed certificate. Each test builds a DownloadRequest,
 * runs download with a cancel flag and an optional total-size callback, and checks the
 * DownloadResult's status, failure kind, byte counts and HTTP status. A request with a target path
 * writes a file that must exist only after a completed download; a request without one keeps the
 * body in result.body.
 */
#include "platform/http/Downloader.h"
#include "platform/http/Sha256.h"
#include "support/LocalHttpServer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

namespace karovi {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A cpp-httplib server on 127.0.0.1; routes are added before start().
class Server {
public:
    // release comes first so that handlers blocked in holdUntilReleased return; otherwise stop and
    // join could wait out their 20-second limit.
    ~Server()
    {
        release();
        http.stop();
        if (thread.joinable())
            thread.join();
    }
    void start()
    {
        // Binding to any port picks a free one, and the loop below waits until the listener runs
        // so that the first request cannot arrive before it.
        port = http.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { http.listen_after_bind(); });
        while (!http.is_running())
            std::this_thread::sleep_for(1ms);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // Lets handlers that wait in holdUntilReleased() go on.
    void release()
    {
        std::lock_guard lock(mutex);
        released = true;
        wake.notify_all();
    }
    void holdUntilReleased()
    {
        std::unique_lock lock(mutex);
        // The predicate covers a release that happened before the wait, and the 20-second bound
        // keeps a missing release from hanging the test.
        wake.wait_for(lock, 20s, [this] { return released; });
    }

    httplib::Server http;
    int port = 0;

private:
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    bool released = false;
};

// Each byte depends on its position, so a lost, repeated or shifted block changes the file's hash.
// For example, byte 1 is 131 and byte 2 is 262 & 0xff = 6.
std::string Pattern(std::size_t size)
{
    std::string data(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<char>((i * 131 + i / 977) & 0xff);
    return data;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// The kind of a failure and its detail, for the messages of failed expectations.
std::string Why(const DownloadResult& result)
{
    return "failure " + std::to_string(static_cast<int>(result.failure)) + " " + result.detail;
}

class DownloaderTest : public ::testing::Test {
protected:
    // Downloads on the test thread, never cancelled.
    DownloadResult download(Downloader& downloader, const DownloadRequest& request,
                            const Downloader::TotalSizeHandler& onTotalSize = {})
    {
        // keepGoing is always false and goes in as the cancel flag, so these downloads run until
        // they finish or fail.
        return downloader.download(request, keepGoing, onTotalSize);
    }

    test::TempDir temp;
    fs::path dir{temp.path()};
    Server server;
    const std::atomic<bool> keepGoing{false};
};

TEST_F(DownloaderTest, WritesTheWholeBodyAndAnnouncesItsSize)
{
    const std::string payload = Pattern(3 * 1048576 + 17);
    server.http.Get("/file", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(payload, "application/octet-stream");
    });
    // Proxies named in the environment must not be used.
    ::setenv("http_proxy", "http://127.0.0.1:9", 1);
    ::setenv("HTTP_PROXY", "http://127.0.0.1:9", 1);
    // A request sent through the proxy named above would not reach this server, so Completed shows
    // the variables were ignored. They are unset right after the download so later tests do not
    // inherit them.
    server.start();

    Downloader downloader;
    // -2 differs both from -1 and from the body size, so the check shows the callback really ran
    // with the size.
    std::int64_t announced = -2;
    const DownloadResult result = download(downloader, {server.url("/file"), (dir / "out").string()},
                                           [&](std::int64_t total) { announced = total; });
    ::unsetenv("http_proxy");
    ::unsetenv("HTTP_PROXY");

    EXPECT_EQ(result.status, DownloadStatus::Completed) << Why(result);
    EXPECT_EQ(result.httpStatus, 200);
    EXPECT_EQ(announced, static_cast<std::int64_t>(payload.size()));
    EXPECT_EQ(result.total, static_cast<std::int64_t>(payload.size()));
    EXPECT_EQ(result.received, static_cast<std::int64_t>(payload.size()));
    // The object's receivedBytes still agrees with the result after the download, and the hash
    // compares the whole file with the payload.
    EXPECT_EQ(downloader.receivedBytes(), static_cast<std::int64_t>(payload.size()));
    EXPECT_EQ(Sha256HexOfFile((dir / "out").string()), Sha256Hex(payload));
}

TEST_F(DownloaderTest, KeepsASmallBodyInMemoryAndRefusesALargerOne)
{
    server.http.Get("/small", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("abc\n", "text/plain");
    });
    server.http.Get("/large", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(std::string(5000, 'x'), "text/plain");
    });
    server.start();

    Downloader downloader;
    // No targetPath is given, so the body stays in memory and is returned in result.body.
    const DownloadResult smallResult = download(downloader, {.url = server.url("/small"), .maxBytes = 4096});
    EXPECT_EQ(smallResult.status, DownloadStatus::Completed);
    EXPECT_EQ(smallResult.body, "abc\n");

    // The same object serves one download after the other.
    const DownloadResult largeResult = download(downloader, {.url = server.url("/large"), .maxBytes = 4096});
    EXPECT_EQ(largeResult.status, DownloadStatus::Failed);
    // The 5000-byte body fails, and no more than the 4096-byte limit is counted as received.
    EXPECT_LE(largeResult.received, 4096);
}

TEST_F(DownloaderTest, BodyIsLimitedByTheAnnouncedSize)
{
    // 2 GB announced; the server would stream it until the client hangs up.
    server.http.Get("/huge", [](const httplib::Request&, httplib::Response& response) {
        // 1 << 31 bytes are announced against a 1 MiB limit, so the download fails on the header
        // alone with 0 bytes received. Each call returns sink.write's result, so the provider
        // stops once the client hangs up.
        response.set_content_provider(std::size_t{1} << 31, "application/octet-stream",
                                      [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                          return sink.write(std::string(65536, 'h').data(), 65536);
                                      });
    });
    server.http.Get("/unannounced", [](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider("application/octet-stream", [](std::size_t offset, httplib::DataSink& sink) {
            // offset counts the bytes already sent, so the body ends after 16 chunks of 65536,
            // which is 1 << 20. That is twice the case's 1 << 19 limit, and with no length
            // announced the failure is TooLarge rather than AnnouncedTooLarge.
            if (offset >= 1 << 20)
                sink.done();
            else
                sink.write(std::string(65536, 'u').data(), 65536);
            return true;
        });
    });
    server.start();
    // Announces ten bytes and sends more.
    test::RawSocketServer longer([](test::RawConnection& c) {
        c.send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n0123456789 and more after the announced end");
    });

    const fs::path target = dir / "out";
    const struct {
        DownloadRequest request;
        DownloadStatus status;
        DownloadFailure failure;
        std::int64_t received;
    } cases[] = {
        {{.url = server.url("/huge"), .targetPath = target.string(), .maxBytes = 1 << 20}, DownloadStatus::Failed,
         DownloadFailure::AnnouncedTooLarge, 0},
        {{.url = server.url("/unannounced"), .targetPath = target.string(), .maxBytes = 1 << 19}, DownloadStatus::Failed,
         DownloadFailure::TooLarge, -1},
        {{.url = longer.url(), .targetPath = target.string()}, DownloadStatus::Completed, DownloadFailure::None, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request.url);
        Downloader downloader;
        const DownloadResult result = download(downloader, c.request);
        EXPECT_EQ(result.status, c.status) << Why(result);
        EXPECT_EQ(result.failure, c.failure) << Why(result);
        // -1 marks a case whose exact count depends on when the limit was noticed, so only the
        // bound is checked.
        if (c.received >= 0)
            EXPECT_EQ(result.received, c.received);
        else
            EXPECT_LE(result.received, c.request.maxBytes);
        // All the cases share one target, and each failure must remove it. The last case
        // completes, so ReadFile below sees exactly the 10 announced bytes, with the extra text
        // dropped.
        EXPECT_EQ(fs::exists(target), c.status == DownloadStatus::Completed);
    }
    EXPECT_EQ(ReadFile(target), "0123456789");
}

TEST_F(DownloaderTest, FailuresLeaveNoFileBehind)
{
    server.http.Get("/truncated", [](const httplib::Request&, httplib::Response& response) {
        // Announces 1000 bytes, sends 500 and drops the connection.
        response.set_content_provider(1000, "application/octet-stream",
                                      [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                          // The second call comes at offset 500 and returns false,
                                          // which drops the connection after 500 of the 1000
                                          // announced bytes.
                                          if (offset >= 500)
                                              return false;
                                          sink.write(std::string(500, 'a').data(), 500);
                                          return true;
                                      });
    });
    server.start();
    // Announces ten bytes, sends three and falls silent.
    test::RawSocketServer silent([](test::RawConnection& c) {
        c.send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc");
        c.stayQuiet(10s);
    });

    struct Case {
        std::string url;
        fs::path target;
        DownloadFailure failure;
        long httpStatus;
        std::int64_t total;
    };
    const fs::path target = dir / "out";
    const Case cases[] = {
        {server.url("/missing"), target, DownloadFailure::HttpStatus, 404, -1},
        {server.url("/truncated"), target, DownloadFailure::Transfer, 200, 1000},
        {"http://127.0.0.1:1/closed-port", target, DownloadFailure::Transfer, 0, -1},
        {silent.url(), target, DownloadFailure::Stalled, 200, 10},
        {server.url("/truncated"), dir / "absent" / "out", DownloadFailure::CannotCreateFile, 0, -1},
    };
    // The 404 and the closed port report total -1, and the closed port reports status 0. The
    // silent server sent its header, so status 200 and total 10 are known before it stalls. The
    // missing directory gives status 0 and total -1 although its URL would answer, so the file is
    // tried before any response is recorded.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        Downloader downloader;
        DownloadRequest request{c.url, c.target.string()};
        // One second without data ends the silent case long before stayQuiet's 10 seconds run out.
        request.stallTimeoutSeconds = 1;
        const DownloadResult result = download(downloader, request);
        EXPECT_EQ(result.status, DownloadStatus::Failed);
        EXPECT_EQ(result.failure, c.failure) << Why(result);
        // The system's or libcurl's own words come along where the failure is theirs.
        const bool theirs = c.failure == DownloadFailure::CannotCreateFile || c.failure == DownloadFailure::Transfer;
        EXPECT_EQ(result.detail.empty(), !theirs) << Why(result);
        EXPECT_EQ(result.httpStatus, c.httpStatus);
        EXPECT_EQ(result.total, c.total);
        // Each failure leaves no file at the target, including the truncated case, which had
        // already received 500 bytes.
        EXPECT_FALSE(fs::exists(c.target));
    }
}

TEST_F(DownloaderTest, CancelStopsAStalledDownloadAndRemovesItsFile)
{
    // A body of unknown length that stops after its first part.
    server.http.Get("/stall", [&](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider("application/octet-stream",
                                              [&](std::size_t offset, httplib::DataSink& sink) {
                                                  // The first call sends 1000 bytes; the second blocks
                                                  // in holdUntilReleased until the end of the test or
                                                  // the server's destructor, so no further data
                                                  // arrives.
                                                  if (offset == 0) {
                                                      sink.write(std::string(1000, 'b').data(), 1000);
                                                      return true;
                                                  }
                                                  server.holdUntilReleased();
                                                  return false;
                                              });
    });
    server.start();

    const fs::path target = dir / "out";
    Downloader downloader;
    // Another thread watches the counters while the download stalls, then cancels it.
    std::atomic<bool> cancel{false};
    std::int64_t receivedWhileStalled = -2;
    std::int64_t totalWhileStalled = -2;
    std::thread canceller([&] {
        // This polls for up to 2000 × 5 ms = 10 s for the first 1000 bytes, then records the
        // counters and sets cancel.
        for (int i = 0; i < 2000 && downloader.receivedBytes() < 1000; ++i)
            std::this_thread::sleep_for(5ms);
        receivedWhileStalled = downloader.receivedBytes();
        totalWhileStalled = downloader.totalBytes();
        cancel = true;
    });
    bool announced = false;
    // download is called directly rather than through the fixture helper because this test needs a
    // cancel flag it can set.
    const DownloadResult result =
        downloader.download({server.url("/stall"), target.string()}, cancel, [&](std::int64_t) { announced = true; });
    canceller.join();

    EXPECT_EQ(receivedWhileStalled, 1000);
    // A chunked body announces no length, so totalBytes stays -1 and the total-size callback is
    // never called.
    EXPECT_EQ(totalWhileStalled, -1);
    EXPECT_EQ(result.status, DownloadStatus::Cancelled);
    EXPECT_FALSE(announced);
    EXPECT_FALSE(fs::exists(target));
    // This lets the blocked handler return so the server can stop.
    server.release();
}

TEST_F(DownloaderTest, RedirectsAreFollowedOnlyToAllowedAddresses)
{
    // Another server that must never be asked: the only allowed one is `server`.
    test::RawSocketServer elsewhere([](test::RawConnection& c) {
        c.send("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nelsewhere");
    });
    const auto redirect = [](int status, const std::string& location) {
        return [=](const httplib::Request&, httplib::Response& response) {
            response.status = status;
            if (!location.empty())
                response.set_header("Location", location);
        };
    };
    server.http.Get("/file", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("content", "application/octet-stream");
    });
    server.http.Get("/dir/moved", redirect(302, "../file"));
    server.http.Get("/away", redirect(302, elsewhere.url("/file")));
    server.http.Get("/twice", redirect(307, "/away"));
    server.http.Get("/loop", redirect(301, "/loop"));
    server.http.Get("/nowhere", redirect(302, ""));
    server.start();

    const struct {
        std::string url;
        DownloadStatus status;
        DownloadFailure failure;
        std::string refused;
    } cases[] = {
        {server.url("/dir/moved"), DownloadStatus::Completed, DownloadFailure::None, ""},
        {server.url("/away"), DownloadStatus::Failed, DownloadFailure::UntrustedAddress, elsewhere.url("/file")},
        {server.url("/twice"), DownloadStatus::Failed, DownloadFailure::UntrustedAddress, elsewhere.url("/file")},
        {elsewhere.url("/file"), DownloadStatus::Failed, DownloadFailure::UntrustedAddress, elsewhere.url("/file")},
        {server.url("/loop"), DownloadStatus::Failed, DownloadFailure::TooManyRedirects, ""},
        {server.url("/nowhere"), DownloadStatus::Failed, DownloadFailure::RedirectWithoutAddress, ""},
    };
    const fs::path target = dir / "out";
    // "../file" from /dir/moved resolves to /file on the same server and completes. /twice goes to
    // /away and is refused at elsewhere, so refusedAddress names the last hop. A disallowed first
    // URL is refused in the same way.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        DownloadRequest request{c.url, target.string()};
        // Only addresses under this server's base URL pass, and the check is applied to the first
        // URL as well as to each redirect target.
        request.allowAddress = [&](std::string_view address) { return address.starts_with(server.url("/")); };
        Downloader downloader;
        const DownloadResult result = download(downloader, request);
        EXPECT_EQ(result.status, c.status) << Why(result);
        EXPECT_EQ(result.failure, c.failure);
        EXPECT_EQ(result.refusedAddress, c.refused);
        EXPECT_EQ(fs::exists(target), c.status == DownloadStatus::Completed);
        if (c.status == DownloadStatus::Completed) {
            EXPECT_EQ(ReadFile(target), "content");
        }
    }
    // elsewhere received no request in any case, so every refusal happened before connecting.
    EXPECT_TRUE(elsewhere.requests().empty());
}

TEST_F(DownloaderTest, RedirectFromHttpsNeverLeadsToPlainHttp)
{
    server.http.Get("/file", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("plain", "text/plain");
    });
    server.start();
    const std::string cert = temp.file("cert.pem"), key = temp.file("key.pem");
    ASSERT_TRUE(test::MakeSelfSignedCertificate(cert, key));
    test::LocalHttpServer https(cert, key);
    https.server().Get("/file", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("secure", "text/plain");
    });
    https.server().Get("/down", [&](const httplib::Request&, httplib::Response& response) {
        response.set_redirect(server.url("/file"));
    });
    https.server().Get("/moved", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("/file");
    });
    ASSERT_TRUE(https.start());

    Downloader downloader;
    // caFile makes the self-signed certificate trusted. No allowAddress is set, yet the move to
    // plain HTTP is refused, while the relative redirect below stays on HTTPS and completes with
    // its body kept in memory.
    const DownloadResult down = download(downloader, {.url = https.url("/down"), .caFile = cert});
    EXPECT_EQ(down.failure, DownloadFailure::UntrustedAddress);
    EXPECT_EQ(down.refusedAddress, server.url("/file"));
    const DownloadResult moved = download(downloader, {.url = https.url("/moved"), .caFile = cert});
    EXPECT_EQ(moved.status, DownloadStatus::Completed) << Why(moved);
    EXPECT_EQ(moved.body, "secure");
}

TEST_F(DownloaderTest, DripFailsBelowTheMinimumRateAndCancelStillEndsIt)
{
    // 20 bytes a second (two every 100 ms) of the announced length.
    const auto dripping = [](int length) {
        // The header carries the full length, and then drip keeps sending "ab", so the 100000-byte
        // cases never finish by themselves.
        return [length](test::RawConnection& c) {
            c.send("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n");
            c.drip("ab");
        };
    };
    const struct {
        const char* name;
        int length;
        MinimumRate minimumRate;
        bool cancel;
        DownloadStatus status;
        DownloadFailure failure;
    } cases[] = {
        {"below the rate", 100000, {1024, 1s}, false, DownloadStatus::Failed, DownloadFailure::TooSlow},
        {"above the rate", 40, {10, 1s}, false, DownloadStatus::Completed, DownloadFailure::None},
        {"cancelled", 100000, kDownloadMinimumRate, true, DownloadStatus::Cancelled, DownloadFailure::None},
    };
    const fs::path target = dir / "out";
    // At 20 bytes a second the drip is below 1024 per second and fails. The 40 bytes take about
    // two seconds, which stays above 10 per second. The cancelled case keeps the default rate and
    // must be ended by the flag.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::RawSocketServer drip(dripping(c.length));
        Downloader downloader;
        std::atomic<bool> cancel{false};
        std::thread canceller([&] {
            // When a case does not cancel, the loop condition fails at once and cancel stays
            // false. Otherwise the thread waits up to 10 s for 4 bytes before cancelling.
            for (int i = 0; c.cancel && i < 2000 && downloader.receivedBytes() < 4; ++i)
                std::this_thread::sleep_for(5ms);
            cancel = c.cancel;
        });
        DownloadRequest request{drip.url(), target.string()};
        request.minimumRate = c.minimumRate;
        const DownloadResult result = downloader.download(request, cancel);
        canceller.join();
        EXPECT_EQ(result.status, c.status) << Why(result);
        EXPECT_EQ(result.failure, c.failure) << Why(result);
        // Every case received part of the body before it ended.
        EXPECT_GT(result.received, 0);
        EXPECT_EQ(fs::exists(target), c.status == DownloadStatus::Completed);
    }
}

}  // namespace
}  // namespace karovi
