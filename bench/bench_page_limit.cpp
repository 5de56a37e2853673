// A result site that answers with far more than a page (a 2 GB body) must not take the
// program's memory with it: the page request stops at its body limit. This measures the
// peak resident memory of one such request through the page client (HttpRequest, with its
// GBK route), and, for comparison, of an exchange without the limit over a 256 MB answer.
// The figures are the peak resident set of the process during the request (VmHWM, reset
// before each request), in MiB, beside the resident set before it.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <thread>

#include "platform/http/HttpClient.h"
#include "platform/http/HttpRequest.h"

namespace karovi {
namespace {

// Resident memory of this process in KiB: "VmRSS" now, "VmHWM" its peak.
long StatusKiB(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0)
            return std::stol(line.substr(key.size() + 1));
    return -1;
}

// Starts the peak over from the present resident set (Linux 4.0 and later).
void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Serves one connection on 127.0.0.1: a 200 answer announcing `announced` bytes, then blocks
// of '<' until that many are sent or the client hangs up.
class EndlessSite {
public:
    explicit EndlessSite(std::uint64_t announced) : m_announced(announced)
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listen, 1);
        socklen_t length = sizeof address;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~EndlessSite()
    {
        m_thread.join();
        ::close(m_listen);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

private:
    void serve()
    {
        const int fd = ::accept(m_listen, nullptr, nullptr);
        char request[4096];
        std::string received;
        while (received.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(fd, request, sizeof request, 0);
            if (n <= 0)
                break;
            received.append(request, static_cast<std::size_t>(n));
        }
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(m_announced) + "\r\n\r\n";
        const std::string block(1 << 16, '<');
        bool open = ::send(fd, head.data(), head.size(), MSG_NOSIGNAL) > 0;
        for (std::uint64_t sent = 0; open && sent < m_announced; sent += block.size())
            open = ::send(fd, block.data(), block.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(block.size());
        ::close(fd);
    }

    std::uint64_t m_announced;
    int m_listen = -1;
    int m_port = 0;
    std::thread m_thread;
};

void OversizedPageThroughHttpRequest(benchmark::State& state)
{
    for (auto _ : state) {
        EndlessSite site(std::uint64_t{2} << 30);
        const long before = StatusKiB("VmRSS");
        ResetPeak();
        HttpRequestReply reply;
        benchmark::DoNotOptimize(HttpRequest(site.url(), {}, &reply));
        state.counters["peak_MiB"] = static_cast<double>(StatusKiB("VmHWM")) / 1024;
        state.counters["before_MiB"] = static_cast<double>(before) / 1024;
        if (reply.statusText != "714 返回数据过大!")
            state.SkipWithError("the request did not end with 714");
    }
}
BENCHMARK(OversizedPageThroughHttpRequest)->Iterations(1)->Unit(benchmark::kMillisecond);

void UnlimitedExchangeOf256MB(benchmark::State& state)
{
    for (auto _ : state) {
        EndlessSite site(std::uint64_t{256} << 20);
        const long before = StatusKiB("VmRSS");
        ResetPeak();
        HttpClient::Request request;
        request.url = site.url();
        request.maxBodyBytes = 0;
        benchmark::DoNotOptimize(HttpClient::Perform(request).body.size());
        state.counters["peak_MiB"] = static_cast<double>(StatusKiB("VmHWM")) / 1024;
        state.counters["before_MiB"] = static_cast<double>(before) / 1024;
    }
}
BENCHMARK(UnlimitedExchangeOf256MB)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace karovi

BENCHMARK_MAIN();
