#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <sqlcipher/sqlite3.h>
#include <chrono>
#include <functional>
#include <thread>

#include "app/Application.h"
#include "app/InitialDatabase.h"
#include "common/IniSettings.h"
#include "platform/database/RecordDatabase.h"
#include "support/FileSizeLimit.h"
#include "support/ui/ScriptedDialogs.h"

namespace karovi {
namespace {

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class StartUpTest : public ::testing::Test {
protected:
    QString databasePath() const { return m_dir.filePath(QStringLiteral("kvrzh.dll")); }
    // Starts the program on the data directory; true when it came up.
    bool start(const QString& dataDir)
    {
        m_dialogs.shown.clear();
        m_program = std::make_unique<Application>(dataDir);
        return m_program->start();
    }

    QTemporaryDir m_dir;
    test::ScriptedDialogs m_dialogs;
    std::unique_ptr<Application> m_program;
};

TEST_F(StartUpTest, ShortWriteOfTheInitialDatabaseLeavesNoFileAndTheNextStartWithRoomWorks)
{
    const qsizetype image = InitialDatabaseImage().size();
    ASSERT_GT(image, 256 * 1024);
    {
        test::FileSizeLimit nearlyFull(64 * 1024);
        EXPECT_FALSE(start(m_dir.path()));
    }
    ASSERT_EQ(m_dialogs.shown.size(), 1);
    const QString& box = m_dialogs.shown.front();
    EXPECT_TRUE(box.startsWith(QStringLiteral("设置数据库|设置数据库“%1”不存在，也无法创建（").arg(databasePath())))
        << box.toStdString();
    EXPECT_TRUE(box.contains(QStringLiteral("（File too large）"))) << box.toStdString();
    EXPECT_TRUE(box.endsWith(QStringLiteral("程序将退出。")));
    EXPECT_FALSE(m_program->database().isOpen());
    // Neither the database nor a temporary file of it is left.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    EXPECT_TRUE(start(m_dir.path()));
    EXPECT_TRUE(m_dialogs.shown.isEmpty());
    EXPECT_TRUE(m_program->database().isOpen());
    EXPECT_EQ(Bytes(databasePath()), InitialDatabaseImage());
}

TEST_F(StartUpTest, DatabaseThatDoesNotOpenIsNamedWithItsReasonAndLeftAsItWas)
{
    const QByteArray image = InitialDatabaseImage();
    QByteArray damaged = image;
    damaged.replace(image.size() / 2, 64, QByteArray(64, 'X'));
    const auto file = [](QByteArray bytes) {
        return [bytes](const QString& path, const QString&) { WriteBytes(path, bytes); };
    };
    const auto sqlite = [](bool withKey, const char* sql) {
        return [withKey, sql](const QString& path, const QString&) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
            const std::string_view password = ini::kDatabasePassword.fallback;
            if (withKey)
                sqlite3_key(db, password.data(), static_cast<int>(password.size()));
            EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        };
    };
    const struct {
        const char* name;
        std::function<void(const QString& path, const QString& ini)> make;
        const char* reason;
    } cases[] = {
        {"wrong password",
         [&image](const QString& path, const QString& ini) {
             WriteBytes(path, image);
             QSettings(ini, QSettings::IniFormat).setValue(QStringLiteral("database/password"), QStringLiteral("xyz"));
         },
         "密码不对（karovi.ini 中的 database/password），或者文件不是本程序的设置数据库。"},
        {"not a database", file(QByteArray(8192, '\x5a')), "密码不对"},
        {"another program's", sqlite(true, "CREATE TABLE notes (x TEXT)"), "文件不是本程序的设置数据库（没有记录表）。"},
        {"missing fields", sqlite(true, "CREATE TABLE records (rec INTEGER PRIMARY KEY, \"期数\" INTEGER)"),
         "文件不是本程序的设置数据库（缺少字段“码数”）。"},
        {"plain SQLite", sqlite(false, "CREATE TABLE records (rec INTEGER PRIMARY KEY)"),
         "这是一个没有加密的 SQLite 数据库，不是本程序的设置数据库。"},
        {"damaged", file(damaged), "文件已损坏"},
        {"empty", file({}), "文件是空的（0 字节），已损坏。"},
        {"truncated inside a page", file(image.left(image.size() - 300)), "文件已损坏"},
        {"truncated at a page", file(image.left(image.size() / 2048 * 1024)), "文件已损坏"},
        {"a folder", [](const QString& path, const QString&) { ASSERT_TRUE(QDir().mkdir(path)); },
         "这是一个文件夹，不是设置数据库文件。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kvrzh.dll"));
        c.make(path, dir.filePath(QStringLiteral("karovi.ini")));
        const QByteArray before = Bytes(path);

        EXPECT_FALSE(start(dir.path()));
        ASSERT_EQ(m_dialogs.shown.size(), 1);
        const QString& box = m_dialogs.shown.front();
        EXPECT_TRUE(box.startsWith(QStringLiteral("设置数据库|无法打开设置数据库“%1”：\n%2").arg(path, QString::fromUtf8(c.reason))))
            << box.toStdString();
        EXPECT_TRUE(box.endsWith(QStringLiteral("\n文件保持原样。\n\n程序将退出。"))) << box.toStdString();
        EXPECT_FALSE(m_program->database().isOpen());
        EXPECT_EQ(Bytes(path), before);
        m_program.reset();
    }
}

