#pragma once

#include <QObject>

#include "draws/DrawSources.h"

namespace karovi {

class AppConfig;
class AppState;
class DrawAnnouncer;
class DrawListPanel;
class DrawUpdater;

// The draw acquisition inside the main window: the updates that fill the draw list (started at
// start-up, by the timer 时钟_更新, by 手动更新 and by a lottery choice) and the spoken digits of
// a new draw. Lives as long as the main window.
class DrawController final : public QObject {
    Q_OBJECT
public:
    // `panel`: the draw list column, whose 手动更新 and lottery combo wait while an update runs;
    // `addresses`: the result pages' base addresses (addressesFrom).
    DrawController(AppState& state, DrawListPanel& panel, SourceAddresses addresses, QObject* parent = nullptr);

    // The first update, as soon as the event loop runs.
    void start();
    // Speaks row 0's digits when 语音 is on, as for a fetched draw (a draw added by hand).
    void announceNewestDraw();

    DrawUpdater& updater() const { return *m_updater; }
    DrawAnnouncer& announcer() const { return *m_announcer; }

    // The base address of every result page, from karovi.ini.
    static SourceAddresses addressesFrom(const AppConfig& config);

private:
    AppState& m_state;
    DrawAnnouncer* m_announcer;
    DrawUpdater* m_updater;
};

}  // namespace karovi
