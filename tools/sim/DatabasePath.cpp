/*
 * Resolves which embedded database file the simulator's commands open. An explicit --db value
 * wins. Otherwise the console's endpoint is derived from the environment, and a SQL Server
 * endpoint yields an empty path together with a message explaining why.
 */
#include "DatabasePath.h"

#include "data/Endpoint.h"

#include <QCommandLineParser>
#include <QStandardPaths>

namespace sim {

QString defaultDatabasePath(QString *error)
{
    // An unset or empty TARVINE_DOCUMENTS falls back to the platform's Documents folder, and the
    // chosen folder is handed to endpointFromEnvironment.
    QString documents = qEnvironmentVariable("TARVINE_DOCUMENTS");
    if (documents.isEmpty())
        documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const data::DatabaseEndpoint endpoint = data::endpointFromEnvironment(documents);
    if (endpoint.kind != data::DatabaseEndpoint::Kind::Embedded) {
        *error = QStringLiteral("the console's database is a SQL Server (%1), not an embedded "
                                "database; give --db PATH")
                     .arg(endpoint.primaryHost);
        return {};
    }
    return endpoint.embeddedPath;
}

QCommandLineOption databaseOption()
{
    return {QStringLiteral("db"), QStringLiteral("Embedded database file."),
            QStringLiteral("PATH")};
}

QString databasePathOf(const QCommandLineParser &parser, const char *command, QTextStream &err)
{
    const QString path = parser.value(QStringLiteral("db"));
    if (!path.isEmpty())
        return path;
    QString error;
    const QString fallback = defaultDatabasePath(&error);
    // Only an empty fallback is reported; the caller gets the empty path back and has no database
    // to open.
    if (fallback.isEmpty())
        err << "tarvine-sim " << command << ": " << error << Qt::endl;
    return fallback;
}

} // namespace sim
