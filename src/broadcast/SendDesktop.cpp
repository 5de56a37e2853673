/*
 * Hands the send thread its chat desktop, made by the factory on first use. If there is no
 * factory, or it returns null, an unavailable desktop carrying kNoChatDesktopReason is kept
 * instead, and the factory is not called again.
 */
#include "broadcast/SendDesktop.h"

#include "platform/x11/OpenChatDesktop.h"

namespace karovi {

ChatDesktop& SendDesktop::get()
{
    if (!m_desktop && m_make)
        m_desktop = m_make();
    if (!m_desktop)
        m_desktop = MakeUnavailableChatDesktop(kNoChatDesktopReason);
    return *m_desktop;
}

}  // namespace karovi
