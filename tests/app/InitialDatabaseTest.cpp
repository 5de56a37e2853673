/*
 * Checks the database the program writes on its first start. WriteInitialDatabase copies
 * InitialDatabaseImage to a path only when no file is there. The written file opens with
 * AppConfig's path and password, and it holds a formula library, per-play settings and form
 * defaults. AppConfig takes the password from its ini file.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <set>

#include "app/InitialDatabase.h"
#include "common/PlayTable.h"
#include "platform/database/RecordDatabase.h"
#include "platform/ui/AppConfig.h"

namespace karovi {
namespace {

TEST(InitialDatabase, WrittenOnceWhenMissingAndNeverOverAnExistingFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kvrzh.dll"));
    ASSERT_TRUE(WriteInitialDatabase(path));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), InitialDatabaseImage());
    written.close();

    // Replace the file with junk, then write again. The call still reports success but leaves the
    // existing file untouched, so a database already on disk is never replaced.
    ASSERT_TRUE(written.open(QIODevice::WriteOnly | QIODevice::Truncate));
    written.write("not a database");
    written.close();
    ASSERT_TRUE(WriteInitialDatabase(path));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("not a database"));
}

TEST(InitialDatabase, HoldsTheLibraryThePlaySettingsAndTheFormDefaults)
{
    QTemporaryDir dir;
    AppConfig config(dir.path());
    ASSERT_TRUE(WriteInitialDatabase(config.databasePath()));
    RecordDatabase db;
    ASSERT_TRUE(db.open(config.databasePath().toStdString(), config.databasePassword().toStdString()));

    std::set<std::string> formulas;
    const int records = db.recordCount();
    // Records run from 1 to recordCount. No record's 公式 may be empty, and together they must give
    // at least 10000 distinct texts.
    for (int rec = 1; rec <= records; ++rec)
        formulas.insert(db.withRecord(rec, [](RecordCursor& c) { return c.ReadText("公式"); }));
    EXPECT_GE(formulas.size(), 10000u);
    EXPECT_EQ(formulas.count(""), 0u);

    for (const Play& play : PlayTable()) {
        // Each play's settings sit in the record whose number is the play's number.
        db.withRecord(play.number, [&](RecordCursor& c) {
            EXPECT_EQ(c.ReadNumber("期数"), 2);
            EXPECT_EQ(c.ReadNumber("码数"), play.defaultCodeIndex);
            EXPECT_FALSE(c.ReadText("应用的公式").empty());
        });
    }
    db.withRecord(1, [](RecordCursor& c) {
        EXPECT_EQ(c.ReadText("进行"), "进行中...");
        EXPECT_EQ(c.ReadText("中"), "中了√");
        EXPECT_EQ(c.ReadText("挂"), "挂了×");
        EXPECT_EQ(c.ReadText("公式数"), "500");
        EXPECT_EQ(c.ReadText("群发数量"), "5");
        EXPECT_EQ(c.ReadText("参数"), "个位");
    });
    EXPECT_EQ(db.withRecord(11, [](RecordCursor& c) { return c.ReadText("参数"); }), "五星");
}

TEST(InitialDatabase, PasswordComesFromTheIniFile)
{
    QTemporaryDir dir;
    AppConfig config(dir.path());
    EXPECT_EQ(config.databasePassword(), QStringLiteral("kvr"));
    {
        QSettings ini(config.iniPath(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("database/password"), QStringLiteral("xyz"));
    }
    EXPECT_EQ(config.databasePassword(), QStringLiteral("xyz"));
}

}  // namespace
}  // namespace karovi
