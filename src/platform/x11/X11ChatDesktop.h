#pragma once

#include "platform/x11/ChatDesktop.h"
#include "platform/x11/X11ClipboardOwner.h"
#include "platform/x11/X11Connection.h"

#include <chrono>
#include <initializer_list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace karovi {

// The chat windows of an X11 desktop, reached through a connection of our own (xcb reports a
// failed request as a value, so a window that closes in the middle of a send is no crash).
//
// Top-level windows come in the window manager's stacking order (_NET_CLIENT_LIST_STACKING);
// without a window manager they are the root's mapped children. A window's class is the class
// part of WM_CLASS, its title _NET_WM_NAME or else WM_NAME, its process _NET_WM_PID. X11 has
// no HTML documents: the document title of a window of class "Internet Explorer_Server" (the
// browser view of a chat window) is that window's own title, which is where a browser view on
// X11 shows the title of its page.
//
// Every top-level window listed is watched for its destruction on this connection and keeps
// the serial it was first listed under for as long as it exists. Destructions are read before
// each listing and each look at a window: a destroyed window is gone for good, and a later
// window that gets its id is listed under a new serial.
//
// A paste is typed only into a window that has the keyboard focus: the window is identified
// again (id, serial, class and process), brought to the front, and gets Ctrl+V through XTest
// only once it or one of its children holds the focus; it counts as pasted only when some
// program has fetched the text from the clipboard after the Ctrl+V. The clipboard's previous
// text is given back afterwards unless another program has taken the clipboard meanwhile.
class X11ChatDesktop final : public ChatDesktop {
public:
    static constexpr std::chrono::milliseconds kClipboardReadLimit{500};
    static constexpr std::chrono::milliseconds kFocusLimit{1000};
    static constexpr std::chrono::milliseconds kFetchLimit{2000};

    // Connects to the display; an empty name means the session's display ($DISPLAY).
    // unavailableReason() says whether that worked.
    explicit X11ChatDesktop(const std::string& display);

    std::string unavailableReason() const override;
    std::vector<DesktopWindow> topLevelWindows() override;
    bool isOpen(const DesktopWindowId& window) override;
    PasteOutcome pasteText(const DesktopWindowId& window, const std::string& text) override;
    bool pressEnter(const DesktopWindowId& window) override;

private:
    std::vector<DesktopWindow> readWindows(const std::vector<xcb_window_t>& ids, int depth);
    // Reads the destructions of watched windows, forgets their serials and names them.
    std::vector<xcb_window_t> forgetDestroyedWindows();
    std::optional<std::vector<xcb_window_t>> clientListStacking();
    std::vector<xcb_window_t> mappedRootChildren();
    bool windowManagerRuns();
    bool supportsActiveWindowRequest();

    PasteOutcome pasteOwnedText(const DesktopWindowId& window);
    bool activate(xcb_window_t window);
    bool waitForFocus(const DesktopWindowId& window);
    bool hasFocus(xcb_window_t window);
    std::optional<std::vector<xcb_keycode_t>> keycodes(std::initializer_list<std::uint32_t> keysyms);
    bool typeChord(xcb_window_t window, const std::vector<xcb_keycode_t>& keys);
    void releaseHeldModifiers();

    std::optional<std::string> readClipboardText();

    std::string m_display;
    X11Connection m_connection;
    X11ClipboardOwner m_clipboard;
    bool m_hasXTest = false;
    // The listed windows that still exist, each with its serial.
    std::unordered_map<xcb_window_t, std::uint64_t> m_serials;
    std::uint64_t m_lastSerial = 0;
};

}  // namespace karovi
