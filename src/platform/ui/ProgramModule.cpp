#include "platform/ui/ProgramModule.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QPluginLoader>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <iterator>

// Resources of a static library are registered by hand.
static void InitCarriedModules()
{
    Q_INIT_RESOURCE(karovi_browser);
    Q_INIT_RESOURCE(karovi_sound);
}

namespace karovi {
namespace {

// The modules the program file carries, as resources :/data/modules/<name>.so, and what each
// needs of the system.
struct CarriedModule {
    const char* name;
    const char* title;     // the module in the user's words
    const char* needs;     // the Qt libraries it links
    const char* packages;  // the Debian packages that give them
};
constexpr CarriedModule kCarriedModules[] = {
    {"karovi_browser", "浏览器模块", "Qt WebEngine", "libqt6webenginewidgets6 和 libqt6webenginequick6"},
    {"karovi_sound", "声音模块", "Qt Multimedia", "libqt6multimedia6"},
};

// Files tests carry in place of a module.
QHash<QString, QString>& CarriedFiles()
{
    static QHash<QString, QString> files;
    return files;
}

QByteArray CarriedBytes(const QString& name)
{
    InitCarriedModules();
    const QString replaced = CarriedFiles().value(name);
    QFile file(replaced.isEmpty() ? QStringLiteral(":/data/modules/%1.so").arg(name) : replaced);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The folder of the user's cache that holds this program's modules: named after a digest of
// all of them, so that programs of other builds never share it.
QString ModuleFolder()
{
    static const QString folder = [] {
        QCryptographicHash digest(QCryptographicHash::Sha256);
        for (const CarriedModule& module : kCarriedModules) {
            const QString name = QString::fromLatin1(module.name);
            digest.addData(name.toUtf8());
            digest.addData(QByteArrayView("\0", 1));
            digest.addData(CarriedBytes(name));
        }
        const QString root = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        return QDir(root).filePath(QStringLiteral("modules-") + QString::fromLatin1(digest.result().toHex().left(16)));
    }();
    return folder;
}

// Folders that earlier builds left in the cache; a program of such a build that still runs
// writes its own again when it needs it.
void RemoveOtherBuildsFolders(const QString& folder)
{
    QDir root(QFileInfo(folder).path());
    const QString own = QFileInfo(folder).fileName();
    for (const QString& other : root.entryList({QStringLiteral("modules-*")}, QDir::Dirs | QDir::NoDotAndDotDot))
        if (other != own)
            QDir(root.filePath(other)).removeRecursively();
}

// The module's file in the cache, written (whole, by a rename) unless it holds the carried
// bytes already. Empty, with the reason in `problem`, when it cannot be written.
QString ModuleFile(const CarriedModule& module, QString& problem)
{
    const QString name = QString::fromLatin1(module.name);
    const QByteArray bytes = CarriedBytes(name);
    if (bytes.isEmpty()) {
        problem = QStringLiteral("程序文件中没有%1。").arg(QString::fromUtf8(module.title));
        return {};
    }
    const QString folder = ModuleFolder();
    const QString path = QDir(folder).filePath(name + QStringLiteral(".so"));
    QFile present(path);
    if (present.open(QIODevice::ReadOnly) && present.size() == bytes.size() && present.readAll() == bytes)
        return path;

    const bool newFolder = !QFileInfo::exists(folder);
    if (!QDir().mkpath(folder)) {
        problem = QStringLiteral("无法创建文件夹“%1”，%2无法写出。").arg(folder, QString::fromUtf8(module.title));
        return {};
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        problem =
            QStringLiteral("无法把%1写入“%2”（%3）。").arg(QString::fromUtf8(module.title), path, file.errorString());
        return {};
    }
    if (newFolder)
        RemoveOtherBuildsFolders(folder);
    return path;
}

ModuleLoad Load(const CarriedModule& module)
{
    ModuleLoad load;
    const QString path = ModuleFile(module, load.problem);
    if (path.isEmpty())
        return load;
    QPluginLoader loader(path);
    load.instance = loader.instance();
    if (load.instance == nullptr)
        load.problem = QStringLiteral("%1需要 %2，但它无法加载。请安装软件包 %3。\n（%4）")
                           .arg(QString::fromUtf8(module.title), QString::fromUtf8(module.needs),
                                QString::fromUtf8(module.packages), loader.errorString());
    return load;
}

}  // namespace

ModuleLoad LoadProgramModule(const QString& name)
{
    // A module that failed to load is not tried again: the reason has been logged once.
    struct Kept {
        QPointer<QObject> instance;
        QString problem;
    };
    static QHash<QString, Kept> loaded;
    if (auto it = loaded.constFind(name); it != loaded.constEnd())
        return {it->instance.data(), it->problem};
    ModuleLoad load;
    const auto* module = std::find_if(std::begin(kCarriedModules), std::end(kCarriedModules),
                                      [&name](const CarriedModule& m) { return name == QLatin1String(m.name); });
    if (module == std::end(kCarriedModules))
        load.problem = QStringLiteral("程序没有名为 %1 的模块。").arg(name);
    else
        load = Load(*module);
    if (load.instance == nullptr)
        qWarning("The module %s cannot be loaded: %s", qPrintable(name), qPrintable(load.problem));
    loaded.insert(name, {load.instance, load.problem});
    return load;
}

void CarryModuleFile(const QString& name, const QString& path) { CarriedFiles().insert(name, path); }

}  // namespace karovi
