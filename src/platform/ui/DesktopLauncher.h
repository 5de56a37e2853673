#pragma once

#include <QString>
#include <QStringList>

class QUrl;

namespace karovi {

// Starting other programs and opening web addresses in the desktop's browser, behind one
// interface, so that tests record what would start instead of starting it.
class DesktopLauncher {
public:
    virtual ~DesktopLauncher() = default;

    // Starts `program` with `arguments` on its own, without waiting for it; false when it could
    // not be started (not found on PATH, not executable).
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
    // Opens `address` in the desktop's browser; false when the desktop could not.
    virtual bool openAddress(const QUrl& address) = 0;

    // The program's launcher; the desktop's own unless a test installed another.
    static DesktopLauncher& instance();
    // Installs a replacement launcher (not owned); nullptr restores the desktop's own.
    static void install(DesktopLauncher* launcher);
};

// The real one: programs through QProcess, addresses through the desktop's URL handler.
class SystemLauncher final : public DesktopLauncher {
public:
    bool startProgram(const QString& program, const QStringList& arguments) override;
    bool openAddress(const QUrl& address) override;
};

}  // namespace karovi
