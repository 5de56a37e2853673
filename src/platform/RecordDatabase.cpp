/*
 * Keeps records in one SQLCipher-encrypted SQLite table, keyed by an integer column, with one
 * column per named field. Open proves the key and the file by reading the table's column list,
 * which hasField then checks against. RecordCursor reads go through readField: no open database,
 * an unknown field, an SQL error or a wrong type is fatal, while a missing record or NULL yields
 * the default value. Writes update one row and return false on failure; inside transaction such a
 * failure forces a rollback. A process-wide handler, which by default prints and aborts, receives
 * fatal messages. Create builds a fresh file.
 */
#include "platform/RecordDatabase.h"

#include <sqlcipher/sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>

namespace karovi {
namespace {

constexpr const char* kTable = "records";
constexpr const char* kKey = "rec";

RecordDatabase::FatalHandler& fatalHandler()
{
    // The handler is built on first use, and setFatalHandler replaces it for every database.
    static RecordDatabase::FatalHandler handler = [](const std::string& message) {
        std::fprintf(stderr, "karovi: fatal data error: %s\n", message.c_str());
        std::abort();
    };
    return handler;
}

std::string quotedIdentifier(std::string_view identifier)
{
    std::string out = "\"";
    for (char c : identifier) {
        // Embedded quotes are doubled: a"b becomes "a""b", so a field name cannot end the
        // identifier early.
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

// A statement that finalises itself.
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql)
    {
        // On failure the handle stays null and callers test it with operator bool;
        // sqlite3_finalize on null does nothing.
        if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &m_stmt, nullptr) != SQLITE_OK)
            m_stmt = nullptr;
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return m_stmt != nullptr; }
    sqlite3_stmt* get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

bool applyKey(sqlite3* db, const std::string& password)
{
    return sqlite3_key(db, password.data(), static_cast<int>(password.size())) == SQLITE_OK;
}

// Turns any stored number into the 32-bit value the program works with: integers keep their
// low 32 bits, reals are truncated toward zero (and clamped, so no value is out of range).
std::int32_t toInt32(sqlite3_stmt* stmt, int column)
{
    if (sqlite3_column_type(stmt, column) == SQLITE_FLOAT) {
        double value = sqlite3_column_double(stmt, column);
        // NaN maps to 0.
        if (std::isnan(value))
            return 0;
        value = std::trunc(value);
        // Reals are truncated, then clamped: -2.7 becomes -2, and 3e9 becomes 2147483647.
        if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
            return std::numeric_limits<std::int32_t>::max();
        if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
            return std::numeric_limits<std::int32_t>::min();
        return static_cast<std::int32_t>(value);
    }
    auto wide = static_cast<std::uint64_t>(sqlite3_column_int64(stmt, column));
    // The low 32 bits are reinterpreted as signed: 4294967297 becomes 1, and 4294967295 becomes
    // -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(wide & 0xffffffffu));
}

}  // namespace

RecordDatabase::~RecordDatabase() { Close(); }

void RecordDatabase::setFatalHandler(FatalHandler handler) { fatalHandler() = std::move(handler); }

void RecordDatabase::reportFatal(const std::string& message)
{
    fatalHandler()(message);
    // If the handler returns anyway, the process still aborts.
    std::abort();  // a handler must not return
}

bool RecordDatabase::Open(const std::string& path, const std::string& password)
{
    std::lock_guard lock(m_mutex);
    // Reopening closes the old handle first, so a failed Open leaves no database open.
    if (m_db) {
        sqlite3_close(m_db);
        m_db = nullptr;
        m_fields.clear();
    }
    // A missing file fails here. The open flags also omit CREATE, so Open never makes a new file.
    if (!std::filesystem::exists(path))
        return false;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK
        || !applyKey(db, password)) {
        sqlite3_close(db);
        return false;
    }
    // A wrong key or a damaged file shows at the first statement.
    std::vector<std::string> fields;
    {
        Statement columns(db, std::string("PRAGMA table_info(") + kTable + ")");
        if (!columns) {
            sqlite3_close(db);
            return false;
        }
        int rc;
        while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW)
            fields.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 1)));
        // table_info returns no rows for a missing table, so an empty list fails the open, as does
        // any step error.
        if (rc != SQLITE_DONE || fields.empty()) {
            sqlite3_close(db);
            return false;
        }
    }
    // Statements wait up to 2000 ms for a lock held by another connection before they fail with
    // busy.
    sqlite3_busy_timeout(db, 2000);
    m_db = db;
    m_fields = std::move(fields);
    return true;
}

void RecordDatabase::Close()
{
    std::lock_guard lock(m_mutex);
    if (m_db) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
    m_fields.clear();
}

bool RecordDatabase::isOpen() const { return m_db != nullptr; }

int RecordDatabase::recordCount()
{
    std::lock_guard lock(m_mutex);
    if (!m_db)
        return 0;
    Statement count(m_db, std::string("SELECT COUNT(*) FROM ") + kTable);
    if (!count || sqlite3_step(count.get()) != SQLITE_ROW)
        return 0;
    return sqlite3_column_int(count.get(), 0);
}

bool RecordDatabase::hasField(std::string_view field) const
{
    // The key column never counts as a field, so a cursor cannot read or write it.
    for (const auto& name : m_fields)
        if (name == field && name != kKey)
            return true;
    return false;
}

