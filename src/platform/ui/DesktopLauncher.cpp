#include "platform/ui/DesktopLauncher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace karovi {
namespace {

DesktopLauncher* g_installed = nullptr;

}  // namespace

DesktopLauncher& DesktopLauncher::instance()
{
    static SystemLauncher real;
    return g_installed ? *g_installed : real;
}

void DesktopLauncher::install(DesktopLauncher* launcher) { g_installed = launcher; }

bool SystemLauncher::startProgram(const QString& program, const QStringList& arguments)
{
    // A process of its own that outlives this one; no thread of ours waits for it.
    return QProcess::startDetached(program, arguments);
}

bool SystemLauncher::openAddress(const QUrl& address) { return QDesktopServices::openUrl(address); }

}  // namespace karovi
