#pragma once

#include <QObject>
#include <QPointer>

#include "broadcast/ChatClientProfile.h"
#include "broadcast/ChatDiscovery.h"
#include "broadcast/GroupSendSettings.h"
#include "broadcast/SendDesktop.h"
#include "broadcast/SendFavourites.h"
#include "broadcast/SendTargets.h"
#include "platform/ui/BackgroundTask.h"
#include "shell/ui/PlanPages.h"

namespace karovi {

class AppState;
class GroupSendWindow;
class RecordDatabase;

// The group send of the program: its options and target list (owned here, on the UI thread),
// the thread that talks to the chat desktop, and the 群发设置 window. A send or a look at the
// desktop is queued on that thread with a copy of what it needs and returns at once; they run
// there one at a time in the order asked for, and their results come back to the UI thread.
class GroupSendController final : public QObject {
    Q_OBJECT

public:
    // `favourites`: the boxes whose texts the send posts (as the user may have edited them).
    GroupSendController(const FavouritesBoxes& favourites, AppState& state, RecordDatabase& db,
                        ChatDesktopFactory makeDesktop, ChatClientProfile profile = {},
                        QObject* parent = nullptr);
    ~GroupSendController() override;

    const GroupSendSettings& settings() const { return m_settings; }
    void setSettings(const GroupSendSettings& settings) { m_settings = settings; }

    const SendTargets& targets() const { return m_targets; }
    // Drops one target; it comes back at the next look if it still qualifies.
    void removeTarget(const DesktopWindowId& id);
    // Looks at the desktop again: new chats are added, closed ones removed (targetsRefreshed).
    // A request made while one waits is merged into it.
    void refreshTargets();

    // The end of a full plan refresh: posts when AutoGroupSend is 1.
    void onAllPlansRefreshed();
    // 测试群发: posts with the current options behind any send under way (testSendFinished).
    void testSend();
    bool testSendWaiting() const { return m_testSendWaiting; }

    // A send of the current texts, options and targets as a job for the send thread.
    SendJob makeSendJob() const;

    // Opens the 群发设置 window, or brings the open one to the front.
    void showWindow();
    GroupSendWindow* window() const;

signals:
    // A look at the desktop has come back; `unavailableReason` says why it could not be made.
    void targetsRefreshed(const QString& unavailableReason);
    // The target list changed (a look at the desktop or a removal).
    void targetsChanged();
    // A send has run, with the number of posts that went through.
    void sendFinished(int sent);
    void testSendFinished();

private:
    void queueSend(bool test);
    void sendDone(bool test, const SendReport& report);

    FavouritesBoxes m_favourites;
    AppState& m_state;
    RecordDatabase& m_db;
    ChatClientProfile m_profile;
    GroupSendSettings m_settings;
    SendTargets m_targets;
    bool m_refreshWaiting = false;
    bool m_testSendWaiting = false;
    QPointer<GroupSendWindow> m_window;
    SendDesktop m_desktop;  // used on the send thread only
    // Last: it goes first, and its work, which uses the desktop, ends before anything above goes.
    BackgroundTask m_sendThread{BackgroundTask::Mode::Serial};
};

}  // namespace karovi
