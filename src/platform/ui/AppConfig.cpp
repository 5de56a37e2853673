/*
 * Works out paths under the data directory and reads values from karovi.ini there. Each lookup
 * opens the file again through QSettings in INI format, so a value changed in the file is seen by
 * the next call. A source address is read from the key made by appending the page key to
 * ini::kSourcesGroup.
 */
#include "platform/ui/AppConfig.h"
#include "platform/ui/QtText.h"

#include <QDir>
#include <QSettings>

#include <string>

namespace karovi {
AppConfig::AppConfig(const QString& dataDir) : m_dataDir(dataDir)
{
    QDir().mkpath(m_dataDir);
}

QString AppConfig::iniPath() const { return QDir(m_dataDir).filePath(QStringLiteral("karovi.ini")); }

QString AppConfig::databasePath() const { return QDir(m_dataDir).filePath(QStringLiteral("kvrzh.dll")); }

QString AppConfig::valueOf(std::string_view key, const QString& fallback) const
{
    QSettings ini(iniPath(), QSettings::IniFormat);
    return ini.value(ToQString(key), fallback).toString();
}

QString AppConfig::value(const IniSetting& setting) const { return valueOf(setting.key, ToQString(setting.fallback)); }

QString AppConfig::value(const IniSetting& setting, const QString& fallback) const
{
    return valueOf(setting.key, fallback);
}

QString AppConfig::sourceAddress(std::string_view pageKey) const
{
    // An unset source reads as an empty string, because its fallback is a default-constructed
    // QString.
    return valueOf(std::string(ini::kSourcesGroup).append(pageKey), {});
}

}  // namespace karovi
