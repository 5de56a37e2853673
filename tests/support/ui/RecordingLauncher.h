#pragma once

#include <QStringList>
#include <QUrl>

#include "platform/ui/DesktopLauncher.h"

namespace karovi::test {

// A launcher for GUI tests: nothing starts and nothing opens. Every program is recorded with its
// arguments as one text in `started`, and starts when `startable` names it; every address is
// recorded in `opened`, and opens when `opens` says so.
class RecordingLauncher final : public DesktopLauncher {
public:
    RecordingLauncher() { DesktopLauncher::install(this); }
    ~RecordingLauncher() override { DesktopLauncher::install(nullptr); }

    bool startProgram(const QString& program, const QStringList& arguments) override
    {
        started << (QStringList{program} + arguments).join(QLatin1Char(' '));
        return startable.contains(program);
    }
    bool openAddress(const QUrl& address) override
    {
        opened << address.toString();
        return opens;
    }

    QStringList startable;
    bool opens = true;
    QStringList started;
    QStringList opened;
};

}  // namespace karovi::test
