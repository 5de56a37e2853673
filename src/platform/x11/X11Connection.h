#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace karovi {

// A reply or an event from xcb; xcb hands them out to be freed with free().
struct XcbFree {
    void operator()(void* pointer) const { std::free(pointer); }
};
template <typename T>
using XcbPtr = std::unique_ptr<T, XcbFree>;

// The atoms that listing windows and the clipboard need, interned once per connection.
struct X11Atoms {
    xcb_atom_t clipboard = XCB_NONE;
    xcb_atom_t targets = XCB_NONE;
    xcb_atom_t timestamp = XCB_NONE;
    xcb_atom_t text = XCB_NONE;
    xcb_atom_t utf8String = XCB_NONE;
    xcb_atom_t textPlainUtf8 = XCB_NONE;  // "text/plain;charset=utf-8"
    xcb_atom_t incr = XCB_NONE;
    xcb_atom_t netSupported = XCB_NONE;
    xcb_atom_t netSupportingWmCheck = XCB_NONE;
    xcb_atom_t netClientListStacking = XCB_NONE;
    xcb_atom_t netActiveWindow = XCB_NONE;
    xcb_atom_t netWmName = XCB_NONE;
    xcb_atom_t netWmPid = XCB_NONE;
    // Properties of our own hidden window: where a converted selection arrives, and the one
    // that is touched to learn the server's time.
    xcb_atom_t selectionData = XCB_NONE;
    xcb_atom_t timeProbe = XCB_NONE;
};

// One client connection to an X display with an unmapped window of its own that hears its
// property changes (for selection transfers and server timestamps). The connection serves
// the one thread that owns this object.
class X11Connection {
public:
    // Connects to the display; an empty name means the session's display ($DISPLAY).
    explicit X11Connection(const std::string& display);
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    // False when the connection could not be made or has broken since.
    bool isUsable() const;
    xcb_connection_t* get() const { return m_connection; }
    xcb_window_t root() const { return m_root; }
    xcb_window_t window() const { return m_window; }
    const X11Atoms& atoms() const { return m_atoms; }
    // The longest request the server takes, in bytes.
    std::size_t maxRequestBytes() const;

    // The next event, waiting until the deadline; empty when the deadline passed first or the
    // connection broke.
    XcbPtr<xcb_generic_event_t> waitForEvent(std::chrono::steady_clock::time_point deadline);

    // Has the server tell this connection when the window is destroyed (StructureNotify). The
    // request is checked: xcb_request_check on the cookie fails when there was no such window.
    xcb_void_cookie_t watchDestruction(xcb_window_t window);
    // The watched windows destroyed since the last call, after a round trip: every destruction
    // the server has made so far is among them, whichever reader took its event. Other events
    // that have arrived meanwhile are dropped.
    std::vector<xcb_window_t> takeDestroyedWindows();

    // A current server timestamp (selection requests must not use CurrentTime). Events that
    // arrive meanwhile go to onOtherEvent. Empty when the server did not answer by the deadline.
    std::optional<xcb_timestamp_t> serverTime(std::chrono::steady_clock::time_point deadline,
                                              const std::function<void(xcb_generic_event_t*)>& onOtherEvent = {});

    // Waits until the server has handled every request sent so far; false when it broke.
    bool sync();

private:
    void note(const xcb_generic_event_t& event);

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
    xcb_window_t m_window = XCB_NONE;
    X11Atoms m_atoms;
    std::vector<xcb_window_t> m_destroyed;
};

// The value of a window property: its type, format (8, 16 or 32) and raw bytes; empty when
// the window has no such property or is gone.
struct X11Property {
    xcb_atom_t type = XCB_NONE;
    std::uint8_t format = 0;
    std::string bytes;
};
std::optional<X11Property> TakePropertyReply(xcb_connection_t* connection, xcb_get_property_cookie_t cookie);

// Latin-1 (the encoding of STRING properties) as UTF-8.
std::string Latin1ToUtf8(const std::string& latin1);

}  // namespace karovi
