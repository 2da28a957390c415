/*
 * Wraps the SQLite C API. Statement prepares one SQL text and turns every failing bind or step
 * into a thrown data::DatabaseError. Transaction brackets work in BEGIN IMMEDIATE and COMMIT, with
 * a rollback on unwinding, and queryInteger reads a single number.
 */
#include "Statement.h"

#include "data/DatabaseError.h"
#include "data/EmbeddedDatabase.h"

#include <sqlite3.h>

namespace sim {

namespace {

// Reads the connection's last error message, so it has to be called right after the failing call.
[[noreturn]] void fail(sqlite3 *db)
{
    throw data::DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
}

} // namespace

Statement::Statement(sqlite3 *db, const char *sql) : m_db(db)
{
    // SQLITE_PREPARE_PERSISTENT tells SQLite the statement will be kept and reused; the error
    // message names the SQL that failed to prepare.
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr) != SQLITE_OK)
        throw data::DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)) + QStringLiteral(" in: ") +
                                  QString::fromUtf8(sql));
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

Statement &Statement::bind(int index, qint64 value)
{
    if (sqlite3_bind_int64(m_stmt, index, value) != SQLITE_OK)
        fail(m_db);
    return *this;
}

Statement &Statement::bind(int index, double value)
{
    if (sqlite3_bind_double(m_stmt, index, value) != SQLITE_OK)
        fail(m_db);
    return *this;
}

Statement &Statement::bind(int index, const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    return bind(index, utf8.constData());
}

Statement &Statement::bind(int index, const char *utf8)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, which the QString overload needs because its
    // UTF-8 buffer is gone once it returns.
    if (sqlite3_bind_text(m_stmt, index, utf8, -1, SQLITE_TRANSIENT) != SQLITE_OK)
        fail(m_db);
    return *this;
}

Statement &Statement::bindNull(int index)
{
    if (sqlite3_bind_null(m_stmt, index) != SQLITE_OK)
        fail(m_db);
    return *this;
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE) {
        // Reset before throwing, so the statement can be bound and stepped again after the caller
        // catches.
        sqlite3_reset(m_stmt);
        fail(m_db);
    }
    return false;
}

void Statement::run()
{
    while (step()) {
    }
    // reset also clears the bindings, so every use binds all its parameters again; an unbound one
    // would be NULL.
    reset();
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

qint64 Statement::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

double Statement::real(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

QString Statement::text(int column) const
{
    const auto *utf8 = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    // column_bytes is read after column_text, so it gives the UTF-8 length; a NULL column gives a
    // null QString.
    return utf8 ? QString::fromUtf8(utf8, sqlite3_column_bytes(m_stmt, column)) : QString();
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

Transaction::Transaction(sqlite3 *db) : m_db(db)
{
    // IMMEDIATE takes the write lock at the start, so a busy database fails here rather than
    // halfway through the work.
    data::execSql(db, QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction()
{
    if (m_open)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit()
{
    data::execSql(m_db, QStringLiteral("COMMIT"));
    // Cleared only after COMMIT succeeded; if COMMIT throws, the destructor still rolls back.
    m_open = false;
}

qint64 queryInteger(sqlite3 *db, const char *sql)
{
    Statement query(db, sql);
    // No row gives 0, and so does a NULL value.
    return query.step() ? query.integer(0) : 0;
}

} // namespace sim
