#include "data/Connection.h"

#include "app/Module.h"
#include "data/Backend.h"
#include "data/DatabaseError.h"
#include "data/EmbeddedBackend.h"
#include "data/SqlServerBackend.h"

namespace data {

namespace {

// The SQL Server back end (Qt Sql, with the ODBC driver behind it) is in the module
// tarvine_sqlserver, loaded when the first SQL Server connection opens: a console on the embedded
// database never loads it. A module that cannot be loaded fails the connection with the console's
// message to start the program again.
std::unique_ptr<Backend> makeSqlServerBackend(const DatabaseEndpoint &endpoint,
                                              const QString &server)
{
    // Looked up at every open (a loaded module is only counted again), so that a missing one is
    // reported at every attempt, on whichever thread opens.
    const auto create = reinterpret_cast<CreateSqlServerBackend>(app::requiredModuleFunction(
        QStringLiteral("tarvine_sqlserver"), "tarvine_create_sqlserver_backend"));
    return std::unique_ptr<Backend>(create(endpoint, server));
}

} // namespace

Connection::Connection(DatabaseEndpoint endpoint, QObject *parent)
    : QObject(parent), m_endpoint(std::move(endpoint)),
      m_server(m_endpoint.kind == DatabaseEndpoint::Kind::Embedded ? m_endpoint.embeddedPath
                                                                   : m_endpoint.primaryHost)
{
}

Connection::~Connection()
{
    close();
}

void Connection::setServer(const QString &server)
{
    if (server == m_server)
        return;
    close();
    m_server = server;
}

void Connection::open()
{
    if (m_backend && m_backend->isOpen())
        return;
    close(); // a back end whose link was lost
    if (m_endpoint.kind == DatabaseEndpoint::Kind::Embedded) {
        auto backend = std::make_unique<EmbeddedBackend>(m_server, m_endpoint.serverClock);
        backend->open(); // throws; nothing is kept on failure
        m_backend = std::move(backend);
        return;
    }
    const QString fallback =
        m_endpoint.fallbackHost.isEmpty() ? m_endpoint.primaryHost : m_endpoint.fallbackHost;
    m_server = m_endpoint.primaryHost;
    auto backend = makeSqlServerBackend(m_endpoint, m_server);
    try {
        backend->open();
    } catch (const DatabaseError &) {
        m_server = fallback;
        backend = makeSqlServerBackend(m_endpoint, m_server);
        backend->open(); // throws the fallback's error
    }
    m_backend = std::move(backend);
}

void Connection::close()
{
    if (m_backend) {
        m_backend->close();
        m_backend.reset();
        ++m_closes;
    }
}

bool Connection::connected() const
{
    return m_backend != nullptr;
}

Backend &Connection::backend()
{
    open();
    return *m_backend;
}

EmbeddedDatabase *Connection::embeddedDatabase() const
{
    const auto *embedded = dynamic_cast<const EmbeddedBackend *>(m_backend.get());
    return embedded ? embedded->database() : nullptr;
}

sqlite3 *Connection::embeddedHandle() const
{
    const auto *embedded = dynamic_cast<const EmbeddedBackend *>(m_backend.get());
    return embedded ? embedded->handle() : nullptr;
}

} // namespace data
