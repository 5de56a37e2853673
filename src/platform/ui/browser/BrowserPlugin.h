#pragma once

#include <QObject>

#include "platform/ui/BrowserView.h"

namespace karovi {

// The module karovi_browser: browser boxes on Qt WebEngine. Loading it starts the engine.
class BrowserPlugin final : public QObject, public BrowserModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KAROVI_BROWSER_MODULE_IID)
    Q_INTERFACES(karovi::BrowserModule)

public:
    BrowserPlugin();

    BrowserView createView(QWidget* parent, const QUrl& address, const PageAlertHandler& onAlert) override;
};

}  // namespace karovi
