// The temperature record of many controllers against the raw read of the same rows.
//
//   bench_record [--controllers 30] [--days 30] [--runs 5] [--smoke]
//
// --smoke: two controllers, one day, one run (the tests' check that it still runs).
// Seeds an embedded database with one-minute samples of every controller over `days` whole days
// (30 x 30 days: 1.3 million rows), then compares, alternating runs, the medians of:
//   raw     the record's statement of each controller's period stepped with the SQLite C API, the
//           same columns read, nothing kept;
//   record  what the console does for one PDF of all of them: each controller's sheet read over
//           the console's connection, the rules run, the PDF written into a file.
// Memory: the peak resident size during the record above the resident size before it.
// Wall time: the record writes a file. Exit code 1 when a goal is missed.
#include "BenchConsole.h"
#include "BenchReport.h"
#include "data/Connection.h"
#include "data/Endpoint.h"
#include "history/RecordPdf.h"
#include "history/RecordRead.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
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

// The record's statement of each controller's period, its columns read and dropped.
qint64 rawRead(sqlite3 *db, int count, const QString &from, const QString &to)
{
    sqlite3_stmt *statement = nullptr;
    check(sqlite3_prepare_v2(db,
                             "SELECT CheckDate, Temp, Err, DefrostState FROM TempCheck"
                             " WHERE SerialNo = ? AND CheckDate >= ? AND CheckDate < ?"
                             " ORDER BY CheckDate",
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
            sum += sqlite3_column_double(statement, 1);
            sum += double(sqlite3_column_bytes(statement, 2));
            sum += sqlite3_column_double(statement, 3);
            ++rows;
        }
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    return sum > 0 ? rows : 0;
}

double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    bench::Report report(args);
    const int controllers =
        bench::argument(args, QStringLiteral("--controllers"), report.size(30, 2));
    const int days = bench::argument(args, QStringLiteral("--days"), report.size(30, 1));
    const int runs = bench::argument(args, QStringLiteral("--runs"), report.runs(5));

    QTemporaryDir dir;
    data::DatabaseEndpoint endpoint;
    endpoint.embeddedPath = dir.filePath(QStringLiteral("bench.db"));
    data::Connection connection(endpoint);
    connection.open();
    const QDate first(2026, 3, 1);
    seed(connection.embeddedHandle(), controllers, first, days);
    const QDateTime from = first.startOfDay();
    const QDateTime to = first.addDays(days).startOfDay();
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    const QString pdfPath = dir.filePath(QStringLiteral("record.pdf"));

    qint64 rows = 0;
    bench::Runs raw, record, memory;
    for (int run = 0; run < std::max(runs, 1); ++run) {
        QElapsedTimer timer;
        bench::startClean();
        timer.start();
        rows = rawRead(connection.embeddedHandle(), controllers, from.toString(format),
                       to.toString(format));
        raw.add(elapsedMs(timer));

        const qint64 beforeKb = statusKilobytes("VmRSS");
        resetPeak();
        bench::startClean();
        timer.start();
        {
            std::vector<history::RecordSheet> sheets;
            for (int c = 1; c <= controllers; ++c)
                sheets.push_back(history::readRecordSheet(connection, {c, from, to}));
            QFile pdf(pdfPath);
            if (!pdf.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(pdfPath));
                return 2;
            }
            history::writeRecordPdf(pdf, sheets,
                                    {history::serverTime(connection), QStringLiteral("bench")});
        }
        record.add(elapsedMs(timer));
        memory.add(double(std::max<qint64>(0, statusKilobytes("VmHWM") - beforeKb)) / 1024);
    }

    const QString label = QStringLiteral(" (%1 controllers x %2 days, %L3 rows)")
                              .arg(controllers)
                              .arg(days)
                              .arg(rows);
    std::printf("PDF: %lld KiB\n", QFileInfo(pdfPath).size() / 1024);
    report.ratio(QStringLiteral("temperature record PDF") + label, record,
                 QStringLiteral("raw read, same rows and columns"), raw, 2.0);
    report.limit(QStringLiteral("temperature record PDF, memory added"), memory,
                 QStringLiteral("MB"), 30, true);
    return report.exitCode();
}
