#include "platform/ui/browser/BrowserPlugin.h"

#include <QOpenGLContext>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

namespace karovi {
namespace {

// A page whose script alerts go to the handler instead of the engine's own box.
class AlertingPage final : public QWebEnginePage {
public:
    AlertingPage(PageAlertHandler onAlert, QObject* parent) : QWebEnginePage(parent), m_onAlert(std::move(onAlert)) {}

protected:
    void javaScriptAlert(const QUrl&, const QString& text) override { m_onAlert(title(), text); }

private:
    PageAlertHandler m_onAlert;
};

}  // namespace

BrowserPlugin::BrowserPlugin()
{
    // The engine draws through OpenGL contexts that share with one global context. The program
    // does not ask Qt for that context at start (it would cost every start a graphics driver),
    // so it is made here, with the first browser box.
    if (QOpenGLContext::globalShareContext() == nullptr)
        QtWebEngineQuick::initialize();
}

BrowserView BrowserPlugin::createView(QWidget* parent, const QUrl& address, const PageAlertHandler& onAlert)
{
    auto* view = new QWebEngineView(parent);
    if (onAlert)
        view->setPage(new AlertingPage(onAlert, view));
    view->load(address);
    return {view, view, {}};
}

}  // namespace karovi
