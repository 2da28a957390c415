#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

struct sqlite3;

namespace data {

class Backend;
class EmbeddedDatabase;

// Where the database is: the embedded SQLite file, or a SQL Server host with its fallback.
struct DatabaseEndpoint {
    enum class Kind { Embedded, SqlServer };
    Kind kind = Kind::Embedded;
    QString embeddedPath; // Embedded: the SQLite file
    QString primaryHost;  // SqlServer
    QString fallbackHost; // SqlServer, may be empty
    int port = 18068;
    QString database = QStringLiteral("TARVINE");
    QString user = QStringLiteral("TARVINE");
    QString password; // deciphered, kept in memory only
    int connectTimeoutSeconds = 1;
    // Embedded: the clock behind GETDATE() (the console's Clock); empty for the PC's clock.
    std::function<QDateTime()> serverClock;
};

// The one connection of the console (UniConnection1). Query objects run on it; running a query
// while it is closed opens it first (implicit connect). Not thread-safe: UI thread only.
class Connection : public QObject {
    Q_OBJECT
public:
    explicit Connection(DatabaseEndpoint endpoint, QObject *parent = nullptr);
    ~Connection() override;

    const DatabaseEndpoint &endpoint() const { return m_endpoint; }

    // The server the next open uses: a SQL Server host, or the embedded file's path.
    // For SQL Server "host" or "host:port" (the endpoint's port otherwise).
    QString server() const { return m_server; }
    void setServer(const QString &server); // closes an open connection to another server

    void open(); // throws DatabaseError; does nothing when already open
    void close();
    bool connected() const;

    Backend &backend(); // opens the connection when closed (implicit connect)

    // The embedded database file behind an open embedded connection (nullptr otherwise), and its
    // raw SQLite handle for bulk work by fixtures and tools. Valid until close().
    EmbeddedDatabase *embeddedDatabase() const;
    sqlite3 *embeddedHandle() const;

private:
    DatabaseEndpoint m_endpoint;
    QString m_server;
    std::unique_ptr<Backend> m_backend;
};

} // namespace data
