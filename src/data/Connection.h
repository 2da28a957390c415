#pragma once

#include "data/Backend.h"
#include "data/DatabaseEndpoint.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

struct sqlite3;

namespace data {

class EmbeddedDatabase;
class ResultSet;

// The one connection of the console (UniConnection1). Query objects run on it; running a query
// while it is closed opens it first (implicit connect). Not thread-safe: UI thread only.
//
// SQL Server: every open, the first one and each reconnect alike, tries the primary host and,
// when that fails, the fallback host (the primary once more when there is no fallback).
// When the driver reports that the link to the server is gone, the back end is closed but the
// connection still counts as connected: the next statement reconnects, so the callers' own
// retries (the dashboard's tick, the count and registration timers) recover once the server is
// back. Only close() makes it not connected.
class Connection : public QObject {
    Q_OBJECT
public:
    explicit Connection(DatabaseEndpoint endpoint, QObject *parent = nullptr);
    ~Connection() override;

    const DatabaseEndpoint &endpoint() const { return m_endpoint; }

    // The server of the last open: a SQL Server host ("host" or "host:port", the endpoint's port
    // otherwise), or the embedded file's path. After a failed open, the last host tried.
    QString server() const { return m_server; }
    // The embedded file the next open uses (closes an open connection to another one). SQL Server
    // opens always follow the host rule above.
    void setServer(const QString &server);

    void open(); // throws DatabaseError; does nothing when already open
    void close();
    // How many times an open link was closed, by close() or to reconnect after a lost link.
    quint64 closes() const { return m_closes; }
    // Open, or its link was lost and the next statement reconnects.
    bool connected() const;

    Backend &backend(); // opens the connection when closed (implicit connect)

    // Where the statements that change data (Query::execute) run instead of on this connection:
    // the console hands them to a connection on another thread and waits for the answer without
    // holding its window. The runner returns the statement's first result, or nullptr. Empty (the
    // default): they run here.
    using StatementRunner =
        std::function<std::unique_ptr<ResultSet>(const QString &text, const Parameters &params)>;
    void setExecuteRunner(StatementRunner runner) { m_executeRunner = std::move(runner); }
    const StatementRunner &executeRunner() const { return m_executeRunner; }

    // The embedded database file behind an open embedded connection (nullptr otherwise), and its
    // raw SQLite handle for bulk work by fixtures and tools. Valid until close().
    EmbeddedDatabase *embeddedDatabase() const;
    sqlite3 *embeddedHandle() const;

private:
    DatabaseEndpoint m_endpoint;
    QString m_server;
    std::unique_ptr<Backend> m_backend;
    StatementRunner m_executeRunner;
    quint64 m_closes = 0;
};

} // namespace data
