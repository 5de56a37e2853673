#include "broadcast/ChatDiscovery.h"

#include <algorithm>

namespace karovi {
namespace {

const std::string& ClassOf(const DesktopWindow& window) { return window.id.windowClass; }

bool Contains(const std::vector<DesktopWindowId>& ids, const DesktopWindowId& id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

bool IsChatClientWindow(const DesktopWindow& window, const ChatClientProfile& profile)
{
    if (ClassOf(window) != profile.windowClass)
        return false;
    const auto& excluded = profile.excludedTitles;
    return std::find(excluded.begin(), excluded.end(), window.title) == excluded.end();
}

const DesktopWindow* FindBrowserView(const DesktopWindow& host, const ChatClientProfile& profile)
{
    const DesktopWindow* window = &host;
    for (int depth = 0;; ++depth) {
        if (ClassOf(*window) == profile.browserViewClass)
            return window;
        if (depth == profile.browserViewDepth || window->children.empty())
            return nullptr;
        window = &window->children.front();
    }
}

ChatWindowKind ClassifyChatWindow(const DesktopWindow& window, const ChatClientProfile& profile)
{
    const auto& children = window.children;
    if (children.empty())
        return ChatWindowKind::FriendChat;
    const DesktopWindow& first = children.front();
    if (ClassOf(first) == profile.browserHostClass) {
        const DesktopWindow* view = FindBrowserView(first, profile);
        const bool temporary = view && view->documentTitle == profile.temporaryChatPageTitle;
        return temporary ? ChatWindowKind::TemporaryChat : ChatWindowKind::GroupChat;
    }
    if (ClassOf(first) == profile.messageBoxChildClass)
        return ChatWindowKind::MessageBox;
    if (children.size() == 1)
        return ChatWindowKind::MainWindow;
    if (ClassOf(first) != profile.editChildClass)
        return ChatWindowKind::FriendChat;
    const bool fourthIsHost = children.size() >= 4 && ClassOf(children[3]) == profile.browserHostClass;
    return fourthIsHost ? ChatWindowKind::MessageManager : ChatWindowKind::MyProfile;
}

DiscoveryResult DiscoverChatWindows(ChatDesktop& desktop, const std::vector<DesktopWindowId>& targets,
                                    const ChatClientProfile& profile)
{
    DiscoveryResult result;
    result.unavailableReason = desktop.unavailableReason();
    if (!result.unavailableReason.empty())
        return result;
    for (const DesktopWindow& window : desktop.topLevelWindows()) {
        if (ClassOf(window) != profile.windowClass)
            continue;
        // The kind is worked out for every window, listed or not: a listed one shows its
        // current kind.
        const ChatWindowKind kind = ClassifyChatWindow(window, profile);
        const bool qualifies = IsChatClientWindow(window, profile) && IsSendTargetKind(kind);
        result.windows.push_back({window.id, window.title, kind, qualifies});
    }
    for (const DesktopWindowId& target : targets)
        if (!desktop.isOpen(target))
            result.gone.push_back(target);
    return result;
}

void ApplyDiscovery(SendTargets& targets, const DiscoveryResult& result)
{
    for (const SeenChatWindow& seen : result.windows) {
        auto listed = std::find_if(targets.begin(), targets.end(),
                                   [&seen](const SendTarget& target) { return target.id == seen.id; });
        if (listed != targets.end()) {
            listed->title = seen.title;
            listed->kind = seen.kind;
        } else if (seen.qualifies) {
            targets.push_back({seen.id, seen.title, seen.kind});
        }
    }
    std::erase_if(targets, [&result](const SendTarget& target) { return Contains(result.gone, target.id); });
}

}  // namespace karovi
