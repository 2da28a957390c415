#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

namespace data {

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
    QString password;                 // deciphered, kept in memory only
    int connectTimeoutSeconds = 1;    // login
    int statementTimeoutSeconds = 30; // SqlServer: one statement, then it is cancelled
    // SqlServer: FreeTDS's encryption, "off", "request" (the login only, when the server can)
    // or "require" (the whole connection, or no connection).
    QString encryption = QStringLiteral("request");
    // Embedded: the clock behind GETDATE() (the console's Clock); empty for the PC's clock.
    std::function<QDateTime()> serverClock;
};

} // namespace data
