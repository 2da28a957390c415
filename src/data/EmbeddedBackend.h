#pragma once

#include "data/Backend.h"
#include "data/EmbeddedDatabase.h"

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace data {

class EmbeddedResult;

// A prepared SQLite statement owned for one use. Parameters (:Name or @Name in the text) are
// bound by name without regard to letter case; a parameter without a value is NULL.
class SqliteStatement {
public:
    SqliteStatement(sqlite3 *db, const QString &sql); // throws DatabaseError
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    void bind(const Parameters &params);
    bool step(); // true: on a row; false: done. Throws DatabaseError.
    sqlite3_stmt *get() const { return m_stmt; }
    sqlite3_stmt *release(); // hands the statement over (to a result)

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

// The embedded back end of the connection: one EmbeddedDatabase file, the T-SQL adapter and the
// embedded procedures.
//
// A single statement's rows are read straight from SQLite as the caller moves through them. An
// unfinished SQLite read holds the connection's read snapshot (and would hold back the commit of
// a later write on the same handle, and keeps the data server's writes from being checkpointed
// into the file), so the remaining rows are read into memory before any other statement runs,
// whenever the record count is asked for, and once control is back in the event loop (a handler
// that read only the first row of its result does not keep the snapshot while the console idles).
class EmbeddedBackend final : public Backend {
public:
    explicit EmbeddedBackend(QString path, EmbeddedDatabase::ServerClock serverClock = {});
    ~EmbeddedBackend() override;

    void open() override;
    void close() override;
    bool isOpen() const override { return m_database != nullptr; }
    std::unique_ptr<ResultSet> run(const QString &text, const Parameters &params) override;

    // The open file (nullptr when closed).
    EmbeddedDatabase *database() const { return m_database.get(); }
    sqlite3 *handle() const;

    // Runs one SQLite statement; returns its rows (nullptr for a statement without columns).
    // Lazy: rows are read from SQLite while the caller moves (see above); otherwise all at once.
    std::unique_ptr<ResultSet> execute(const QString &sql, const Parameters &params, bool lazy);

private:
    friend class EmbeddedResult;
    void forget(EmbeddedResult *result);
    void bufferLiveResults();
    void bufferWhenIdle();
    std::unique_ptr<ResultSet> adopt(SqliteStatement &statement, bool hasRow, bool lazy);

    QString m_path;
    EmbeddedDatabase::ServerClock m_serverClock;
    std::unique_ptr<EmbeddedDatabase> m_database;
    std::vector<EmbeddedResult *> m_results; // every result not yet destroyed
    QObject m_idle;                          // context of the idle buffering; dies with this
    bool m_idleScheduled = false;
};

} // namespace data
