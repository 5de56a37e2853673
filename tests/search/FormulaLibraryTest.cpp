/*
 * Tests ReadFormulaLibrary and FormulaCountToRate against a password-protected record database
 * whose 公式 column holds A+1 to A+5 in records 1 to 5. SetUp builds and opens the database in a
 * temporary directory, and TearDown closes it.
 */
#include <gtest/gtest.h>

#include <sqlcipher/sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>

#include "platform/database/RecordDatabase.h"
#include "search/FormulaSearch.h"
#include "support/TempDir.h"

namespace karovi {
namespace {

class FormulaLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal database report becomes a thrown exception, so it surfaces in the test.
        RecordDatabase::setFatalHandler([](const std::string& message) { throw std::runtime_error(message); });
        const std::string path = m_dir.file("kvrzh.dll");
        ASSERT_TRUE(RecordDatabase::Create(path, "pw", {"公式"}, {}, [](sqlite3* db) {
            for (int n = 1; n <= 5; ++n) {
                const std::string sql = "INSERT INTO records (rec, \"公式\") VALUES (" + std::to_string(n) + ", 'A+" +
                                        std::to_string(n) + "')";
                // A failed insert returns false, which makes Create fail and the ASSERT stop
                // SetUp.
                if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
                    return false;
            }
            return true;
        }));
        ASSERT_TRUE(m_db.open(path, "pw"));
    }
    void TearDown() override { m_db.Close(); }

    test::TempDir m_dir;
    RecordDatabase m_db;
};

TEST_F(FormulaLibraryTest, ReadsTheFirstFormulasThatExist)
{
    EXPECT_EQ(ReadFormulaLibrary(m_db, 3), (std::vector<std::string>{"A+1", "A+2", "A+3"}));
    // 500 is asked for, but only five records exist, so the count is capped at 5.
    const int count = FormulaCountToRate("500", m_db.recordCount());
    EXPECT_EQ(count, 5);
    EXPECT_EQ(ReadFormulaLibrary(m_db, count).back(), "A+5");
}

TEST_F(FormulaLibraryTest, StopsWhenAskedOrWhenTheDatabaseIsClosed)
{
    SearchControl control;
    control.requestStop();
    EXPECT_TRUE(ReadFormulaLibrary(m_db, 5, &control).empty());
    m_db.Close();
    EXPECT_TRUE(ReadFormulaLibrary(m_db, 5).empty());  // no fatal read of a closed database
}

TEST_F(FormulaLibraryTest, StopsWhenItsWorkerIsCancelled)
{
    // The flag is already set, so once the control watches it the read stops before it returns any
    // formula.
    const std::atomic<bool> cancel = true;
    SearchControl control;
    control.stopAlsoOn(&cancel);
    EXPECT_TRUE(ReadFormulaLibrary(m_db, 5, &control).empty());
}

}  // namespace
}  // namespace karovi
