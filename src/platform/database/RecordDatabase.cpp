#include "platform/database/RecordDatabase.h"

#include <sqlcipher/sqlite3.h>

#include <fcntl.h>
#include <unistd.h>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>

namespace karovi {
namespace {

constexpr const char* kTable = "records";
constexpr const char* kKey = "rec";

RecordDatabase::FatalHandler& fatalHandler()
{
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

#if defined(__x86_64__)
__attribute__((target("avx"))) void ClearUpperVectorHalves() { _mm256_zeroupper(); }
#endif

// The key derivation at the first statement hashes with SHA instructions, which have no AVX
// form: they run at half speed while the upper halves of the vector registers hold data, as
// Qt's drawing code leaves them (on this thread, or on the thread that started it). Clearing
// them first halves the time a database takes to open.
void PrepareForKeyDerivation()
{
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx"))
        ClearUpperVectorHalves();
#endif
}

// Turns any stored number into the 32-bit value the program works with: integers keep their
// low 32 bits, reals are truncated toward zero (and clamped, so no value is out of range).
std::int32_t toInt32(sqlite3_stmt* stmt, int column)
{
    if (sqlite3_column_type(stmt, column) == SQLITE_FLOAT) {
        double value = sqlite3_column_double(stmt, column);
        if (std::isnan(value))
            return 0;
        value = std::trunc(value);
        if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
            return std::numeric_limits<std::int32_t>::max();
        if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
            return std::numeric_limits<std::int32_t>::min();
        return static_cast<std::int32_t>(value);
    }
    auto wide = static_cast<std::uint64_t>(sqlite3_column_int64(stmt, column));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(wide & 0xffffffffu));
}

}  // namespace

RecordDatabase::~RecordDatabase() { Close(); }

void RecordDatabase::setFatalHandler(FatalHandler handler) { fatalHandler() = std::move(handler); }

void RecordDatabase::reportFatal(const std::string& message)
{
    fatalHandler()(message);
    std::abort();  // a handler must not return
}

namespace {

// What the file system says of a path before SQLite sees it: a regular file that can be read,
// with its first bytes; or why not.
struct FileLook {
    RecordFileStatus status;
    std::uintmax_t size = 0;
    std::string head;  // the first 16 bytes
};

FileLook LookAtFile(const std::string& path)
{
    FileLook look;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) {
        look.status = {ec && ec != std::errc::no_such_file_or_directory ? RecordFileError::Unreadable : RecordFileError::Missing,
                       ec ? ec.message() : std::string()};
        return look;
    }
    if (!std::filesystem::is_regular_file(status)) {
        look.status = {RecordFileError::NotAFile, std::filesystem::is_directory(status) ? "folder" : ""};
        return look;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        look.status = {RecordFileError::Unreadable, std::strerror(errno)};
        return look;
    }
    char head[16];
    const ssize_t n = ::read(fd, head, sizeof head);
    const int readError = errno;
    ::close(fd);
    if (n < 0) {
        look.status = {RecordFileError::Unreadable, std::strerror(readError)};
        return look;
    }
    look.head.assign(head, static_cast<std::size_t>(n));
    look.size = std::filesystem::file_size(path, ec);
    if (look.size == 0)
        look.status = {RecordFileError::Empty, {}};
    else if (look.head == std::string_view("SQLite format 3\0", 16))
        look.status = {RecordFileError::PlainSqlite, {}};
    return look;
}

// The first row of a statement's single column as text; "" when there is none.
std::string FirstText(sqlite3_stmt* stmt)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    return text ? text : "";
}

// The first problem of an integrity check's report (which may list hundreds of pages).
std::string FirstProblem(std::string_view report)
{
    while (!report.empty()) {
        const std::size_t end = report.find('\n');
        const std::string_view line = report.substr(0, end);
        if (!line.empty() && !line.starts_with("***"))
            return std::string(line);
        if (end == std::string_view::npos)
            break;
        report.remove_prefix(end + 1);
    }
    return "integrity check failed";
}

}  // namespace

