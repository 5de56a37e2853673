#include "shell/ui/AppState.h"

namespace karovi {

AppState::AppState(QObject* parent) : QObject(parent) {}

void AppState::setMirror(const SettingsMirror& mirror)
{
    if (mirror == mirror_)
        return;
    mirror_ = mirror;
    emit mirrorChanged();
}

void AppState::setStartPeriod(const std::string& period)
{
    if (period == startPeriod_)
        return;
    startPeriod_ = period;
    emit startPeriodChanged();
}

void AppState::setFavourites(const Favourites& favourites)
{
    favourites_ = favourites;
    emit favouritesChanged();
}

void AppState::clearFavourites() { setFavourites(Favourites{}); }

void AppState::setVoiceOn(bool on)
{
    if (on == voiceOn_)
        return;
    voiceOn_ = on;
    emit voiceOnChanged(on);
}

}  // namespace karovi
