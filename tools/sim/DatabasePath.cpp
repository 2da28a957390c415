#include "DatabasePath.h"

#include <QDir>
#include <QStandardPaths>

namespace sim {

QString defaultDatabasePath(QString *error)
{
    const QString db = qEnvironmentVariable("TARVINE_DB");
    if (db.startsWith(QLatin1String("sqlite:")))
        return db.mid(7);
    if (!db.isEmpty()) {
        *error = QStringLiteral("TARVINE_DB=%1 is not an embedded database").arg(db);
        return {};
    }
    QString documents = qEnvironmentVariable("TARVINE_DOCUMENTS");
    if (documents.isEmpty())
        documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).filePath(QStringLiteral("Tarvine.db"));
}

} // namespace sim