template <class T, class Convert>
T RecordCursor::readField(std::string_view field, Convert convert)
{
    // Both checks run before any SQL is built, so only a known field name, quoted, reaches the
    // statement.
    if (!m_db.m_db)
        m_db.fatal("no database is open");
    if (!m_db.hasField(field))
        m_db.fatal("no field named " + std::string(field));
    Statement read(m_db.m_db, "SELECT " + quotedIdentifier(field) + " FROM " + kTable + " WHERE " + kKey + " = ?");
    if (!read)
        m_db.fatal(sqlite3_errmsg(m_db.m_db));
    sqlite3_bind_int(read.get(), 1, m_record);
    const int rc = sqlite3_step(read.get());
    // No row has this key, so the default is returned: an empty string or 0.
    if (rc == SQLITE_DONE)
        return T{};  // past the last record
    if (rc != SQLITE_ROW)
        m_db.fatal(sqlite3_errmsg(m_db.m_db));
    if (sqlite3_column_type(read.get(), 0) == SQLITE_NULL)
        return T{};
    return convert(read.get());
}

std::string RecordCursor::ReadText(std::string_view field)
{
    return readField<std::string>(field, [&](sqlite3_stmt* stmt) {
        // A number stored in a text field is fatal; it is not converted.
        if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT)
            m_db.fatal("field " + std::string(field) + " holds no text");
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // The text is copied by its byte count, so embedded NUL bytes are kept.
        return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    });
}

std::int32_t RecordCursor::ReadNumber(std::string_view field)
{
    return readField<std::int32_t>(field, [&](sqlite3_stmt* stmt) {
        const int type = sqlite3_column_type(stmt, 0);
        if (type != SQLITE_INTEGER && type != SQLITE_FLOAT)
            m_db.fatal("field " + std::string(field) + " holds no number");
        return toInt32(stmt, 0);
    });
}

namespace {

bool writeValue(sqlite3* db, std::string_view field, int record, const std::function<void(sqlite3_stmt*)>& bind)
{
    Statement write(db, "UPDATE " + std::string(kTable) + " SET " + quotedIdentifier(field) + " = ? WHERE " + kKey + " = ?");
    if (!write)
        return false;
    bind(write.get());
    sqlite3_bind_int(write.get(), 2, record);
    // Success needs exactly one changed row, so writing to a missing record returns false.
    return sqlite3_step(write.get()) == SQLITE_DONE && sqlite3_changes(db) == 1;
}

}  // namespace

bool RecordCursor::WriteField(std::string_view field, std::string_view text)
{
    // Both checks short-circuit before any SQL runs. Every outcome passes through written, so a
    // failure inside a transaction is remembered.
    return m_db.written(m_db.m_db && m_db.hasField(field) &&
                        writeValue(m_db.m_db, field, m_record, [&](sqlite3_stmt* stmt) {
                            // SQLITE_TRANSIENT makes SQLite copy the text, so the string_view need
                            // not outlive the step.
                            sqlite3_bind_text(stmt, 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
                        }));
}

bool RecordCursor::WriteField(std::string_view field, std::int32_t number)
{
    return m_db.written(m_db.m_db && m_db.hasField(field) &&
                        writeValue(m_db.m_db, field, m_record,
                                   [&](sqlite3_stmt* stmt) { sqlite3_bind_int(stmt, 1, number); }));
}

bool RecordDatabase::written(bool ok)
{
    // Outside a transaction a failure is only returned; inside one it also blocks the commit.
    if (!ok && m_inTransaction)
        m_writeFailed = true;
    return ok;
}

bool RecordDatabase::transaction(const std::function<bool()>& fn)
{
    std::lock_guard lock(m_mutex);
    // A nested call runs fn inside the outer transaction. Its failed writes still mark
    // m_writeFailed, so the outer transaction rolls back.
    if (m_inTransaction)
        return fn();
    // BEGIN IMMEDIATE takes the write lock at once, so a busy database fails here rather than at
    // the first write.
    if (!m_db || sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    m_inTransaction = true;
    m_writeFailed = false;
    // Rolls back whatever is left open: after a failure, and when fn throws.
    struct RollBackUnlessCommitted {
        RecordDatabase& db;
        ~RollBackUnlessCommitted()
        {
            // SQLite may already have rolled back on its own (a full disk, for one).
            if (sqlite3_get_autocommit(db.m_db) == 0)
                sqlite3_exec(db.m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            db.m_inTransaction = false;
        }
    } end{*this};
    // The commit happens only when fn returns true, no write failed, and the transaction is still
    // open. In any other case, including a failed COMMIT, the guard rolls back.
    return fn() && !m_writeFailed && sqlite3_get_autocommit(m_db) == 0 &&
           sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool RecordDatabase::Create(const std::string& path, const std::string& password,
                            const std::vector<std::string>& textFields,
                            const std::vector<std::string>& numberFields,
                            const std::function<bool(sqlite3*)>& fill)
{
    std::error_code ec;
    // Any existing file is removed first, and a removal error is ignored.
    std::filesystem::remove(path, ec);
    sqlite3* db = nullptr;
    // Unlike Open, the CREATE flag is set, so the file is made anew.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK
        || !applyKey(db, password)) {
        sqlite3_close(db);
        return false;
    }
    // Number columns come before text columns, with defaults 0 and '' and NOT NULL on each.
    std::string sql = std::string("CREATE TABLE ") + kTable + " (" + kKey + " INTEGER PRIMARY KEY";
    for (const auto& f : numberFields)
        sql += ", " + quotedIdentifier(f) + " INTEGER NOT NULL DEFAULT 0";
    for (const auto& f : textFields)
        sql += ", " + quotedIdentifier(f) + " TEXT NOT NULL DEFAULT ''";
    sql += ")";
    // fill receives the raw handle inside BEGIN. If fill returns false, COMMIT is skipped and
    // closing the connection rolls back the rows, though the new file with its empty table
    // remains.
    bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK
              && sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK
              && fill(db)
              && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

}  // namespace karovi
