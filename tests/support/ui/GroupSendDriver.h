#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QSignalSpy>

#include "broadcast/ui/GroupSendController.h"
#include "broadcast/ui/GroupSendWindow.h"

namespace karovi::test {

inline constexpr int kSendWait = 5000;  // ms; the in-memory desktop answers at once

// For fixtures that drive a group send: its 群发设置 window's controls by name, and waiting for
// its sends.
class GroupSendDriver {
protected:
    void drive(GroupSendController& groupSend) { m_driven = &groupSend; }

    template <class T>
    T* find(const char* name)
    {
        GroupSendWindow* w = m_driven->window();
        return w ? w->findChild<T*>(QString::fromUtf8(name)) : nullptr;
    }
    QCheckBox* box(const char* name) { return find<QCheckBox>(name); }

    // Waits for the send under way (and any queued before it) to end.
    void waitForSend(int sends = 1)
    {
        QSignalSpy finished(m_driven, &GroupSendController::sendFinished);
        while (finished.count() < sends)
            ASSERT_TRUE(finished.wait(kSendWait));
    }

private:
    GroupSendController* m_driven = nullptr;
};

}  // namespace karovi::test
