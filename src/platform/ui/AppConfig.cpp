#include "platform/ui/AppConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#ifndef KAROVI_DEFAULT_DB_PASSWORD
#define KAROVI_DEFAULT_DB_PASSWORD "kvr"
#endif

namespace karovi {

AppConfig::AppConfig(const QString& dataDir) : m_dataDir(dataDir)
{
    QDir().mkpath(m_dataDir);
}

QString AppConfig::defaultDataDir()
{
    const QString programDir = QCoreApplication::applicationDirPath();
    QFileInfo info(programDir);
    if (info.isDir() && info.isWritable())
        return programDir;
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

QString AppConfig::iniPath() const { return QDir(m_dataDir).filePath(QStringLiteral("karovi.ini")); }

QString AppConfig::databasePath() const { return QDir(m_dataDir).filePath(QStringLiteral("kvrzh.dll")); }

QString AppConfig::value(const QString& key, const QString& fallback) const
{
    QSettings ini(iniPath(), QSettings::IniFormat);
    return ini.value(key, fallback).toString();
}

QString AppConfig::databasePassword() const
{
    return value(QStringLiteral("database/password"), QStringLiteral(KAROVI_DEFAULT_DB_PASSWORD));
}

QString AppConfig::siteAddress() const { return value(QStringLiteral("site/address")); }

QString AppConfig::advertPage(int which) const
{
    return value(which == 0 ? QStringLiteral("site/advert1") : QStringLiteral("site/advert2"));
}

QString AppConfig::calculatorCommand() const
{
    return value(QStringLiteral("tools/calculator"), QStringLiteral("gnome-calculator"));
}

}  // namespace karovi
