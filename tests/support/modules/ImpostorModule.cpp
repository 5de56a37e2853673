// A module of another build: it offers the browser module's interface under the same name, and
// leaves the file "impostor-loaded" in the current folder as soon as it is loaded at all.
#include <QObject>
#include <fstream>

#include "platform/ui/BrowserView.h"

namespace {

[[maybe_unused]] const bool g_marked = [] {
    std::ofstream("impostor-loaded") << "loaded\n";
    return true;
}();

}  // namespace

class ImpostorModule final : public QObject, public karovi::BrowserModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KAROVI_BROWSER_MODULE_IID)
    Q_INTERFACES(karovi::BrowserModule)

public:
    karovi::BrowserView createView(QWidget*, const QUrl&, const karovi::PageAlertHandler&) override { return {}; }
};

#include "ImpostorModule.moc"
