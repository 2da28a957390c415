#pragma once

#include "data/Connection.h"

#include <QTcpServer>

namespace testing {

// A SQL Server endpoint as the build makes one, with loopback hosts ("127.0.0.1:PORT"), the
// password "pw" and the 1 s login time-out.
inline data::DatabaseEndpoint sqlServerEndpoint(const QString &primary,
                                                const QString &fallback = {},
                                                int statementTimeoutSeconds = 30)
{
    data::DatabaseEndpoint e;
    e.kind = data::DatabaseEndpoint::Kind::SqlServer;
    e.primaryHost = primary;
    e.fallbackHost = fallback;
    e.password = QStringLiteral("pw");
    e.connectTimeoutSeconds = 1;
    e.statementTimeoutSeconds = statementTimeoutSeconds;
    return e;
}

// "127.0.0.1:PORT" of a port where nothing listens (a connect is refused at once).
inline QString closedLoopbackPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return QStringLiteral("127.0.0.1:") + QString::number(probe.serverPort());
}

} // namespace testing
