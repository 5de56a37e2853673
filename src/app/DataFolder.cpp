#include "app/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include <utility>

#include "app/WholeFile.h"
#include "platform/ui/AppConfig.h"

namespace karovi {
namespace {

// Copies a file whole or not at all; `why` says what went wrong.
bool CopyWhole(const QString& from, const QString& to, QString* why)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        *why = source.errorString();
        return false;
    }
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError) {
        *why = source.errorString();
        return false;
    }
    return WriteWholeFile(to, bytes, why);
}

}  // namespace

DataFolder PrepareDataFolder(const QString& programDir, bool programDirWritable, const QString& userDir)
{
    if (programDirWritable)
        return {programDir, {}, {}};

    DataFolder folder{userDir, {}, {}};
    const AppConfig beside(programDir);
    const AppConfig user(userDir);
    const std::pair<QString, QString> files[] = {{beside.databasePath(), user.databasePath()},
                                                 {beside.iniPath(), user.iniPath()}};
    for (const auto& [from, to] : files)
        if (QFileInfo::exists(to))
            return folder;  // in use already

    // First use: the user's files beside the program come along, all of them or none.
    QStringList copied;  // the copies made so far
    for (const auto& [from, to] : files) {
        if (!QFileInfo(from).isFile())
            continue;
        QString why;
        if (!CopyWhole(from, to, &why)) {
            for (const QString& made : std::as_const(copied))
                QFile::remove(made);
            folder.error = QStringLiteral("程序文件夹“%1”不能写入，无法把其中的“%2”复制到“%3”（%4）。")
                               .arg(QDir::toNativeSeparators(programDir), QFileInfo(from).fileName(),
                                    QDir::toNativeSeparators(userDir), why);
            return folder;
        }
        copied << to;
    }

    folder.notice = QStringLiteral("程序文件夹“%1”不能写入，程序的数据（设置数据库和 karovi.ini）从现在起保存在“%2”。")
                        .arg(QDir::toNativeSeparators(programDir), QDir::toNativeSeparators(userDir));
    if (!copied.isEmpty()) {
        QStringList names;
        for (const QString& made : std::as_const(copied))
            names << QFileInfo(made).fileName();
        folder.notice += QStringLiteral("\n已从程序文件夹复制 %1，原来的文件保持不变。").arg(names.join(QStringLiteral("、")));
    }
    return folder;
}

DataFolder PrepareDataFolder()
{
    const QString programDir = QCoreApplication::applicationDirPath();
    const QFileInfo info(programDir);
    return PrepareDataFolder(programDir, info.isDir() && info.isWritable(),
                             QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
}

}  // namespace karovi
