// A module that cannot load: it needs a library the loader does not find.
#include <QObject>
#include <QtPlugin>

extern "C" int KaroviAbsentLibraryValue();

namespace {

[[maybe_unused]] const int g_value = KaroviAbsentLibraryValue();

}  // namespace

class UnloadableModule final : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "karovi.UnloadableModule/1")
};

#include "UnloadableModule.moc"
