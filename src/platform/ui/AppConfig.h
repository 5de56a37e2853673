#pragma once

#include <QString>
#include <string_view>

#include "common/IniSettings.h"

namespace karovi {

// Where the program keeps its files, and the values of karovi.ini (common/IniSettings.h).
//
// The data directory is chosen at start (app/DataFolder.h). karovi.ini lives there; a missing
// file or key means the default.
class AppConfig {
public:
    // Reads karovi.ini from dataDir (created when missing).
    explicit AppConfig(const QString& dataDir);

    QString dataDir() const { return m_dataDir; }
    QString iniPath() const;
    QString databasePath() const;  // <data dir>/kvrzh.dll

    // A value of karovi.ini, or its default when the file lacks it.
    QString value(const IniSetting& setting) const;
    // The same with a default worked out from other values.
    QString value(const IniSetting& setting, const QString& fallback) const;
    // The base address of a result page ("sources/<page key>"); empty when not set.
    QString sourceAddress(std::string_view pageKey) const;

    QString databasePassword() const { return value(ini::kDatabasePassword); }
    QString siteAddress() const { return value(ini::kSiteAddress); }

private:
    QString valueOf(std::string_view key, const QString& fallback) const;

    QString m_dataDir;
};

}  // namespace karovi
