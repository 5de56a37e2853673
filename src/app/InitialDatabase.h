#pragma once

#include <QByteArray>
#include <QString>

namespace karovi {

class AppConfig;
class RecordDatabase;

// The settings database file the program carries, byte for byte.
QByteArray InitialDatabaseImage();

// Writes the carried database to path unless a file is already there.
bool WriteInitialDatabase(const QString& path);

// The program's settings database: written from the carried image when the data directory
// has none, then opened with the password of karovi.ini.
bool OpenSettingsDatabase(RecordDatabase& db, const AppConfig& config);

}  // namespace karovi
