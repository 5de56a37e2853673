#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace karovi {

class RecordDatabase;

// Why a file did not open as a record database.
enum class RecordFileError {
    None,
    Missing,      // nothing at the path
    NotAFile,     // a folder, or another kind of entry (detail: "folder" for a folder)
    Unreadable,   // the system refuses to read it (detail: why)
    Empty,        // a file of 0 bytes
    PlainSqlite,  // an SQLite database without encryption
    KeyOrFormat,  // the password does not fit it, or it is no database at all
    Damaged,      // cut short, or its pages do not check out (detail: what was found)
    NoRecords,    // a database this password opens, without the table of records
    InUse,        // another program kept it locked for longer than RecordDatabase::kOpenWaitMs
};

struct RecordFileStatus {
    RecordFileError error = RecordFileError::None;
    std::string detail{};
    explicit operator bool() const { return error == RecordFileError::None; }
};

// The reads and writes of one record, valid only inside RecordDatabase::withRecord.
class RecordCursor {
public:
    // Text of a field of the current record; "" past the last record.
    std::string ReadText(std::string_view field);
    // Number of a field as a 32-bit integer (see RecordDatabase.cpp for the conversions); 0 past the end.
    std::int32_t ReadNumber(std::string_view field);
    // Store into a field of the current record; false when nothing was stored.
    bool WriteField(std::string_view field, std::string_view text);
    bool WriteField(std::string_view field, std::int32_t number);
    bool WriteField(std::string_view field, const char* text) { return WriteField(field, std::string_view(text)); }

    int record() const { return m_record; }

private:
    friend class RecordDatabase;
    RecordCursor(RecordDatabase& db, int record) : m_db(db), m_record(record) {}
    template <class T, class Convert>
    T readField(std::string_view field, Convert convert);
    RecordDatabase& m_db;
    int m_record;
};

// One table of numbered records with named, typed fields in one password-protected file.
// Every go-to plus the reads or writes that follow it is one unit under one mutex.
class RecordDatabase {
public:
    // Called on a fatal data error (a read with no open database, of a missing field or of a
    // value of the wrong kind). The program's handler shows an error box and ends the program;
    // it must not return normally (tests install one that throws).
    using FatalHandler = std::function<void(const std::string& message)>;

    // How long opening waits for another program that holds the file locked (a write of its
    // own) before giving up; later reads and writes wait kBusyWaitMs.
    static constexpr int kOpenWaitMs = 5000;
    static constexpr int kBusyWaitMs = 2000;

    RecordDatabase() = default;
    ~RecordDatabase();
    RecordDatabase(const RecordDatabase&) = delete;
    RecordDatabase& operator=(const RecordDatabase&) = delete;

    // Opens the file with the password after checking every page of it, waiting for a writer
    // that holds it locked; on failure no database is open and the status says why. Never
    // creates or changes a file.
    RecordFileStatus open(const std::string& path, const std::string& password);
    void Close();
    bool isOpen() const;
    // Number of records (0 when closed).
    int recordCount();
    // Whether the open database's records have a field of that name.
    bool hasField(std::string_view field) const;

    // Goes to record n (below 1: record 1) and runs fn(RecordCursor&) under the lock.
    template <class Fn>
    auto withRecord(int n, Fn&& fn)
    {
        std::unique_lock lock(m_mutex);
        RecordCursor cursor(*this, n < 1 ? 1 : n);
        try {
            return fn(cursor);
        } catch (const FatalDataError& error) {
            // The handler may wait for another thread: call it with the lock released.
            lock.unlock();
            reportFatal(error.message);
        }
    }

    // Runs fn() as one transaction under the lock: fn goes to records with withRecord and
    // writes there. Everything it wrote is stored when it returns true; nothing is when it
    // returns false, when any write in it fails (whatever fn makes of that), when it throws or
    // when the commit fails. True only when stored. A transaction begun inside another joins it.
    bool transaction(const std::function<bool()>& fn);

    static void setFatalHandler(FatalHandler handler);
    // Creates a new database file from scratch with the given fields (used by the build tool
    // that makes the initial file, and by tests). Text fields and integer fields.
    static bool Create(const std::string& path, const std::string& password,
                       const std::vector<std::string>& textFields,
                       const std::vector<std::string>& numberFields,
                       const std::function<bool(sqlite3*)>& fill);

private:
    friend class RecordCursor;
    struct FatalDataError {
        std::string message;
    };
    [[noreturn]] static void fatal(const std::string& message) { throw FatalDataError{message}; }
    [[noreturn]] static void reportFatal(const std::string& message);
    // Passes a write's outcome on, noting a failure for the running transaction.
    bool written(bool ok);

    std::recursive_mutex m_mutex;
    sqlite3* m_db = nullptr;
    std::vector<std::string> m_fields;
    bool m_inTransaction = false;
    bool m_writeFailed = false;  // a write of the running transaction failed
};

}  // namespace karovi
