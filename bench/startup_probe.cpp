// Starts a program and times it from exec until its window whose title holds `title` is mapped
// on the X server of $DISPLAY; prints "map_ms=<ms> hwm_kb=<peak memory then>
// settled_hwm_kb=<peak memory `settle` ms later>" and ends the program.
//
//   bench_startup_probe <title> <settle ms> <program> [arguments...]
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

double NowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// VmHWM of a process in kB; -1 when it cannot be read.
long PeakKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// A property of a window as bytes; empty when it has none.
std::string Property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property)
{
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_ANY, 0, 1024), nullptr);
    std::string value;
    if (reply)
        value.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                     static_cast<std::size_t>(xcb_get_property_value_length(reply)));
    std::free(reply);
    return value;
}

// The _NET_WM_PID of a window, 0 when it has none.
pid_t WindowPid(xcb_connection_t* c, xcb_window_t window, xcb_atom_t netWmPid)
{
    const std::string value = Property(c, window, netWmPid);
    std::uint32_t pid = 0;
    if (value.size() == sizeof pid)
        std::memcpy(&pid, value.data(), sizeof pid);
    return static_cast<pid_t>(pid);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <title> <settle ms> <program> [arguments...]\n", argv[0]);
        return 2;
    }
    const std::string title = argv[1];
    const int settleMs = std::atoi(argv[2]);
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr, "cannot connect to the X display %s\n", display ? display : "(none)");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t netWmPid = Atom(c, "_NET_WM_PID");
    const xcb_atom_t netWmName = Atom(c, "_NET_WM_NAME");
    xcb_flush(c);

    const double start = NowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        execv(argv[3], argv + 3);
        _exit(127);
    }

    double mappedAt = -1;
    long peak = -1;
    bool ended = false;
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    while (mappedAt < 0 && NowMs() - start < 60000) {
        xcb_generic_event_t* event = xcb_poll_for_event(c);
        if (event == nullptr) {
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                ended = true;
                break;
            }
            poll(&fd, 1, 100);
            continue;
        }
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (WindowPid(c, map->window, netWmPid) == pid &&
                Property(c, map->window, netWmName).find(title) != std::string::npos) {
                mappedAt = NowMs();
                peak = PeakKb(pid);
            }
        }
        std::free(event);
    }
    long settled = -1;
    if (mappedAt >= 0) {
        usleep(static_cast<useconds_t>(settleMs) * 1000);
        settled = PeakKb(pid);
    }
    if (!ended) {
        kill(pid, SIGTERM);
        for (int i = 0; i < 50 && !ended; ++i) {
            ended = waitpid(pid, nullptr, WNOHANG) == pid;
            if (!ended)
                usleep(100 * 1000);
        }
        if (!ended) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    xcb_disconnect(c);
    if (mappedAt < 0) {
        std::fprintf(stderr, "%s\n",
                     ended ? "the program ended before it showed a window" : "no window was mapped within 60 s");
        return 1;
    }
    std::printf("map_ms=%.1f hwm_kb=%ld settled_hwm_kb=%ld\n", mappedAt - start, peak, settled);
    return 0;
}
