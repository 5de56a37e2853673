/*
 * Tests RecordDatabase against an enciphered file that SetUp rebuilds before each test, holding 50
 * records under the password "abc". The tests cover clamping of record numbers, conversion of
 * stored numbers of any SQLite type to 32 bits, writes that keep the other fields, and
 * transactions that store all or none. They also cover reads that go to the fatal handler, the
 * error each kind of unopenable file reports, isolation between threads, and a writer killed
 * mid-write. rawExec and the bare sqlite3 calls reach the file without the class, either to plant
 * values it never writes or to show that the file cannot be read without the key.
 */
#include <gtest/gtest.h>

#include <sqlcipher/sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "platform/database/RecordDatabase.h"
#include "support/RefusedWrites.h"
#include "support/TempDir.h"

namespace karovi {
namespace {

// The handler installed in SetUp throws this type, so a report that would otherwise be fatal
// reaches EXPECT_THROW and the catch blocks.
struct FatalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class RecordDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The handler is static and outlives each test, so it is installed again here.
        // FatalHandlerRunsWithTheLockReleased replaces it with one that refers to that test's own
        // local database.
        RecordDatabase::setFatalHandler([](const std::string& message) { throw FatalError(message); });
        m_path = (m_dir / "kvrzh.dll").string();
        ASSERT_TRUE(makeFile(m_path, "abc", 50));
    }

    // Records 1..count; 期数 holds the record number, 公式 "f<n>", 参数 "p<n>".
    static bool makeFile(const std::string& path, const std::string& password, int count)
    {
        // The first name list holds the fields the tests read as text, and the second holds those
        // read as numbers. The filler returns false at the first INSERT that fails.
        return RecordDatabase::Create(path, password, {"应用的公式", "公式", "参数", "进行"}, {"期数", "码数"},
                                      [count](sqlite3* db) {
                                          for (int n = 1; n <= count; ++n) {
                                              // For n = 3 this inserts (3, 3, 0, 'f3', 'p3').
                                              // 应用的公式 and 进行 are left unset, which is why later
                                              // tests expect them to read as empty text.
                                              std::string sql = "INSERT INTO records (rec, \"期数\", \"码数\", \"公式\", \"参数\") VALUES ("
                                                                + std::to_string(n) + ", " + std::to_string(n) + ", 0, 'f"
                                                                + std::to_string(n) + "', 'p" + std::to_string(n) + "')";
                                              if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
                                                  return false;
                                          }
                                          return true;
                                      });
    }

    // Runs raw SQL on the enciphered file (to store values of other types than the program writes).
    void rawExec(const std::string& sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(m_path.c_str(), &db), SQLITE_OK);
        // The key has to be applied before the first statement touches the file. An ASSERT failing
        // in this helper only returns from the helper, and the calling test goes on.
        sqlite3_key(db, "abc", 3);
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    test::TempDir m_temp;
    // m_temp is declared first, so it is constructed before this initializer reads its path.
    std::filesystem::path m_dir{m_temp.path()};
    std::string m_path;
};

TEST_F(RecordDatabaseTest, GoToClampsBelowOneAndReadsPastTheEndAsEmpty)
{
    RecordDatabase db;
    ASSERT_TRUE(db.open(m_path, "abc"));
    EXPECT_EQ(db.recordCount(), 50);
    // Record numbers below 1, here 0 and -7, both land on record 1. Record 51 lies past the last
    // record and reads as empty text and 0 instead of going to the handler.
    EXPECT_EQ(db.withRecord(0, [](RecordCursor& c) { return c.ReadText("参数"); }), "p1");
    EXPECT_EQ(db.withRecord(-7, [](RecordCursor& c) { return c.ReadNumber("期数"); }), 1);
    EXPECT_EQ(db.withRecord(50, [](RecordCursor& c) { return c.ReadText("公式"); }), "f50");
    EXPECT_EQ(db.withRecord(51, [](RecordCursor& c) { return c.ReadText("公式"); }), "");
    EXPECT_EQ(db.withRecord(51, [](RecordCursor& c) { return c.ReadNumber("期数"); }), 0);
}

TEST_F(RecordDatabaseTest, NumbersOfAnyStoredTypeReadAsThirtyTwoBits)
{
    const struct {
        const char* stored;
        std::int32_t expected;
    } cases[] = {
        {"2.9", 2},
        {"-2.9", -2},
        {"1e300", INT32_MAX},
        {"-1e300", INT32_MIN},
        {"4294967298", 2},          // low 32 bits of an 8-byte integer
        {"-1", -1},
    };
    // 4294967298 is 2^32 + 2, so its low 32 bits give 2. Reals lose their fraction toward zero,
    // and those beyond the 32-bit range stop at INT32_MAX or INT32_MIN.
    for (const auto& c : cases) {
        rawExec(std::string("UPDATE records SET \"期数\" = ") + c.stored + " WHERE rec = 3");
        // The database is created inside the loop, so each case opens the file after rawExec has
        // stored that case's value.
        RecordDatabase db;
        ASSERT_TRUE(db.open(m_path, "abc"));
        EXPECT_EQ(db.withRecord(3, [](RecordCursor& cur) { return cur.ReadNumber("期数"); }), c.expected) << c.stored;
    }
}

