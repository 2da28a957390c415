#pragma once

#include <QByteArray>
#include <QString>

struct sqlite3;

namespace bench {

// The floor of the history CSV: the export's statement stepped with the C API and the same lines
// written straight from SQLite's values into a file in 1 MiB chunks (the names of the outputs
// encoded once each, as the export does). `firstLines` are the two heading lines, already
// encoded. Returns false when the statement or the file fails.
bool writeCsvBaseline(sqlite3 *db, const QByteArray &sql, bool defrostModel,
                      const QByteArray &firstLines, const QString &path);

} // namespace bench
