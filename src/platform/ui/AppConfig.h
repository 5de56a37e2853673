#pragma once

#include <QString>

namespace karovi {

// Where the program keeps its files, and the values of karovi.ini.
//
// The data directory is the program's directory when it is writable, else the per-user
// application data directory. karovi.ini lives there; a missing file or key means the default.
class AppConfig {
public:
    // Reads karovi.ini from dataDir (created when missing).
    explicit AppConfig(const QString& dataDir);

    // The data directory the program uses when none is given.
    static QString defaultDataDir();

    QString dataDir() const { return m_dataDir; }
    QString iniPath() const;
    QString databasePath() const;  // <data dir>/kvrzh.dll

    // A value of karovi.ini ("group/key"), or the fallback when the file lacks it.
    QString value(const QString& key, const QString& fallback = {}) const;

    QString databasePassword() const;  // database/password
    QString siteAddress() const;       // site/address: the maker's site; empty means no version check
    QString advertPage(int which) const;  // site/advert1, site/advert2: empty shows nothing
    QString calculatorCommand() const;    // tools/calculator: a program and its arguments, no shell

private:
    QString m_dataDir;
};

}  // namespace karovi
