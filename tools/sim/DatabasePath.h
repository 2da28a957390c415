#pragma once

#include <QCommandLineOption>
#include <QString>
#include <QTextStream>

class QCommandLineParser;

namespace sim {

// The embedded database the console uses when none is given: TARVINE_DB=sqlite:PATH, else the
// build's database, which is Tarvine.db in the Documents folder (TARVINE_DOCUMENTS, else the
// user's Documents folder) unless the build names a SQL Server.
// Empty with *error set when that database is a SQL Server.
QString defaultDatabasePath(QString *error);

// The --db PATH option that `seed` and `run` share.
QCommandLineOption databaseOption();

// The file of --db, or the default database when the option is not given. Empty after telling
// why on err ("tarvine-sim COMMAND: ...") when there is no embedded database to use.
QString databasePathOf(const QCommandLineParser &parser, const char *command, QTextStream &err);

} // namespace sim
