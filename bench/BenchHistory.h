#pragma once

#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <limits>

struct sqlite3;
struct sqlite3_stmt;

namespace bench {

// One controller's history written straight into an embedded database: `rows` TempCheck samples
// of `serial`, one a minute from 2023-01-01 00:00, the outputs switching in overlapping cycles
// (output 4 a defrost of 20 minutes every 6 hours).
void fillHistory(sqlite3 *db, const QString &serial, int rows);

// The shortest of `runs` runs of f, in nanoseconds.
template <typename F> qint64 bestOf(int runs, F &&f)
{
    qint64 bestNs = std::numeric_limits<qint64>::max();
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        bestNs = std::min(bestNs, t.nsecsElapsed());
    }
    return bestNs;
}

// The index of a prepared statement's column, its name compared without regard to letter case;
// -1 when there is none.
int columnOf(sqlite3_stmt *statement, const char *name);

// Resident memory of this process now, in bytes (Linux).
qint64 residentBytes();

} // namespace bench
