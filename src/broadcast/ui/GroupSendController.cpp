/*
 * Runs the group send from the UI thread. Target discovery and sends are queued on one serial
 * background task with copied inputs, and their results are applied back on the UI thread.
 * m_refreshWaiting and m_testSendWaiting keep at most one refresh and one test send pending;
 * automatic sends have no such guard. A send's report is logged, closed windows leave the target
 * list, and the finish signals go out. The settings window is made here on demand and made anew
 * once it is no longer visible.
 */
#include "broadcast/ui/GroupSendController.h"

#include <QLoggingCategory>

#include "broadcast/DrawNoticeLine.h"
#include "common/Lottery.h"
#include "broadcast/ui/GroupSendWindow.h"
#include "platform/ui/BoxText.h"
#include "platform/ui/ShowToolWindow.h"
#include "shell/ui/AppState.h"

Q_LOGGING_CATEGORY(lcGroupSend, "karovi.groupsend")

namespace karovi {
namespace {

// Indexed by the SendStep value, so the names must stay in the enum's order.
const char* StepName(SendStep step)
{
    static constexpr const char* kNames[kSendStepCount] = {"三星", "二星", "定位", "开奖号码", "广告词"};
    return kNames[static_cast<int>(step)];
}

const char* OutcomeText(PasteOutcome outcome)
{
    switch (outcome) {
    case PasteOutcome::Pasted: return "Enter was not pressed";
    case PasteOutcome::WindowGone: return "the window has closed";
    case PasteOutcome::NoFocus: return "the window did not take the focus";
    case PasteOutcome::NotFetched: return "the window did not take the text";
    case PasteOutcome::ClipboardFailed: return "the clipboard could not be set";
    }
    // Reached only for a value outside the enum's listed cases.
    return "";
}

}  // namespace

GroupSendController::GroupSendController(const FavouritesBoxes& favourites, AppState& state, RecordDatabase& db,
                                         ChatDesktopFactory makeDesktop, ChatClientProfile profile,
                                         QObject* parent)
    : QObject(parent),
      m_favourites(favourites),
      m_state(state),
      m_db(db),
      m_profile(std::move(profile)),
      m_desktop(std::move(makeDesktop))
{
}

// The window has no Qt parent, so the controller deletes it; once the window has deleted itself,
// the QPointer is null and this does nothing.
GroupSendController::~GroupSendController() { delete m_window; }

void GroupSendController::removeTarget(const DesktopWindowId& id)
{
    if (RemoveSendTarget(m_targets, id))
        emit targetsChanged();
}

void GroupSendController::refreshTargets()
{
    // A request made while one is pending does nothing; the pending look covers it.
    if (m_refreshWaiting)
        return;
    m_refreshWaiting = true;
    m_sendThread.run(
        [desktop = &m_desktop, ids = TargetIds(m_targets), profile = m_profile](const std::atomic<bool>&) {
            return DiscoverChatWindows(desktop->get(), ids, profile);
        },
        [this](const DiscoveryResult& result) {
            // Runs back on the UI thread, so m_targets and the waiting flag are only touched
            // there.
            m_refreshWaiting = false;
            ApplyDiscovery(m_targets, result);
            emit targetsChanged();
            emit targetsRefreshed(QString::fromStdString(result.unavailableReason));
        });
}

SendJob GroupSendController::makeSendJob() const
{
    const DrawListModel& draws = m_state.drawList();
    SendTexts texts{
        CanonicalBoxText(m_favourites.of(FavouritesGroup::ThreeStar)),
        CanonicalBoxText(m_favourites.of(FavouritesGroup::TwoStar)),
        CanonicalBoxText(m_favourites.of(FavouritesGroup::Position)),
        DrawNoticeLine(kLotteryNames[static_cast<std::size_t>(m_state.lotteryChoice())], draws.period(0), draws.digits(0)),
    };
    return MakeSendJob(m_settings, std::move(texts), TargetIds(m_targets));
}

void GroupSendController::onAllPlansRefreshed()
{
    // Automatic sends skip the test-send guard, so several can queue one after another.
    if (IsFlagSet(m_settings.autoGroupSend))
        queueSend(false);
}

void GroupSendController::testSend()
{
    if (m_testSendWaiting)
        return;
    m_testSendWaiting = true;
    queueSend(true);
}

void GroupSendController::queueSend(bool test)
{
    // makeSendJob runs here, on the UI thread, so the job holds the texts, options and targets as
    // they are when it is queued.
    m_sendThread.run([desktop = &m_desktop, job = makeSendJob()](
                         const std::atomic<bool>& stop) { return SendFavourites(job, desktop->get(), stop); },
                     [this, test](const SendReport& report) { sendDone(test, report); });
}

void GroupSendController::sendDone(bool test, const SendReport& report)
{
    if (!report.unavailableReason.empty())
        qCWarning(lcGroupSend) << "group send not made:" << QString::fromStdString(report.unavailableReason);
    for (const FailedPost& failed : report.failures)
        qCWarning(lcGroupSend).nospace() << "group send: " << StepName(failed.step) << " to window "
                                         << Qt::hex << failed.target.window << " failed: "
                                         << OutcomeText(failed.paste);
    // A window that has closed is gone for good, whatever window later gets its id: it leaves the
    // list now rather than at the next look at the desktop.
    bool removed = false;
    for (const FailedPost& failed : report.failures)
        if (failed.paste == PasteOutcome::WindowGone)
            removed = RemoveSendTarget(m_targets, failed.target) || removed;
    if (removed)
        emit targetsChanged();
    // Cleared before the signals, so a handler may start another test send at once.
    if (test)
        m_testSendWaiting = false;
    emit sendFinished(report.sent);
    if (test)
        emit testSendFinished();
}

GroupSendWindow* GroupSendController::window() const { return m_window; }

void GroupSendController::showWindow()
{
    // A closed window deletes itself at the next turn of the event loop: it is not reused.
    if (m_window && !m_window->isVisible())
        m_window = nullptr;
    if (!m_window)
        m_window = new GroupSendWindow(*this, m_db);
    ShowToolWindow(m_window.data(), GroupSendWindow::kPlace);
}

}  // namespace karovi
