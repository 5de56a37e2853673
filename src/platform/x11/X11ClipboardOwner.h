#pragma once

#include "platform/x11/X11Connection.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace karovi {

// Holds a text on the X11 CLIPBOARD and hands it to every program that asks, on a thread and
// connection of its own: an X11 clipboard is served by its owner for as long as it owns it,
// also between two group sends and after the last one.
//
// The text is offered as UTF8_STRING, TEXT and "text/plain;charset=utf-8" (TARGETS and
// TIMESTAMP answer what the protocol asks of every owner).
class X11ClipboardOwner {
public:
    explicit X11ClipboardOwner(const std::string& display);
    // Stops serving; the server then forgets the ownership with our window.
    ~X11ClipboardOwner();
    X11ClipboardOwner(const X11ClipboardOwner&) = delete;
    X11ClipboardOwner& operator=(const X11ClipboardOwner&) = delete;

    bool isUsable() const;
    // The window through which we own the clipboard.
    xcb_window_t window() const { return m_connection.window(); }

    // Takes the clipboard with this text; true once the server confirms that we own it.
    bool offer(std::string text);
    // Serves this text instead, but only while we still own the clipboard: when another
    // program took it meanwhile, its content stays.
    void restore(std::string text);
    // Gives the clipboard up, if we still own it.
    void release();
    // The text we serve; empty when we do not own the clipboard.
    std::optional<std::string> ownedText();

    // How many times a program has fetched the text so far.
    std::uint64_t fetchCount();
    // Waits until the text has been fetched more than `count` times; false after the timeout.
    bool waitForFetch(std::uint64_t count, std::chrono::milliseconds timeout);

private:
    template <typename Result>
    Result call(std::function<Result()> task);
    void run();
    void handleEvent(xcb_generic_event_t* event);
    void answer(const xcb_selection_request_event_t& request);
    bool takeOwnership(std::string text);
    bool stillOwner();

    X11Connection m_connection;
    int m_wakeFd = -1;

    // Touched only by the serving thread.
    std::string m_text;
    bool m_owning = false;
    xcb_timestamp_t m_ownedSince = XCB_CURRENT_TIME;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_tasks;
    std::uint64_t m_fetches = 0;
    bool m_stop = false;
    std::thread m_thread;
};

}  // namespace karovi
