// The SQL Server back end as a module of its own (tarvine_sqlserver), which the connection loads
// when the first SQL Server connection opens: Qt Sql and its ODBC driver are then loaded only by a
// console that works on a SQL Server, never at start-up.
#include "data/SqlServerBackend.h"

extern "C" Q_DECL_EXPORT data::Backend *
tarvine_create_sqlserver_backend(const data::DatabaseEndpoint &endpoint, const QString &server)
{
    return new data::SqlServerBackend(endpoint, server);
}
