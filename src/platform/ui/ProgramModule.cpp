#include "platform/ui/ProgramModule.h"

#include <QHash>
#include <QPluginLoader>
#include <QPointer>

namespace karovi {

QObject* LoadProgramModule(const QString& name)
{
    // A module that failed to load is not tried again: the reason has been logged once.
    static QHash<QString, QPointer<QObject>> loaded;
    if (auto it = loaded.constFind(name); it != loaded.constEnd())
        return it->data();
    QPluginLoader loader(name);
    QObject* instance = loader.instance();
    if (instance == nullptr)
        qWarning("The module %s cannot be loaded: %s", qPrintable(name), qPrintable(loader.errorString()));
    loaded.insert(name, instance);
    return instance;
}

}  // namespace karovi
