/*
 * Writes made-up controller history into SQLite and reads two figures the benchmarks need: a
 * column's index in a prepared statement and the process's resident memory. fillHistory reuses one
 * prepared insert inside a single transaction, binding the values that change row by row; the
 * other columns are literals in the statement.
 */
#include "BenchHistory.h"

#include "data/EmbeddedDatabase.h"

#include <QDateTime>
#include <QFile>
#include <sqlite3.h>
#include <unistd.h>

namespace bench {

void fillHistory(sqlite3 *db, const QString &serial, int rows)
{
    // One transaction around every row, so that each insert is not committed on its own.
    data::execSql(db, QStringLiteral("BEGIN"));
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO TempCheck(SerialNo, CheckDate, Temp, SetTemp, DOut1, DOut2, "
                       "DOut3, DOut4, DOut5, DefrostMode, DefrostState, Err) "
                       "VALUES(?, ?, ?, -20.0, ?, ?, ?, ?, 0, 0, ?, '000')",
                       -1, &insert, nullptr);
    const QDateTime start(QDate(2023, 1, 1), QTime(0, 0));
    const QByteArray serialBytes = serial.toUtf8();
    for (int i = 0; i < rows; ++i) {
        const QByteArray when = start.addSecs(qint64(i) * 60)
                                    .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))
                                    .toUtf8();
        sqlite3_bind_text(insert, 1, serialBytes.constData(), int(serialBytes.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, when.constData(), int(when.size()), SQLITE_TRANSIENT);
        // Temp climbs by 0.1 from -20.0 to -10.1 over 100 rows, then starts again.
        sqlite3_bind_double(insert, 3, -20.0 + (i % 100) * 0.1);
        // DOut1 flips every 7 rows, DOut2 every 30 and DOut3 every 11.
        sqlite3_bind_int(insert, 4, (i / 7) % 2);
        sqlite3_bind_int(insert, 5, (i / 30) % 2);
        sqlite3_bind_int(insert, 6, (i / 11) % 2);
        // At one row a minute, the first 20 of every 360 rows are a defrost: i = 365 gives 5, so
        // on. The same value goes to DOut4 and DefrostState.
        const int defrost = (i % 360) < 20 ? 1 : 0;
        sqlite3_bind_int(insert, 7, defrost);
        sqlite3_bind_int(insert, 8, defrost);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    data::execSql(db, QStringLiteral("COMMIT"));
}

int columnOf(sqlite3_stmt *statement, const char *name)
{
    // The first matching column wins.
    for (int c = 0; c < sqlite3_column_count(statement); ++c)
        if (sqlite3_stricmp(sqlite3_column_name(statement, c), name) == 0)
            return c;
    return -1;
}

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    // The second field of statm is the resident size in pages, turned into bytes with the page
    // size; 0 when the file cannot be read or has fewer fields.
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

} // namespace bench