RecordFileStatus RecordDatabase::open(const std::string& path, const std::string& password)
{
    std::lock_guard lock(m_mutex);
    if (m_db) {
        sqlite3_close(m_db);
        m_db = nullptr;
        m_fields.clear();
    }
    const FileLook look = LookAtFile(path);
    if (!look.status)
        return look.status;

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK
        || !applyKey(db, password)) {
        RecordFileStatus failed{RecordFileError::Unreadable, db ? sqlite3_errmsg(db) : "out of memory"};
        sqlite3_close(db);
        return failed;
    }
    // Another program writing the file locks it for a moment; every check below waits for it.
    sqlite3_busy_timeout(db, kOpenWaitMs);
    // Closes once the statement still open at the failure is finalised. A lock that outlasted
    // the wait says nothing of the file, whatever the check that met it.
    const auto fail = [&db](RecordFileError error, std::string detail) {
        const int code = sqlite3_errcode(db);
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
            error = RecordFileError::InUse;
        sqlite3_close_v2(db);
        return RecordFileStatus{error, std::move(detail)};
    };
    // An enciphered file is a whole number of pages; a wrong key or a file that is no database
    // at all shows at the first statement, damage at the first statement or in the check of
    // every page.
    PrepareForKeyDerivation();
    int pageSize = 0;
    {
        Statement cipherPage(db, "PRAGMA cipher_page_size");
        if (cipherPage && sqlite3_step(cipherPage.get()) == SQLITE_ROW)
            pageSize = sqlite3_column_int(cipherPage.get(), 0);
    }
    std::vector<std::string> fields;
    {
        Statement columns(db, std::string("PRAGMA table_info(") + kTable + ")");
        int rc = columns ? SQLITE_OK : sqlite3_errcode(db);
        if (columns) {
            while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW)
                fields.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 1)));
        }
        if (rc == SQLITE_NOTADB) {
            if (pageSize > 0 && look.size % static_cast<std::uintmax_t>(pageSize) != 0)
                return fail(RecordFileError::Damaged, "its length is not a whole number of pages");
            return fail(RecordFileError::KeyOrFormat, sqlite3_errmsg(db));
        }
        if (rc != SQLITE_DONE)
            return fail(RecordFileError::Damaged, sqlite3_errmsg(db));
    }
    {
        Statement check(db, "PRAGMA quick_check");
        if (!check)
            return fail(RecordFileError::Damaged, sqlite3_errmsg(db));
        const int rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW)
            return fail(RecordFileError::Damaged, sqlite3_errmsg(db));
        if (const std::string verdict = FirstText(check.get()); verdict != "ok")
            return fail(RecordFileError::Damaged, FirstProblem(verdict));
    }
    // The check has read every page into the cache, which would slow down every later write.
    sqlite3_exec(db, "PRAGMA shrink_memory", nullptr, nullptr, nullptr);
    if (fields.empty())
        return fail(RecordFileError::NoRecords, {});
    sqlite3_busy_timeout(db, kBusyWaitMs);
    m_db = db;
    m_fields = std::move(fields);
    return {};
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
    for (const auto& name : m_fields)
        if (name == field && name != kKey)
            return true;
    return false;
}

template <class T, class Convert>
T RecordCursor::readField(std::string_view field, Convert convert)
{
    if (!m_db.m_db)
        m_db.fatal("no database is open");
    if (!m_db.hasField(field))
        m_db.fatal("no field named " + std::string(field));
    Statement read(m_db.m_db, "SELECT " + quotedIdentifier(field) + " FROM " + kTable + " WHERE " + kKey + " = ?");
    if (!read)
        m_db.fatal(sqlite3_errmsg(m_db.m_db));
    sqlite3_bind_int(read.get(), 1, m_record);
    const int rc = sqlite3_step(read.get());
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
        if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT)
            m_db.fatal("field " + std::string(field) + " holds no text");
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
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
    return sqlite3_step(write.get()) == SQLITE_DONE && sqlite3_changes(db) == 1;
}

}  // namespace

bool RecordCursor::WriteField(std::string_view field, std::string_view text)
{
    return m_db.written(m_db.m_db && m_db.hasField(field) &&
                        writeValue(m_db.m_db, field, m_record, [&](sqlite3_stmt* stmt) {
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
    if (!ok && m_inTransaction)
        m_writeFailed = true;
    return ok;
}

bool RecordDatabase::transaction(const std::function<bool()>& fn)
{
    std::lock_guard lock(m_mutex);
    if (m_inTransaction)
        return fn();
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
    return fn() && !m_writeFailed && sqlite3_get_autocommit(m_db) == 0 &&
           sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool RecordDatabase::Create(const std::string& path, const std::string& password,
                            const std::vector<std::string>& textFields,
                            const std::vector<std::string>& numberFields,
                            const std::function<bool(sqlite3*)>& fill)
{
    std::error_code ec;
    std::filesystem::remove(path, ec);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK
        || !applyKey(db, password)) {
        sqlite3_close(db);
        return false;
    }
    std::string sql = std::string("CREATE TABLE ") + kTable + " (" + kKey + " INTEGER PRIMARY KEY";
    for (const auto& f : numberFields)
        sql += ", " + quotedIdentifier(f) + " INTEGER NOT NULL DEFAULT 0";
    for (const auto& f : textFields)
        sql += ", " + quotedIdentifier(f) + " TEXT NOT NULL DEFAULT ''";
    sql += ")";
    bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK
              && sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK
              && fill(db)
              && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

}  // namespace karovi
