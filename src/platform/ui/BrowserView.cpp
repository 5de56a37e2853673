#include "platform/ui/BrowserView.h"

#include <atomic>

#include "platform/ui/ProgramModule.h"

namespace karovi {
namespace {

// The engine is started after the application object on purpose, so that a program that shows
// no page never makes a graphics context. Qt says so on loading it; those notes are expected.
constexpr const char* kLateStartNotes[] = {
    "Qt WebEngine seems to be initialized from a plugin",
    "QtWebEngineQuick::initialize() called with QCoreApplication object already created",
    "Attribute Qt::AA_ShareOpenGLContexts must be set before QCoreApplication is created",
};

// The log's handler while the module loads (other threads may log meanwhile).
std::atomic<QtMessageHandler> g_log{nullptr};

void DropLateStartNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg)
        for (const char* note : kLateStartNotes)
            if (message.startsWith(QLatin1String(note)))
                return;
    if (QtMessageHandler log = g_log.load())
        log(type, context, message);
}

LoadedModule<BrowserModule> LoadBrowserModule()
{
    g_log = qInstallMessageHandler(DropLateStartNotes);
    auto loaded = LoadProgramModule<BrowserModule>(QStringLiteral("karovi_browser"));
    qInstallMessageHandler(g_log.exchange(nullptr));
    return loaded;
}

}  // namespace

BrowserView CreateBrowserView(QWidget* parent, const QUrl& address, const PageAlertHandler& onAlert)
{
    static const LoadedModule<BrowserModule> loaded = LoadBrowserModule();
    if (loaded.module == nullptr)
        return {.problem = loaded.problem};
    return loaded.module->createView(parent, address, onAlert);
}

}  // namespace karovi
