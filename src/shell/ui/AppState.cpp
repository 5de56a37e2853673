/*
 * Stores the shared UI state; lottery, favourites and voice changes emit signals, mirror and start
 * period change silently.
 */
#include "shell/ui/AppState.h"

#include "common/Lottery.h"

namespace karovi {

AppState::AppState(QObject* parent) : QObject(parent) {}

// A repeated or out-of-range index emits nothing.
void AppState::setLotteryChoice(int lottery)
{
    if (lottery == m_lotteryChoice || lottery < 0 || lottery >= kLotteryCount)
        return;
    m_lotteryChoice = lottery;
    emit lotteryChoiceChanged(lottery);
}

void AppState::setMirror(const SettingsMirror& mirror) { m_mirror = mirror; }

void AppState::setStartPeriod(const std::string& period) { m_startPeriod = period; }

void AppState::setFavourites(const Favourites& favourites)
{
    // Emits even when the texts are unchanged.
    m_favourites = favourites;
    emit favouritesChanged();
}

void AppState::setVoiceOn(bool on)
{
    if (on == m_voiceOn)
        return;
    m_voiceOn = on;
    emit voiceOnChanged(on);
}

}  // namespace karovi
