/*
 * Opens the SQLCipher database with the password and installs a BEFORE UPDATE trigger on
 * `records`. The trigger aborts any update of the field on that record. gtest reports a failed
 * open or a failed CREATE.
 */
#include "support/RefusedWrites.h"

#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include <functional>

namespace karovi::test {

void RefuseWrites(const std::string& path, const std::string& password, std::string_view field, int record)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The key is set before the first statement so the encrypted file can be read.
    sqlite3_key(db, password.data(), static_cast<int>(password.size()));
    // The name combines the record and a hash of the field, so triggers for different pairs
    // coexist. The same pair twice repeats the name, and the second CREATE fails.
    const std::string name = "refuse_" + std::to_string(record) + "_" + std::to_string(std::hash<std::string_view>{}(field));
    const std::string sql = "CREATE TRIGGER " + name + " BEFORE UPDATE OF \"" + std::string(field) +
                            "\" ON records WHEN NEW.rec = " + std::to_string(record) +
                            " BEGIN SELECT RAISE(ABORT, 'write refused'); END";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

}  // namespace karovi::test
