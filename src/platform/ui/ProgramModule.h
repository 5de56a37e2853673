#pragma once

#include <QObject>
#include <QString>

namespace karovi {

// The program keeps what only a few windows need (the browser engine, the sound output) in
// modules of its own, Qt plugins that the program file carries and loads on first use, so that
// it starts without them. On first use a module is written to a folder of the user's cache named
// after the modules this program carries (~/.cache/karovi/modules-<digest>) and loaded from
// there, after its bytes were checked: a module of another build, beside the program or in the
// cache, is never loaded.

// What loading a module gave: its plugin object, or why there is none, in words for the user
// (what it needs and the package that gives it, the system's own text in parentheses).
struct ModuleLoad {
    QObject* instance = nullptr;
    QString problem;
};

// The carried module `name` ("karovi_browser"); loaded once and kept for the run, a failure
// reported once on the log. UI thread only.
ModuleLoad LoadProgramModule(const QString& name);

// The same, as the interface the module offers.
template <class Interface>
struct LoadedModule {
    Interface* module = nullptr;
    QString problem;
};
template <class Interface>
LoadedModule<Interface> LoadProgramModule(const QString& name)
{
    const ModuleLoad load = LoadProgramModule(name);
    auto* module = qobject_cast<Interface*>(load.instance);
    if (module == nullptr && load.problem.isEmpty())
        return {nullptr, QStringLiteral("%1 不是本程序的模块。").arg(name)};
    return {module, load.problem};
}

// Makes the program carry the file `path` as the module `name` in place of its own, before the
// module is first loaded (tests: a module that cannot load).
void CarryModuleFile(const QString& name, const QString& path);

}  // namespace karovi