TEST_F(RecordDatabaseTest, EachWriterKeepsTheOtherFields)
{
    RecordDatabase db;
    ASSERT_TRUE(db.open(m_path, "abc"));
    ASSERT_TRUE(db.withRecord(1, [](RecordCursor& c) { return c.WriteField("进行", "running") && c.WriteField("参数", ""); }));
    ASSERT_TRUE(db.withRecord(1, [](RecordCursor& c) { return c.WriteField("码数", 7) && c.WriteField("应用的公式", "A+B"); }));
    // Closing and reopening makes the checks below read what reached the file.
    db.Close();
    ASSERT_TRUE(db.open(m_path, "abc"));
    db.withRecord(1, [](RecordCursor& c) {
        EXPECT_EQ(c.ReadText("进行"), "running");
        EXPECT_EQ(c.ReadText("参数"), "");
        EXPECT_EQ(c.ReadNumber("码数"), 7);
        // 期数 and 公式 were never written in this test and still hold what makeFile stored. 参数 shows
        // that an empty string replaced "p1".
        EXPECT_EQ(c.ReadNumber("期数"), 1);
        EXPECT_EQ(c.ReadText("应用的公式"), "A+B");
        EXPECT_EQ(c.ReadText("公式"), "f1");
    });
}

TEST_F(RecordDatabaseTest, WritesThatCannotHappenSayNo)
{
    RecordDatabase db;
    // A write that cannot happen returns false without calling the handler; because the handler
    // throws, a passing EXPECT_FALSE also proves it was not called. The other cases below are an
    // unknown field, a record past the end (99 of 50) and the key column rec.
    EXPECT_FALSE(db.withRecord(1, [](RecordCursor& c) { return c.WriteField("进行", "x"); }));  // nothing open
    ASSERT_TRUE(db.open(m_path, "abc"));
    EXPECT_FALSE(db.withRecord(1, [](RecordCursor& c) { return c.WriteField("没有", "x"); }));
    EXPECT_FALSE(db.withRecord(99, [](RecordCursor& c) { return c.WriteField("进行", "x"); }));
    EXPECT_FALSE(db.withRecord(1, [](RecordCursor& c) { return c.WriteField("rec", 5); }));
}

TEST_F(RecordDatabaseTest, ATransactionStoresAllOfItsWritesOrNone)
{
    test::RefuseWrites(m_path, "abc", "参数", 3);
    RecordDatabase db;
    ASSERT_TRUE(db.open(m_path, "abc"));
    // Writes records 1 to `last`: 进行 := "new", 参数 := "new".
    const auto save = [&db](int last, bool ignoreFailures) {
        return db.transaction([&] {
            bool ok = true;
            for (int rec = 1; rec <= last; ++rec)
                ok = db.withRecord(rec, [](RecordCursor& c) { return c.WriteField("进行", "new") && c.WriteField("参数", "new"); }) && ok;
            // With ignoreFailures the callback reports success even after a refused write, and the
            // second save below uses this to show that the refusal alone rolls the transaction
            // back.
            return ignoreFailures || ok;
        });
    };
    const auto stored = [&db](int rec) {
        return db.withRecord(rec, [](RecordCursor& c) { return c.ReadText("进行") + "/" + c.ReadText("参数"); });
    };

    EXPECT_FALSE(save(4, false));  // record 3's 参数 is refused: records 1 and 2 keep their old values too
    EXPECT_FALSE(save(4, true));   // a refused write counts, whatever the caller makes of it
    EXPECT_FALSE(db.transaction([] { return false; }));
    // The handler's exception leaves both withRecord and transaction, and the loop below shows
    // that the writes save(2) made inside it were undone.
    EXPECT_THROW(db.transaction([&] {
        save(2, false);
        return db.withRecord(1, [](RecordCursor& c) { return c.ReadText("没有") == ""; });  // fatal: throws
    }),
                 FatalError);
    // Each failed transaction above left its records unchanged: 进行 still reads as empty and 参数
    // keeps its original value, so record 2 gives "/p2".
    for (int rec = 1; rec <= 4; ++rec)
        EXPECT_EQ(stored(rec), "/p" + std::to_string(rec)) << rec;

    // save(2) writes only records 1 and 2 and so avoids record 3's refused 参数, letting the joined
    // transaction commit.
    EXPECT_TRUE(db.transaction([&] { return save(2, false); }));  // a transaction inside another joins it
    db.Close();
    ASSERT_TRUE(db.open(m_path, "abc"));
    EXPECT_EQ(stored(1), "new/new");
    EXPECT_EQ(stored(2), "new/new");
    EXPECT_EQ(stored(3), "/p3");
    EXPECT_FALSE(RecordDatabase().transaction([] { return true; }));  // nothing open
}

