#pragma once

// Servers on 127.0.0.1 for tests that speak HTTP: an ordinary HTTP or HTTPS server on
// cpp-httplib, and a raw socket server for replies no proper server would send (truncated
// bodies, silence, broken header blocks). Both pick a free port and serve from their own
// thread until they are destroyed.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/TempDir.h"

namespace karovi::test {

// "http://127.0.0.1:<port><path>" (or https).
std::string LocalUrl(int port, std::string_view path = "/", bool https = false);

// A port on 127.0.0.1 that nothing listens on (bound, read and released at once).
int UnusedPort();

// Writes a self-signed certificate for 127.0.0.1 (CN and subjectAltName) and its key with the
// openssl command; false when that failed.
bool MakeSelfSignedCertificate(const std::string& certFile, const std::string& keyFile);

// cpp-httplib on 127.0.0.1. Register routes through server() before start().
//   LocalHttpServer http;
//   http.server().Get("/", [](const httplib::Request&, httplib::Response& res) { ... });
//   http.start();  ... HttpRequest(http.url("/")) ...
class LocalHttpServer {
public:
    LocalHttpServer();                                                 // plain HTTP
    LocalHttpServer(const std::string& certFile, const std::string& keyFile);  // HTTPS
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    httplib::Server& server() { return *m_server; }
    // Binds a free port and serves in a thread; false when the server could not start.
    bool start();
    void stop();
    int port() const { return m_port; }
    bool https() const { return m_https; }
    std::string url(std::string_view path = "/") const { return LocalUrl(m_port, path, m_https); }

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    bool m_https = false;
};

// One accepted connection of a RawSocketServer.
class RawConnection {
public:
    // The request as received: the header block and, when it announced a Content-Length,
    // that many body bytes.
    const std::string& request() const { return m_request; }
    // Sends bytes as they are; false when the peer is gone.
    bool send(std::string_view bytes);
    // Waits until the server stops or the time is up (a server that says nothing).
    void stayQuiet(std::chrono::milliseconds atMost);
    // Sends the bytes every 100 ms, well within any idle time-out, until the peer is gone or
    // ten seconds have passed (an answer that never ends).
    void drip(std::string_view bytes);

private:
    friend class RawSocketServer;
    RawConnection(int fd, class RawSocketServer& server) : m_fd(fd), m_server(server) {}
    int m_fd;
    RawSocketServer& m_server;
    std::string m_request;
};

// Accepts connections on 127.0.0.1, one at a time, reads each request and hands the
// connection to the handler; the connection is closed when the handler returns.
class RawSocketServer {
public:
    using Handler = std::function<void(RawConnection&)>;
    explicit RawSocketServer(Handler handler);
    ~RawSocketServer();
    RawSocketServer(const RawSocketServer&) = delete;
    RawSocketServer& operator=(const RawSocketServer&) = delete;

    int port() const { return m_port; }
    std::string url(std::string_view path = "/") const { return LocalUrl(m_port, path); }
    // Every request received so far, in order.
    std::vector<std::string> requests() const;

private:
    friend class RawConnection;
    void run();

    Handler m_handler;
    int m_listenFd = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_mutex;
    std::condition_variable m_stopped;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};

}  // namespace karovi::test
