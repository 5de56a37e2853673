#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/x11/ChatDesktop.h"

namespace karovi {

// Makes the chat desktop the group send posts to, on the thread that will use it.
using ChatDesktopFactory = std::function<std::unique_ptr<ChatDesktop>()>;

// Why group send cannot run when the factory made no desktop.
inline constexpr const char* kNoChatDesktopReason = "群发需要 X11 桌面：无法打开桌面。";

// The chat desktop of the group send's thread: made by the factory when first asked for, and
// only ever used on that thread. A factory that makes none leaves a desktop that lists nothing
// and says why group send cannot run.
class SendDesktop {
public:
    explicit SendDesktop(ChatDesktopFactory make) : m_make(std::move(make)) {}

    ChatDesktop& get();

private:
    ChatDesktopFactory m_make;
    std::unique_ptr<ChatDesktop> m_desktop;
};

}  // namespace karovi
