#pragma once

#include <QByteArray>
#include <QString>

namespace karovi {

class AppConfig;
class RecordDatabase;

// The settings database file the program carries, byte for byte.
QByteArray InitialDatabaseImage();

// Writes the carried database to path unless something is already there. Written whole or not
// at all: after a failure nothing is left at path, and `why` (when given) says what went wrong.
bool WriteInitialDatabase(const QString& path, QString* why = nullptr);

// The program's settings database: written from the carried image when the data directory has
// none, then opened with the password of karovi.ini and checked to be this program's. Returns
// "" when it is open; otherwise what to tell the user (which file and why), with no database
// open and an existing file left exactly as it was.
QString OpenSettingsDatabase(RecordDatabase& db, const AppConfig& config);

}  // namespace karovi
