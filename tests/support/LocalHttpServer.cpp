/*
 * Runs the test servers on 127.0.0.1. Helpers bind a loopback socket to a port the kernel picks
 * and read one HTTP request up to its Content-Length. LocalHttpServer runs cpp-httplib on a thread
 * of its own. RawSocketServer accepts one connection at a time on a polling thread, records each
 * request under its mutex and hands the connection to the handler. RawConnection::stayQuiet ends
 * early once the server's destructor sets m_stopping and notifies m_stopped.
 */
#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace karovi::test {
namespace {

// Binding to port 0 lets the kernel choose a free port, which getsockname reads back into `port`.
// Returns the descriptor, or -1 with the socket closed and `port` untouched.
int BoundSocket(int& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    // sin_port is in network byte order, so ntohs turns it into the number a URL needs.
    port = ntohs(address.sin_port);
    return fd;
}

// Reads one request: the header block, then a Content-Length body if announced.
std::string ReadRequest(int fd)
{
    std::string data;
    char buffer[4096];
    std::size_t expected = std::string::npos;
    for (;;) {
        const std::size_t headerEnd = data.find("\r\n\r\n");
        if (headerEnd != std::string::npos && expected == std::string::npos) {
            // The header length includes the blank line. A block whose "\r\n\r\n" starts at offset
            // 96 with "Content-Length: 5" gives expected = 96 + 4 + 5 = 105 bytes.
            expected = headerEnd + 4;
            std::string lower = data.substr(0, headerEnd);
            for (char& c : lower)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // The leading "\r\n" limits matches to the start of a header line, so the request line
            // cannot match.
            const std::size_t at = lower.find("\r\ncontent-length:");
            // 17 is the length of "\r\ncontent-length:". strtoul skips the spaces after the colon,
            // and a value that is not a number adds 0.
            if (at != std::string::npos)
                expected += std::strtoul(lower.c_str() + at + 17, nullptr, 10);
        }
        if (expected != std::string::npos && data.size() >= expected)
            return data;
        // A client silent for five seconds, a closed peer or an error returns what has arrived so
        // far, which may be an incomplete request.
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0)
            return data;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return data;
        data.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace

std::string LocalUrl(int port, std::string_view path, bool https)
{
    return std::string(https ? "https" : "http") + "://127.0.0.1:" + std::to_string(port) + std::string(path);
}

// The socket is closed at once, so nothing listens on the port afterwards. Returns 0 when no
// socket could be bound.
int UnusedPort()
{
    int port = 0;
    const int fd = BoundSocket(port);
    if (fd >= 0)
        ::close(fd);
    return port;
}

bool MakeSelfSignedCertificate(const std::string& certFile, const std::string& keyFile)
{
    const std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
        " -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1"
        " -keyout '" + keyFile + "' -out '" + certFile + "' >/dev/null 2>&1";
    // Success needs both exit status 0 and the certificate file present. The command's output is
    // discarded.
    return std::system(command.c_str()) == 0 && std::filesystem::exists(certFile);
}

LocalHttpServer::LocalHttpServer() : m_server(std::make_unique<httplib::Server>()) {}

LocalHttpServer::LocalHttpServer(const std::string& certFile, const std::string& keyFile)
    : m_server(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str())), m_https(true)
{
}

LocalHttpServer::~LocalHttpServer()
{
    stop();
}

bool LocalHttpServer::start()
{
    if (!m_server->is_valid())
        return false;
    // The port is bound before the thread starts, so port() and url() are valid as soon as start()
    // returns.
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0)
        return false;
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // listen_after_bind runs on the thread, so this polls is_running every 2 ms for up to 500
    // tries, about one second.
    for (int k = 0; k < 500 && !m_server->is_running(); ++k)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return m_server->is_running();
}

void LocalHttpServer::stop()
{
    // Only a started server has a joinable thread. stop() makes listen_after_bind return so the
    // join can end, and a second call does nothing.
    if (m_thread.joinable()) {
        m_server->stop();
        m_thread.join();
    }
}

bool RawConnection::send(std::string_view bytes)
{
    while (!bytes.empty()) {
        // A loop is needed because send may take only part of the bytes. MSG_NOSIGNAL turns a
        // closed peer into an error return instead of a SIGPIPE.
        const ssize_t n = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void RawConnection::stayQuiet(std::chrono::milliseconds atMost)
{
    std::unique_lock lock(m_server.m_mutex);
    // m_stopping is set under the same mutex before notify_all, so a wake-up cannot be lost
    // between the predicate check and the wait.
    m_server.m_stopped.wait_for(lock, atMost, [this] { return m_server.m_stopping.load(); });
}

void RawConnection::drip(std::string_view bytes)
{
    // There are at most 100 rounds of 100 ms. The loop stops at the first failed send.
    for (int i = 0; i < 100 && send(bytes); ++i)
        stayQuiet(std::chrono::milliseconds(100));
}

RawSocketServer::RawSocketServer(Handler handler) : m_handler(std::move(handler))
{
    m_listenFd = BoundSocket(m_port);
    // If bind or listen fails, no thread starts and the destructor only closes whatever descriptor
    // exists.
    if (m_listenFd >= 0 && ::listen(m_listenFd, 8) == 0)
        m_thread = std::thread([this] { run(); });
}

RawSocketServer::~RawSocketServer()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_stopped.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    if (m_listenFd >= 0)
        ::close(m_listenFd);
}

std::vector<std::string> RawSocketServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void RawSocketServer::run()
{
    while (!m_stopping) {
        pollfd p{m_listenFd, POLLIN, 0};
        // The 50 ms poll timeout lets the loop notice m_stopping soon after the destructor sets
        // it. Accept errors simply go round again.
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        RawConnection connection(fd, *this);
        // The request is recorded before the handler runs, so requests() already includes it while
        // the handler works.
        connection.m_request = ReadRequest(fd);
        {
            std::lock_guard lock(m_mutex);
            m_requests.push_back(connection.m_request);
        }
        // The handler runs on this thread, so a handler that waits or drips holds back the next
        // accept until it returns.
        m_handler(connection);
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }
}

}  // namespace karovi::test
