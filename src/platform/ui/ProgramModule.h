#pragma once

#include <QObject>
#include <QString>

namespace karovi {

// The program keeps what only a few windows need (the browser engine, the sound output) in
// modules of its own, Qt plugins beside the program file, loaded on first use so that the
// program starts without them.
//
// The plugin object of the module `name` (the file name without "lib" or ".so"), looked for in
// QCoreApplication::libraryPaths(), which hold the program's folder; loaded once and kept for
// the run. nullptr, with a warning on the log, when it cannot be loaded. UI thread only.
QObject* LoadProgramModule(const QString& name);

// The same, as the interface the module offers.
template <class Interface>
Interface* LoadProgramModule(const QString& name)
{
    return qobject_cast<Interface*>(LoadProgramModule(name));
}

}  // namespace karovi
