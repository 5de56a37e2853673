#pragma once

#include <QString>
#include <QUrl>
#include <QtPlugin>
#include <functional>

class QWebEngineView;
class QWidget;

namespace karovi {

// Shows a page's script alert (the page's title, the alert's text) in place of the engine's box.
using PageAlertHandler = std::function<void(const QString& title, const QString& text)>;

// A browser box: one object, seen as the widget a window lays out and as the engine's view.
struct BrowserView {
    QWidget* widget = nullptr;
    QWebEngineView* engineView = nullptr;
    QString problem;  // without a box: why, in words for the user
};

// The browser engine (Qt WebEngine) lives in the module karovi_browser (ProgramModule.h): the
// program starts without it and without the graphics context it needs, which come with the
// first browser box.
class BrowserModule {
public:
    virtual ~BrowserModule() = default;
    // A new view, child of `parent`, loading `address`; with onAlert, the page's alerts go to it.
    virtual BrowserView createView(QWidget* parent, const QUrl& address, const PageAlertHandler& onAlert) = 0;
};

// A browser box from the module, which the first call loads. Without the module there is no
// box: both pointers are null and `problem` says why.
BrowserView CreateBrowserView(QWidget* parent, const QUrl& address, const PageAlertHandler& onAlert = {});

}  // namespace karovi

#define KAROVI_BROWSER_MODULE_IID "karovi.BrowserModule/1"
Q_DECLARE_INTERFACE(karovi::BrowserModule, KAROVI_BROWSER_MODULE_IID)
