#pragma once

#include <QString>

namespace karovi {

// The folder the program keeps its files in this run (karovi.ini, kvrzh.dll, the calculator
// page, the update download), and what the user is told about it.
struct DataFolder {
    QString path;
    QString notice;  // said once, at the start that set the folder up; "" when nothing is new
    QString error;   // the folder could not be set up: why (the start ends)
};

// The program's own folder when it is writable. Otherwise the per-user folder, which on its
// first use (it holds neither kvrzh.dll nor karovi.ini yet) starts from copies of those files
// beside the program, when they are there; the originals stay where they are. Copies are made
// whole or not at all.
DataFolder PrepareDataFolder(const QString& programDir, bool programDirWritable, const QString& userDir);

// The same for this program: its own folder and the per-user application data folder.
DataFolder PrepareDataFolder();

}  // namespace karovi
