#pragma once

#include <string>
#include <vector>

#include "broadcast/ChatClientProfile.h"
#include "broadcast/ChatWindowKind.h"
#include "broadcast/SendTargets.h"
#include "platform/x11/ChatDesktop.h"

namespace karovi {

// A top-level window of the chat client's class as one discovery saw it.
struct SeenChatWindow {
    DesktopWindowId id;
    std::string title;
    ChatWindowKind kind = ChatWindowKind::GroupChat;
    bool qualifies = false;  // a chat window (not an excluded title) of a kind that receives sends
};

// What one look at the desktop found.
struct DiscoveryResult {
    std::vector<SeenChatWindow> windows;  // topmost first
    std::vector<DesktopWindowId> gone;    // targets asked about whose windows have closed
    std::string unavailableReason;        // non-empty: the desktop could not be looked at
};

// A top-level window of the client's class whose title is not one of the excluded ones.
bool IsChatClientWindow(const DesktopWindow& window, const ChatClientProfile& profile);

// The kind of a chat-client window, decided by its first children:
//  - a browser host first: a temporary chat when the browser view below it shows the
//    temporary-chat page, else a group chat (also when no view or page title is found);
//  - a window of the client's class first: the message box;
//  - exactly one child: the main window;
//  - anything but an edit field first, or no child at all: a friend chat;
//  - an edit field first: the message manager when the fourth child is a browser host, else
//    the profile window.
ChatWindowKind ClassifyChatWindow(const DesktopWindow& window, const ChatClientProfile& profile);

// The browser view at or below `host`, reached by first children only, at most
// profile.browserViewDepth levels down; nullptr when there is none.
const DesktopWindow* FindBrowserView(const DesktopWindow& host, const ChatClientProfile& profile);

// Looks at the desktop (on the thread that owns it): every window of the client's class,
// classified, and which of `targets` have closed. An unavailable desktop gives only its reason,
// so nothing is pruned on its account.
DiscoveryResult DiscoverChatWindows(ChatDesktop& desktop, const std::vector<DesktopWindowId>& targets,
                                    const ChatClientProfile& profile);

// Brings the target list up to date: qualifying windows not listed yet are appended in the
// order found, closed ones are removed, the others keep their place and show their current
// title and kind (a target stays one even when its kind has changed since).
void ApplyDiscovery(SendTargets& targets, const DiscoveryResult& result);

}  // namespace karovi
