#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace karovi {

// Prepares libcurl for use. Runs curl_global_init exactly once per process, however many
// threads call it; HttpClient::Perform calls it too, but the program calls it early from
// main() so that it happens before any worker thread exists. False when libcurl could not
// be initialised (every later call gives the same answer).
bool HttpGlobalInit();

// A page (a result page, the version text) longer than this is refused: real ones are a few
// hundred kilobytes at most.
inline constexpr std::size_t kPageBodyLimit = 4 * 1024 * 1024;
// However slowly its data trickles in, a page request ends after this long.
inline constexpr std::chrono::milliseconds kPageDeadline{60000};

// The slowest an exchange may be: one whose body brings fewer than bytesPerSecond on average
// over `period` (counted from the moment the request goes out) ends as a failure, however
// steadily it drips. Zero bytes a second: no such limit.
struct MinimumRate {
    std::size_t bytesPerSecond = 0;
    std::chrono::milliseconds period{0};
};

// The failure stages of one HTTP exchange. The numbers are the codes that the program's
// clients show in their status texts (there is no 706).
enum class HttpFailure {
    None = 0,
    Platform = 700,     // libcurl could not be initialised
    Address = 701,      // the address is not an http or https URL that can be split
    Session = 702,      // no transfer handle
    Connection = 703,   // connection settings refused
    Request = 704,      // method or body settings refused
    Timeouts = 705,     // time-out settings refused
    Credentials = 707,  // server or proxy credentials refused
    Cookies = 708,      // cookie settings refused
    Redirects = 709,    // redirect settings refused
    Headers = 710,      // a request header line is malformed (no name, a stray CR or LF)
    Send = 711,         // resolving, connecting, the TLS handshake or sending failed
    Response = 712,     // nothing, or no complete response header, came back in time
    Read = 713,         // the body broke off, or the deadline passed, after the final
                        // response's headers; body kept
    TooLarge = 714,     // the body is longer than Request::maxBodyBytes; nothing kept
};

// One blocking HTTP/1.1 exchange on libcurl, for worker threads. Proxies from the
// environment are never used, certificates and host names are always verified, only http
// and https are spoken (redirects included), and libcurl's own cookie engine stays off.
class HttpClient {
public:
    struct Request {
        std::string url{};
        std::string method = "GET";          // GET POST HEAD PUT OPTIONS DELETE TRACE CONNECT
        std::string body{};                  // sent when non-empty, and always for POST
        std::vector<std::string> headers{};  // "Name: value" lines, sent in this order
        bool followRedirects = true;         // at most 10 redirects
        // Per-stage time-outs: connecting (with the TLS handshake), and the longest silence
        // while waiting for or reading the response. Zero means no limit.
        std::chrono::milliseconds connectTimeout{30000};
        std::chrono::milliseconds idleTimeout{30000};
        // The whole exchange ends after this long, however the data trickles in: as 711
        // before the request went out, 712 before the response's headers are whole, 713
        // after. Zero means no limit.
        std::chrono::milliseconds deadline = kPageDeadline;
        // A longer body ends the exchange as 714 as soon as it is passed. Zero means no limit.
        std::size_t maxBodyBytes = kPageBodyLimit;
        // Basic credentials for the server, used when both are non-empty.
        std::string user{};
        std::string password{};
        // "host:port" of a proxy; empty: a direct connection.
        std::string proxy{};
        // Basic credentials for the proxy, used when both are non-empty.
        std::string proxyUser{};
        std::string proxyPassword{};
        std::vector<std::string> proxyHeaders{};  // lines sent to the proxy only
        std::string caFile{};                     // PEM certificates trusted instead of the system's
        // Set by another thread to end the exchange early (a shut-down, a dropped update): it
        // then ends within about a second, as a failure without headers or body.
        const std::atomic<bool>* cancel = nullptr;
        MinimumRate minimumRate{};
        // For downloads: called once the final response's header block is whole, with its
        // status code and the body length it announces (-1: none); false ends the exchange there.
        std::function<bool(int status, std::int64_t announcedLength)> onResponse{};
        // For downloads: when set, the body is handed over piece by piece instead of being kept
        // in Result::body (maxBodyBytes still counts it); false ends the exchange.
        std::function<bool(std::string_view piece)> onBody{};
    };

    struct Result {
        HttpFailure failure = HttpFailure::None;
        // libcurl's own text about a failure (its error buffer or curl_easy_strerror), a detail
        // for whoever words the failure; empty where libcurl said nothing: a stage before the
        // exchange, or an end the flags below tell.
        std::string detail{};
        bool headersRead = false;  // the final response's header block arrived whole
        int status = 0;            // the final response's status code
        // The final response's header block (redirects followed, interim 1xx replies
        // skipped): status line, header lines and the empty line, each ending in "\r\n".
        std::string rawHeaders{};
        std::string body{};  // the body bytes as received (also the part read before a 713)
        bool cancelled = false;  // ended by Request::cancel
        bool tooSlow = false;    // ended by Request::minimumRate
        bool idleTimedOut = false;  // ended by Request::idleTimeout
        // Where the final response, a redirect that was not followed, points: its Location
        // resolved against the request's address; empty for any other response.
        std::string redirectUrl{};
    };

    static Result Perform(const Request& request);
};

}  // namespace karovi