// Another connection that writes the settings database and keeps its transaction open, as
// another program saving into the file does, until it commits or is destroyed (rolled back).
class HeldWrite {
public:
    explicit HeldWrite(const QString& path)
    {
        EXPECT_EQ(sqlite3_open(path.toUtf8().constData(), &m_db), SQLITE_OK);
        const std::string_view password = ini::kDatabasePassword.fallback;
        sqlite3_key(m_db, password.data(), static_cast<int>(password.size()));
        EXPECT_EQ(sqlite3_exec(m_db, "BEGIN EXCLUSIVE; UPDATE records SET \"群发数量\" = '9' WHERE rec = 1",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(m_db);
    }
    ~HeldWrite()
    {
        if (m_committer.joinable())
            m_committer.join();
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
    }
    HeldWrite(const HeldWrite&) = delete;
    HeldWrite& operator=(const HeldWrite&) = delete;

    void commitAfter(std::chrono::milliseconds wait)
    {
        m_committer = std::thread([this, wait] {
            std::this_thread::sleep_for(wait);
            EXPECT_EQ(sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        });
    }

private:
    sqlite3* m_db = nullptr;
    std::thread m_committer;
};

TEST_F(StartUpTest, DatabaseThatAnotherProgramWritesIsWaitedFor)
{
    ASSERT_TRUE(WriteInitialDatabase(databasePath()));
    HeldWrite writer(databasePath());
    writer.commitAfter(std::chrono::milliseconds(RecordDatabase::kOpenWaitMs / 5));
    EXPECT_TRUE(start(m_dir.path()));
    EXPECT_TRUE(m_dialogs.shown.isEmpty()) << m_dialogs.shown.join('\n').toStdString();
    ASSERT_TRUE(m_program->database().isOpen());
    // It opened after the other program's write, and sees it.
    EXPECT_EQ(m_program->database().withRecord(1, [](RecordCursor& c) { return c.ReadText("群发数量"); }), "9");
}

TEST_F(StartUpTest, DatabaseLockedForLongerIsCalledInUseAndLeftAsItWas)
{
    ASSERT_TRUE(WriteInitialDatabase(databasePath()));
    const QByteArray before = Bytes(databasePath());
    {
        HeldWrite writer(databasePath());
        EXPECT_FALSE(start(m_dir.path()));
        EXPECT_FALSE(m_program->database().isOpen());
    }
    ASSERT_EQ(m_dialogs.shown.size(), 1);
    const QString& box = m_dialogs.shown.front();
    EXPECT_EQ(box, QStringLiteral("设置数据库|无法打开设置数据库“%1”：\n文件正被另一个程序使用，等了 %2 秒仍未释放。"
                                  "请等它用完或关闭它，再启动本程序。\n文件保持原样。\n\n程序将退出。")
                       .arg(databasePath())
                       .arg(RecordDatabase::kOpenWaitMs / 1000))
        << box.toStdString();
    EXPECT_FALSE(box.contains(QStringLiteral("损坏")));
    EXPECT_EQ(Bytes(databasePath()), before);
}

TEST_F(StartUpTest, DatabaseThatCannotBeCreatedIsNamedWithItsReason)
{
    // The data directory's place is taken by a file, so nothing can be created in it.
    const QString blocked = m_dir.filePath(QStringLiteral("blocked"));
    WriteBytes(blocked, "a file");
    const QString dataDir = blocked + QStringLiteral("/karovi");
    EXPECT_FALSE(start(dataDir));
    ASSERT_EQ(m_dialogs.shown.size(), 1);
    EXPECT_TRUE(m_dialogs.shown.front().startsWith(
        QStringLiteral("设置数据库|设置数据库“%1/kvrzh.dll”不存在，也无法创建（").arg(dataDir)))
        << m_dialogs.shown.front().toStdString();
    EXPECT_EQ(Bytes(blocked), QByteArray("a file"));
}

// Starting the program opens no window before the main window shows: a control shown before it
// has its place in the window would open as a window of its own for a moment.
TEST(StartUpWindows, StartingTheProgramOpensNoWindowOfItsOwn)
{
    struct ShownWindows final : QObject {
        QStringList names;
        bool eventFilter(QObject* object, QEvent* event) override
        {
            if (event->type() == QEvent::Show && object->isWidgetType() && static_cast<QWidget*>(object)->isWindow())
                names << QString::fromLatin1(object->metaObject()->className()) + QLatin1Char(' ') +
                             object->objectName();
            return false;
        }
    } shown;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    test::ScriptedDialogs dialogs;
    qApp->installEventFilter(&shown);
    Application program(dir.path());
    EXPECT_TRUE(program.start());
    qApp->removeEventFilter(&shown);
    EXPECT_EQ(shown.names, QStringList());
    program.shutdown();
}

}  // namespace
}  // namespace karovi