TEST_F(RecordDatabaseTest, FatalReadsGoToTheHandler)
{
    RecordDatabase db;
    // A read has no false to return, so each of these goes to the handler: a read on an unopened
    // database, an unknown field, or a field read as the wrong kind (期数 as text, 公式 as a number).
    EXPECT_THROW(db.withRecord(1, [](RecordCursor& c) { return c.ReadText("公式"); }), FatalError);  // not open
    ASSERT_TRUE(db.open(m_path, "abc"));
    EXPECT_THROW(db.withRecord(1, [](RecordCursor& c) { return c.ReadText("没有"); }), FatalError);
    EXPECT_THROW(db.withRecord(1, [](RecordCursor& c) { return c.ReadText("期数"); }), FatalError);
    EXPECT_THROW(db.withRecord(1, [](RecordCursor& c) { return c.ReadNumber("公式"); }), FatalError);
}

TEST_F(RecordDatabaseTest, FatalHandlerRunsWithTheLockReleased)
{
    RecordDatabase db;
    ASSERT_TRUE(db.open(m_path, "abc"));
    // A handler that needs another thread's database work must not deadlock.
    RecordDatabase::setFatalHandler([&db](const std::string& message) {
        std::string other;
        // The handler reads record 2 on another thread and joins it before throwing, so `other`
        // holds the result. If withRecord kept its lock while the handler ran, that read would
        // wait forever.
        std::thread([&] { other = db.withRecord(2, [](RecordCursor& c) { return c.ReadText("公式"); }); }).join();
        throw FatalError(message + "/" + other);
    });
    try {
        db.withRecord(1, [](RecordCursor& c) { return c.ReadText("没有"); });
        FAIL() << "no fatal error";
    } catch (const FatalError& error) {
        EXPECT_NE(std::string(error.what()).find("/f2"), std::string::npos);
    }
}

TEST_F(RecordDatabaseTest, FileThatDoesNotOpenSaysWhyAndStaysAsItWas)
{
    const std::string big = (m_dir / "big.dll").string();
    // 3000 records make the file span many 1024-byte units, so the cuts and the damage below fall
    // far past its start, as the two asserts check.
    ASSERT_TRUE(makeFile(big, "abc", 3000));
    const auto bytesOf = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string whole = bytesOf(big);
    ASSERT_EQ(whole.size() % 1024, 0u);
    ASSERT_GT(whole.size(), 20 * 1024u);
    const auto file = [this](const char* name, const std::string& bytes) {
        const std::string path = (m_dir / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    };
    std::string pageDamaged = whole;
    // Forty bytes from the middle are overwritten with 'X', which leaves both the size and the
    // first half unchanged.
    pageDamaged.replace(whole.size() / 2, 40, 40, 'X');
    const std::string plain = (m_dir / "plain.dll").string();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(plain.c_str(), &db), SQLITE_OK);
        // Created without a key, this file is ordinary SQLite with a records table, and open must
        // report it as PlainSqlite rather than as a wrong key.
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE records (rec INTEGER PRIMARY KEY, x TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    const std::string foreign = (m_dir / "foreign.dll").string();
    ASSERT_TRUE(RecordDatabase::Create(foreign, "abc", {"x"}, {}, [](sqlite3* db) {
        // The file is enciphered with the right password, but its records table is dropped, so
        // open reaches the data and finds no records.
        return sqlite3_exec(db, "DROP TABLE records; CREATE TABLE notes (x TEXT)", nullptr, nullptr, nullptr) == SQLITE_OK;
    }));
    std::filesystem::create_directory(m_dir / "folder.dll");

    const struct {
        const char* name;
        std::string path;
        const char* password;
        RecordFileError error;
    } cases[] = {
        {"missing", (m_dir / "missing.dll").string(), "abc", RecordFileError::Missing},
        {"a folder", (m_dir / "folder.dll").string(), "abc", RecordFileError::NotAFile},
        {"empty", file("empty.dll", ""), "abc", RecordFileError::Empty},
        {"plain SQLite", plain, "abc", RecordFileError::PlainSqlite},
        {"wrong password", big, "abd", RecordFileError::KeyOrFormat},
        {"no database", file("noise.dll", std::string(4096, '\x5a')), "abc", RecordFileError::KeyOrFormat},
        {"cut inside a page", file("cut.dll", whole.substr(0, whole.size() - 300)), "abc", RecordFileError::Damaged},
        {"cut at a page", file("half.dll", whole.substr(0, whole.size() / 2048 * 1024)), "abc", RecordFileError::Damaged},
        {"a damaged page", file("page.dll", pageDamaged), "abc", RecordFileError::Damaged},
        {"another program's", foreign, "abc", RecordFileError::NoRecords},
    };
    // "Cut at a page" keeps half the size rounded down to 1024: a 41984-byte file gives 41984 /
    // 2048 * 1024 = 20480. "Cut inside a page" drops 300 bytes, so the size is no longer a
    // multiple of 1024. A wrong password and bytes that form no database both give KeyOrFormat.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool existed = std::filesystem::exists(c.path);
        // Only regular files have bytes to compare; the missing path and the directory are checked
        // for existence alone.
        const std::string before = std::filesystem::is_regular_file(c.path) ? bytesOf(c.path) : "";
        RecordDatabase db;
        const RecordFileStatus status = db.open(c.path, c.password);
        EXPECT_EQ(status.error, c.error) << status.detail;
        EXPECT_FALSE(db.isOpen());
        EXPECT_EQ(std::filesystem::exists(c.path), existed);
        if (std::filesystem::is_regular_file(c.path)) {
            EXPECT_EQ(bytesOf(c.path), before);
        }
    }
    RecordDatabase db;
    // The big file still opens with the right password after the failed attempts, including the
    // one made with "abd".
    EXPECT_TRUE(db.open(big, "abc"));
}

