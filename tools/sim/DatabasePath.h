#pragma once

#include <QString>

namespace sim {

// The embedded database the console uses when none is given: TARVINE_DB=sqlite:PATH, else
// Tarvine.db in the Documents folder (TARVINE_DOCUMENTS, else the user's Documents folder).
// Empty with *error set when TARVINE_DB points at a SQL Server.
QString defaultDatabasePath(QString *error);

} // namespace sim
