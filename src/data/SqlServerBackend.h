#pragma once

#include "data/Backend.h"
#include "data/Connection.h"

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

    // The operator's text for a failed statement: a time-out or a lost link in Korean, any other
    // failure as the server's or driver's own message.
    static QString failureText(const QSqlError &error, bool linkLost, int timeoutSeconds);

private:
    friend class SqlServerResult;
    [[noreturn]] void fail(const QSqlError &error);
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

} // namespace data