TEST_F(RecordDatabaseTest, FileIsNotReadableAsPlainSqlite)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(m_path.c_str(), &db), SQLITE_OK);
    // Without sqlite3_key the enciphered pages look like no database, so the first statement fails
    // with SQLITE_NOTADB.
    EXPECT_EQ(sqlite3_exec(db, "SELECT COUNT(*) FROM records", nullptr, nullptr, nullptr), SQLITE_NOTADB);
    sqlite3_close(db);
}

TEST_F(RecordDatabaseTest, UnitsOfTwoThreadsNeverMix)
{
    RecordDatabase db;
    ASSERT_TRUE(db.open(m_path, "abc"));
    // The two workers use records 1 to 20 and 21 to 40; in worker(21), i = 25 gives rec 26. Each
    // unit writes 进行 and then reads it and 期数 back, so the check fails if the other thread's work
    // got in between.
    auto worker = [&db](int first) {
        for (int i = 0; i < 300; ++i) {
            const int rec = first + i % 20;
            const bool same = db.withRecord(rec, [rec](RecordCursor& c) {
                c.WriteField("进行", "w" + std::to_string(rec));
                return c.ReadText("进行") == "w" + std::to_string(rec) && c.ReadNumber("期数") == rec;
            });
            if (!same)
                return false;
        }
        return true;
    };
    bool a = false, b = false;
    std::thread t1([&] { a = worker(1); });
    std::thread t2([&] { b = worker(21); });
    t1.join();
    t2.join();
    EXPECT_TRUE(a);
    EXPECT_TRUE(b);
}

TEST_F(RecordDatabaseTest, KilledWriterLeavesEveryRecordIntact)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        RecordDatabase db;
        // If open fails, the child exits with 3, so WIFSIGNALED below is false and the test fails.
        if (!db.open(m_path, "abc"))
            ::_exit(3);
        // The loop never ends, so only SIGKILL stops the child, at whatever point it has reached
        // in a write. For i = 301 it writes 201 'A's to record 2.
        for (int i = 0;; ++i)
            db.withRecord(1 + i % 50, [i](RecordCursor& c) { return c.WriteField("应用的公式", std::string(200 + i % 300, 'A')); });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    RecordDatabase db;
    // Every record must keep its makeFile values, and 应用的公式 must be either empty or made only of
    // 'A's.
    ASSERT_TRUE(db.open(m_path, "abc"));
    ASSERT_EQ(db.recordCount(), 50);
    for (int rec = 1; rec <= 50; ++rec) {
        db.withRecord(rec, [rec](RecordCursor& c) {
            EXPECT_EQ(c.ReadText("公式"), "f" + std::to_string(rec));
            EXPECT_EQ(c.ReadNumber("期数"), rec);
            const std::string formula = c.ReadText("应用的公式");
            EXPECT_TRUE(formula.empty() || formula.find_first_not_of('A') == std::string::npos);
        });
    }
}

}  // namespace
}  // namespace karovi
