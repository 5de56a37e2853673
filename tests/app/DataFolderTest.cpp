/*
 * Tests how PrepareDataFolder picks where the program's data lives. A writable program folder is
 * used as it is; a read-only one sends the data to a per-user folder, seeded once with copies of
 * kvrzh.dll and karovi.ini. A copy cut short leaves the per-user folder empty and makes
 * Application::start fail with the error shown. The fixture marks the database and the ini so that
 * copies can be told apart from fresh files, and snapshots their bytes for comparison.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "app/Application.h"
#include "app/DataFolder.h"
#include "app/InitialDatabase.h"
#include "common/IniSettings.h"
#include "platform/database/RecordDatabase.h"
#include "support/FileSizeLimit.h"
#include "support/ui/ScriptedDialogs.h"

namespace karovi {
namespace {

// An unreadable or missing file gives an empty array, so comparing it with a snapshot fails
// instead of throwing.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A program folder holding the user's own kvrzh.dll (its 进行 mark changed) and karovi.ini,
// and an unused per-user folder.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WriteInitialDatabase(programFile("kvrzh.dll")));
        RecordDatabase db;
        // Record 1's 进行 field gets a mark that a freshly written database lacks, so a copy can be
        // told from a new one.
        ASSERT_TRUE(db.open(programFile("kvrzh.dll").toStdString(), std::string(ini::kDatabasePassword.fallback)));
        ASSERT_TRUE(db.withRecord(1, [](RecordCursor& c) { return c.WriteField("进行", "我的标记"); }));
        db.Close();
        QSettings(programFile("karovi.ini"), QSettings::IniFormat)
            .setValue(QStringLiteral("site/address"), QStringLiteral("http://127.0.0.1:9"));
        // The snapshots are taken once the database is closed, because the later checks compare
        // the files' bytes on disk.
        m_databaseBefore = Bytes(programFile("kvrzh.dll"));
        m_iniBefore = Bytes(programFile("karovi.ini"));
    }

    QString programFile(const char* name) const { return m_program.filePath(QString::fromUtf8(name)); }
    // The per-user folder is a subfolder that is not created here, so a test can check that it
    // never comes into being.
    QString userDir() const { return m_user.filePath(QStringLiteral("karovi")); }
    QString userFile(const char* name) const { return QDir(userDir()).filePath(QString::fromUtf8(name)); }

    QTemporaryDir m_program;
    QTemporaryDir m_user;
    QByteArray m_databaseBefore;
    QByteArray m_iniBefore;
    test::ScriptedDialogs m_dialogs;
};

TEST_F(DataFolderTest, WritableProgramFolderIsTheDataFolder)
{
    // The second argument reports whether the program folder can be written; here it can, so
    // nothing is copied and nothing is said.
    const DataFolder folder = PrepareDataFolder(m_program.path(), true, userDir());
    EXPECT_EQ(folder.path, m_program.path());
    EXPECT_TRUE(folder.notice.isEmpty());
    EXPECT_TRUE(folder.error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(userDir()));
}

TEST_F(DataFolderTest, ReadOnlyProgramFolderStartsTheUserFolderFromItsFilesAndSaysSoOnce)
{
    const DataFolder folder = PrepareDataFolder(m_program.path(), false, userDir());
    EXPECT_EQ(folder.path, userDir());
    EXPECT_TRUE(folder.error.isEmpty());
    EXPECT_EQ(folder.notice,
              QStringLiteral("程序文件夹“%1”不能写入，程序的数据（设置数据库和 karovi.ini）从现在起保存在“%2”。\n"
                             "已从程序文件夹复制 kvrzh.dll、karovi.ini，原来的文件保持不变。")
                  .arg(m_program.path(), userDir()));
    // Copied, not moved.
    EXPECT_EQ(Bytes(userFile("kvrzh.dll")), m_databaseBefore);
    EXPECT_EQ(Bytes(userFile("karovi.ini")), m_iniBefore);
    EXPECT_EQ(Bytes(programFile("kvrzh.dll")), m_databaseBefore);
    EXPECT_EQ(Bytes(programFile("karovi.ini")), m_iniBefore);

    // The program starts on the user's settings and says where its data now lives.
    {
        // The Application lives only inside this block, so it is destroyed before the folder is
        // prepared again.
        Application program(folder);
        ASSERT_TRUE(program.start());
        // ScriptedDialogs records each dialog as its title and text joined by "|".
        EXPECT_EQ(m_dialogs.shown, QStringList{QStringLiteral("数据文件夹|") + folder.notice});
        EXPECT_EQ(program.database().withRecord(1, [](RecordCursor& c) { return c.ReadText("进行"); }), "我的标记");
        EXPECT_EQ(program.config().siteAddress(), QStringLiteral("http://127.0.0.1:9"));
    }

    // The next start finds the folder in use: nothing is copied over it and nothing is said.
    QFile::remove(programFile("karovi.ini"));
    const DataFolder again = PrepareDataFolder(m_program.path(), false, userDir());
    EXPECT_EQ(again.path, userDir());
    EXPECT_TRUE(again.notice.isEmpty());
    EXPECT_EQ(Bytes(userFile("karovi.ini")), m_iniBefore);
}

TEST_F(DataFolderTest, ReadOnlyProgramFolderWithoutFilesStartsAFreshDatabase)
{
    QFile::remove(programFile("kvrzh.dll"));
    QFile::remove(programFile("karovi.ini"));
    // With nothing to copy, the notice still names the new folder but carries no sentence about
    // copying.
    const DataFolder folder = PrepareDataFolder(m_program.path(), false, userDir());
    EXPECT_FALSE(folder.notice.isEmpty());
    EXPECT_FALSE(folder.notice.contains(QStringLiteral("复制")));
    Application program(folder);
    ASSERT_TRUE(program.start());
    // The start writes a new database, byte for byte the initial image, into the user folder.
    EXPECT_EQ(Bytes(userFile("kvrzh.dll")), InitialDatabaseImage());
    // A third preparation finds the folder in use and says nothing.
    EXPECT_TRUE(PrepareDataFolder(m_program.path(), false, userDir()).notice.isEmpty());
}

TEST_F(DataFolderTest, CopyCutShortLeavesNoCopyAndEndsTheStart)
{
    DataFolder folder;
    {
        // The size limit lasts only for this scope, so later steps write freely.
        test::FileSizeLimit nearlyFull(64 * 1024);  // the database does not fit: a short write
        folder = PrepareDataFolder(m_program.path(), false, userDir());
    }
    EXPECT_TRUE(folder.error.startsWith(QStringLiteral("程序文件夹“%1”不能写入，无法把其中的“kvrzh.dll”复制到“%2”（File too large）")
                                            .arg(m_program.path(), userDir())))
        << folder.error.toStdString();
    // Hidden files are listed too, so no partial copy or temporary file may remain.
    EXPECT_EQ(QDir(userDir()).entryList(QDir::Files | QDir::Hidden), QStringList());

    Application program(folder);
    EXPECT_FALSE(program.start());
    // The start shows the preparation's error followed by a line saying the program will exit, and
    // returns false.
    EXPECT_EQ(m_dialogs.shown, QStringList{QStringLiteral("数据文件夹|") + folder.error + QStringLiteral("\n\n程序将退出。")});
    EXPECT_EQ(Bytes(programFile("kvrzh.dll")), m_databaseBefore);

    // With room, the next start copies both files.
    const DataFolder next = PrepareDataFolder(m_program.path(), false, userDir());
    EXPECT_TRUE(next.error.isEmpty());
    EXPECT_EQ(Bytes(userFile("kvrzh.dll")), m_databaseBefore);
    EXPECT_EQ(Bytes(userFile("karovi.ini")), m_iniBefore);
}

}  // namespace
}  // namespace karovi
