// The temperature record of many controllers against the raw read of the same rows.
//
//   bench_record [--controllers 30] [--days 30] [--runs 3] [--smoke]
//
// --smoke: two controllers, one day, one run (the tests' check that it still runs).
// Seeds an embedded database with one-minute samples of every controller over `days` whole days
// (30 x 30 days: 1.3 million rows), then compares, the median of `runs`:
//   raw     the rows of each controller's period stepped through with the SQLite C API, every
//           column read, nothing kept;
//   record  what the console does for one PDF of all of them: each controller's sheet read over
//           the console's connection, the rules run, the PDF written.
// Memory: the peak resident size during the record above the resident size before it.
#include "BenchConsole.h"
#include "data/Connection.h"
#include "data/Endpoint.h"
#include "history/RecordPdf.h"
#include "history/RecordRead.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A line of /proc/self/status in kilobytes ("VmRSS", "VmHWM").
qint64 statusKilobytes(const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(QByteArray(key + ':')))
            return line.mid(key.size() + 1).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

// Starts a new peak of the resident size.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void check(int rc, sqlite3 *db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

QString serialOf(int controller)
{
    return QStringLiteral("TV%1").arg(controller, 10, 10, QChar(u'0'));
}

// Controllers 1..count of owner 1, each with a sample a minute from `first` for `days` days:
// 3.0 degrees with an hour at 9.0 every afternoon.
void seed(sqlite3 *db, int count, const QDate &first, int days)
{
    check(sqlite3_exec(db,
                       "BEGIN; INSERT INTO MasterUser(UserID, MasterID, LoginID, Name, Position)"
                       " VALUES (1, 1, 'bench', '벤치마트', '관리자');",
                       nullptr, nullptr, nullptr),
          db);
    sqlite3_stmt *controller = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO ControllerInfo(ControllerID, SerialNo, Serial, MasterID,"
                             " ModelCODE, ControllerName, HighTemp, LowTemp)"
                             " VALUES (?, ?, ?, 1, 'RZ410', ?, 5.0, 0.0)",
                             -1, &controller, nullptr),
          db);
    sqlite3_stmt *sample = nullptr;
    check(
        sqlite3_prepare_v2(db,
                           "INSERT INTO TempCheck(SerialNo, CheckDate, Temp, SetTemp, DOut1, DOut2,"
                           " DOut3, DOut4, DOut5, DefrostMode, DefrostState, Err)"
                           " VALUES (?, ?, ?, 2.0, 1, 0, 0, 0, 0, 0, 0, '000')",
                           -1, &sample, nullptr),
        db);
    const QDateTime start = first.startOfDay();
    for (int c = 1; c <= count; ++c) {
        const QByteArray serial = serialOf(c).toUtf8();
        const QByteArray name = QStringLiteral("냉장고%1").arg(c).toUtf8();
        sqlite3_bind_int(controller, 1, c);
        sqlite3_bind_text(controller, 2, serial.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(controller, 3, serial.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(controller, 4, name.constData(), -1, SQLITE_TRANSIENT);
        check(sqlite3_step(controller), db);
        sqlite3_reset(controller);
        for (int m = 0; m < days * 1440; ++m) {
            const QByteArray time =
                start.addSecs(60 * m).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).toUtf8();
            const int minuteOfDay = m % 1440;
            sqlite3_bind_text(sample, 1, serial.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(sample, 2, time.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(sample, 3, minuteOfDay >= 840 && minuteOfDay < 900 ? 9.0 : 3.0);
            check(sqlite3_step(sample), db);
            sqlite3_reset(sample);
        }
    }
    sqlite3_finalize(controller);
    sqlite3_finalize(sample);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
}

// Every column of every row of each controller's period, read and dropped.
qint64 rawRead(sqlite3 *db, int count, const QString &from, const QString &to)
{
    sqlite3_stmt *statement = nullptr;
    check(sqlite3_prepare_v2(db,
                             "SELECT CheckDate, Temp, SetTemp, DOut1, DOut2, DOut3, DOut4, DOut5,"
                             " Err, DefrostState FROM TempCheck WHERE SerialNo = ?"
                             " AND CheckDate >= ? AND CheckDate < ? ORDER BY CheckDate",
                             -1, &statement, nullptr),
          db);
    const QByteArray fromText = from.toUtf8();
    const QByteArray toText = to.toUtf8();
    qint64 rows = 0;
    double sum = 0;
    for (int c = 1; c <= count; ++c) {
        const QByteArray serial = serialOf(c).toUtf8();
        sqlite3_bind_text(statement, 1, serial.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, 2, fromText.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, 3, toText.constData(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            sum += double(sqlite3_column_bytes(statement, 0));
            for (int column = 1; column < 10; ++column)
                sum += column == 8 ? double(sqlite3_column_bytes(statement, column))
                                   : sqlite3_column_double(statement, column);
            ++rows;
        }
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    return sum > 0 ? rows : 0;
}

// The median time of `runs` runs: a run disturbed by the busy machine decides nothing.
template <typename F> qint64 medianOf(int runs, F &&f)
{
    std::vector<qint64> times;
    for (int i = 0; i < std::max(runs, 1); ++i) {
        QElapsedTimer timer;
        timer.start();
        f();
        times.push_back(timer.elapsed());
    }
    std::nth_element(times.begin(), times.begin() + std::ptrdiff_t(times.size() / 2), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool smoke = args.contains(QStringLiteral("--smoke"));
    const int controllers = bench::argument(args, QStringLiteral("--controllers"), smoke ? 2 : 30);
    const int days = bench::argument(args, QStringLiteral("--days"), smoke ? 1 : 30);
    const int runs = bench::argument(args, QStringLiteral("--runs"), smoke ? 1 : 3);
    QTextStream out(stdout);

    QTemporaryDir dir;
    data::DatabaseEndpoint endpoint;
    endpoint.embeddedPath = dir.filePath(QStringLiteral("bench.db"));
    data::Connection connection(endpoint);
    connection.open();
    const QDate first(2026, 3, 1);
    seed(connection.embeddedHandle(), controllers, first, days);
    const QDateTime from = first.startOfDay();
    const QDateTime to = first.addDays(days).startOfDay();
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz");

    qint64 rows = 0;
    const qint64 rawMs = medianOf(runs, [&] {
        rows = rawRead(connection.embeddedHandle(), controllers, from.toString(format),
                       to.toString(format));
    });

    qint64 bytes = 0;
    qint64 peakKb = 0;
    const qint64 recordMs = medianOf(runs, [&] {
        const qint64 beforeKb = statusKilobytes("VmRSS");
        resetPeak();
        std::vector<history::RecordSheet> sheets;
        for (int c = 1; c <= controllers; ++c)
            sheets.push_back(history::readRecordSheet(connection, {c, from, to}));
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        history::writeRecordPdf(pdf, sheets,
                                {history::serverTime(connection), QStringLiteral("bench")});
        bytes = pdf.size();
        peakKb = std::max(peakKb, statusKilobytes("VmHWM") - beforeKb);
    });

    out << "rows " << rows << " (" << controllers << " controllers x " << days << " days)\n"
        << "raw read   " << rawMs << " ms\n"
        << "record PDF " << recordMs << " ms (" << bytes / 1024 << " KiB), "
        << QString::number(double(recordMs) / double(std::max<qint64>(rawMs, 1)), 'f', 2)
        << " x the raw read\n"
        << "memory     +" << peakKb / 1024 << " MiB peak resident above the start\n";
    return 0;
}
