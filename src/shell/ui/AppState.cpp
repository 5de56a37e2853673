#include "shell/ui/AppState.h"

namespace karovi {

AppState::AppState(QObject* parent) : QObject(parent) {}

void AppState::setMirror(const SettingsMirror& mirror)
{
    if (mirror == m_mirror)
        return;
    m_mirror = mirror;
    emit mirrorChanged();
}

void AppState::setStartPeriod(const std::string& period)
{
    if (period == m_startPeriod)
        return;
    m_startPeriod = period;
    emit startPeriodChanged();
}

void AppState::setFavourites(const Favourites& favourites)
{
    m_favourites = favourites;
    emit favouritesChanged();
}

void AppState::clearFavourites() { setFavourites(Favourites{}); }

void AppState::setVoiceOn(bool on)
{
    if (on == m_voiceOn)
        return;
    m_voiceOn = on;
    emit voiceOnChanged(on);
}

}  // namespace karovi
