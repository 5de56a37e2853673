#include "draws/ui/DrawController.h"

#include <QTimer>
#include <QWidget>
#include <utility>

#include "draws/ui/DrawAnnouncer.h"
#include "draws/ui/DrawUpdater.h"
#include "platform/ui/AppConfig.h"
#include "platform/ui/Dialogs.h"
#include "shell/ui/AppState.h"
#include "shell/ui/DrawListPanel.h"

namespace karovi {

SourceAddresses DrawController::addressesFrom(const AppConfig& config)
{
    SourceAddresses addresses;
    for (const DrawSourceInfo& info : AllSources())
        addresses.of(info.source) = config.sourceAddress(info.settingKey).trimmed().toStdString();
    return addresses;
}

DrawController::DrawController(AppState& state, DrawListPanel& panel, SourceAddresses addresses, QObject* parent)
    : QObject(parent), m_state(state)
{
    setObjectName(QStringLiteral("开奖更新"));
    m_announcer = new DrawAnnouncer(this);

    DrawUpdater::Controls controls;
    controls.setRunning = [&panel](bool running) { panel.setUpdateRunning(running); };
    m_updater = new DrawUpdater(state, std::move(controls), std::move(addresses), *m_announcer, this);

    // Said after the handler of the new draw has returned, not in the middle of the update.
    const auto sayWhy = [this](const QString& why) {
        Dialogs::instance().notice(qobject_cast<QWidget*>(QObject::parent()), QStringLiteral("语音"),
                                   QStringLiteral("无法播报开奖号码：%1").arg(why), Dialogs::Icon::Warning);
    };
    connect(m_announcer, &DrawAnnouncer::cannotSpeak, this, sayWhy, Qt::QueuedConnection);
}

void DrawController::announceNewestDraw()
{
    if (m_state.voiceOn())
        m_announcer->announce(m_state.drawList().digits(0));
}

void DrawController::start()
{
    // Once the event loop turns, that is after the main window has been shown.
    QTimer::singleShot(0, m_updater, &DrawUpdater::startUpdate);
}

}  // namespace karovi
