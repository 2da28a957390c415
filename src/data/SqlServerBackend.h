#pragma once

#include "data/Backend.h"
#include "data/Connection.h"

#include <vector>

namespace data {

class SqlServerResult;

// SQL Server through Qt's QODBC driver and the FreeTDS ODBC driver ("FreeTDS" as registered by
// Debian's tdsodbc). The server text is "host" or "host:port" (port from the endpoint otherwise);
// the login time-out is the endpoint's connect time-out. Result rows are read into memory when a
// statement runs, so the record count is known and the ODBC statement is free at once.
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

private:
    friend class SqlServerResult;
    void forget(SqlServerResult *result);

    DatabaseEndpoint m_endpoint;
    QString m_server;
    QString m_connectionName;
    bool m_open = false;
    std::vector<SqlServerResult *> m_results;
};

} // namespace data
