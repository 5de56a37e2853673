#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/x11/ChatDesktop.h"

namespace karovi::test {

// A chat desktop held in memory: a tree of windows and a log of what was pasted and pressed
// where. Copies share one desktop, so a test keeps one copy and hands another to the group-send
// worker; every call is safe from any thread.
//
// The log reads "<title>: <text>" for a paste the window took, "<title>: <text> (<outcome>)" for
// one it did not and "<title>: Enter" for Enter, where <title> is the window's title when the
// call came ("#<id>" once it has closed).
class InMemoryChatDesktop final : public ChatDesktop {
public:
    InMemoryChatDesktop();

    // The top-level windows, topmost first.
    void setWindows(std::vector<DesktopWindow> windows);
    void addWindow(DesktopWindow window);
    // The window closes: it leaves the tree and is no longer open.
    void closeWindow(const DesktopWindowId& id);
    // Every paste into the window ends with `outcome` from now on (Pasted undoes it).
    void failPastes(const DesktopWindowId& id, PasteOutcome outcome);
    // The desktop cannot be used; an empty reason makes it usable again.
    void setUnavailable(std::string reason);

    // Makes the next paste wait until resume(); waitUntilHeld() returns once it waits.
    void holdNextPaste();
    void waitUntilHeld();
    void resume();

    std::vector<std::string> log() const;
    void clearLog();

    // ChatDesktop
    std::string unavailableReason() const override;
    std::vector<DesktopWindow> topLevelWindows() override;
    bool isOpen(const DesktopWindowId& window) override;
    PasteOutcome pasteText(const DesktopWindowId& window, const std::string& text) override;
    bool pressEnter(const DesktopWindowId& window) override;

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

// Test windows: a top-level window of the chat client's class (or another class) with children.
DesktopWindowId WindowId(std::uint64_t window, std::string windowClass = "TXGuiFoundation", std::int64_t process = 4242);
DesktopWindow Window(std::uint64_t window, std::string title, std::vector<DesktopWindow> children = {},
                     std::string windowClass = "TXGuiFoundation");
DesktopWindow Child(std::string windowClass, std::vector<DesktopWindow> children = {}, std::string documentTitle = {});

}  // namespace karovi::test
