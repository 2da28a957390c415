#pragma once

#include "data/Backend.h"
#include "data/DatabaseEndpoint.h"
#include "data/DatabaseError.h"

#include <QObject>
#include <vector>

class QSqlError;

namespace data {

class SqlServerResult;

// SQL Server through Qt's QODBC driver and the FreeTDS ODBC driver ("FreeTDS" as registered by
// Debian's tdsodbc). The server text is "host" or "host:port" (port from the endpoint otherwise).
// The login time-out is the endpoint's connect time-out; each statement has the endpoint's
// statement time-out of its own, after which the driver cancels it and the run fails.
//
// Rows are read from the driver as the caller moves through them. The driver holds one pending
// result per connection, so the remaining rows of an unfinished result are read into memory
// before another statement runs, when the record count is asked for, and once control is back in
// the event loop (the server then keeps no locks and no half-sent result for an idle console).
//
// Every statement of a batch is checked: the first error fails the run. A batch of several
// statements runs in a transaction, so it is written as a whole or not at all.
//
// When the driver says the link to the server is dead (after any failure), the back end closes
// itself; the connection opens a new one for the next statement.
//
// The back end and Qt Sql, which it links, live in the module tarvine_sqlserver, which the
// connection loads when the first SQL Server connection opens (CreateSqlServerBackend).
class SqlServerBackend final : public Backend {
public:
    SqlServerBackend(const DatabaseEndpoint &endpoint, const QString &server);
    ~SqlServerBackend() override;

    void open() override;
    void close() override;
    bool isOpen() const override { return m_open; }
    std::unique_ptr<ResultSet> run(const QString &text, const Parameters &params) override;

    // The ODBC connection string for an endpoint and server (password included).
    static QString connectionString(const DatabaseEndpoint &endpoint, const QString &server);

    // The text sent for a statement: its :Name placeholders replaced by the values as T-SQL
    // literals (texts as N'...' with quotes doubled; no value: NULL).
    static QString statementText(const QString &text, const Parameters &params);

    // What the driver's first error record says of a failure: its SQLSTATE and the server's own
    // error number (0 when the failure is the driver's).
    struct Diagnosis {
        QString sqlState;
        int nativeError = 0;
    };

    // A failed statement as the console reports it: the driver's or server's text as message()
    // for the log memo, a kind and a Korean operator text. A lost link (Unreachable) and the
    // statement time-out (Busy) keep texts of their own; an error a procedure raised for the
    // operator (number 50000 and up) is shown as the procedure wrote it.
    static DatabaseError failure(const QSqlError &error, const Diagnosis &diagnosis, bool linkLost,
                                 int timeoutSeconds);

private:
    friend class SqlServerResult;
    [[noreturn]] void fail(const QSqlError &error, const Diagnosis &diagnosis);
    bool linkDead() const;
    void forget(SqlServerResult *result);
    void bufferLiveResults();
    void bufferWhenIdle();

    DatabaseEndpoint m_endpoint;
    QString m_server;
    QString m_connectionName;
    bool m_open = false;
    std::vector<SqlServerResult *> m_results; // every result not yet destroyed
    QObject m_idle;                           // context of the idle buffering; dies with this
    bool m_idleScheduled = false;
};

// What the module tarvine_sqlserver exports as tarvine_create_sqlserver_backend: a closed back end.
using CreateSqlServerBackend = Backend *(*)(const DatabaseEndpoint &endpoint,
                                            const QString &server);

} // namespace data
