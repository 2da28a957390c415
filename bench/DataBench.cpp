// Reading one controller's year of history (525,600 TempCheck samples, one a minute) through
// data::Query -- open, next, fields by name -- against a plain sqlite3_step loop over the same
// SQL in the same run, alternating; judged by the ratio of the medians.
//
//   bench_data [--rows N] [--runs N] [--smoke]     exit code 1 when the ratio exceeds 1.5
#include "BenchConsole.h"
#include "BenchHistory.h"
#include "BenchReport.h"
#include "data/Connection.h"
#include "data/EmbeddedDatabase.h"
#include "data/Query.h"
#include "data/TsqlAdapter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

// The serial number the seeded history gets; the Where clause in HistoryLines names the same text,
// so the two must stay equal or both loops read no rows.
const QString Serial = QStringLiteral("BENCH0000001");
// A single T-SQL statement split over lines. queryLoop adds the lines one at a time, and main
// joins them with newlines and adapts them for the raw loop, so both loops run the same statement.
const QStringList HistoryLines = {QStringLiteral("select * from TempCheck"),
                                  QStringLiteral("Where SerialNo = 'BENCH0000001'"),
                                  QStringLiteral("And CheckDate >= '2023-01-01 00:00:00'"),
                                  QStringLiteral("And CheckDate <= '2023-12-31 23:59:59'"),
                                  QStringLiteral("Order by CheckDate ")};

// Each loop adds up what it reads, so the reads cannot be skipped. main compares rows, outputs and
// temp between the loops, but not textBytes.
struct Sums {
    qint64 rows = 0;
    double temp = 0;
    qint64 outputs = 0;
    qint64 textBytes = 0;
};

// The baseline: the same SQL, stepped and read with the C API, texts left as SQLite's bytes.
Sums rawLoop(sqlite3 *db, const QByteArray &sql)
{
    Sums s;
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr);
    // These column positions follow the order of TempCheck's columns under select *: CheckDate at
    // 1, TEMP at 2, and DOut1 to DOut5 at 4 to 8.
    const int checkDate = 1, temp = 2, out1 = 4;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++s.rows;
        s.textBytes += sqlite3_column_bytes(stmt, checkDate);
        // Fetching the text as well as its length makes the loop read the date bytes the way the
        // query's text read does.
        s.textBytes += sqlite3_column_text(stmt, checkDate) ? 1 : 0;
        s.temp += sqlite3_column_double(stmt, temp);
        for (int k = 0; k < 5; ++k)
            s.outputs += sqlite3_column_int(stmt, out1 + k) != 0;
    }
    sqlite3_finalize(stmt);
    return s;
}

const QString DOut[] = {QStringLiteral("DOut1"), QStringLiteral("DOut2"), QStringLiteral("DOut3"),
                        QStringLiteral("DOut4"), QStringLiteral("DOut5")};

// The console's way: the T-SQL text through the gateway, fields by name.
Sums queryLoop(data::Query &q, bool dateTimes)
{
    Sums s;
    // Closing and clearing first means each run builds the statement from the five lines again,
    // rather than adding them after the previous run's text.
    q.close();
    q.clear();
    for (const QString &line : HistoryLines)
        q.add(line);
    q.open();
    for (; !q.eof(); q.next()) {
        ++s.rows;
        // The flag chooses between two costs for the date column: converting it to a day number or
        // reading it as text.
        if (dateTimes)
            s.textBytes += qint64(q.asDayNumber(QStringLiteral("CheckDate")));
        else
            s.textBytes += q.asText(QStringLiteral("CheckDate")).size();
        s.temp += q.asFloat(QStringLiteral("TEMP"));
        for (const QString &name : DOut)
            s.outputs += q.asBoolean(name);
    }
    q.close();
    return s;
}

template <typename F> qint64 timed(F &&f)
{
    // The clean-up runs before the timer starts, so its cost is not counted; the result is in
    // nanoseconds.
    bench::startClean();
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bench::Report report(app.arguments());
    // Without --rows, the report picks the size: the full year, or 5000 rows for a smoke run.
    const int rows =
        bench::argument(app.arguments(), QStringLiteral("--rows"), report.size(525600, 5000));
    const int runs = bench::argument(app.arguments(), QStringLiteral("--runs"), report.runs(7));
    QTextStream out(stdout);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tarvine.db"));
    {
        auto database = data::EmbeddedDatabase::open(path);
        QElapsedTimer t;
        t.start();
        bench::fillHistory(database->handle(), Serial, rows);
        out << "filled " << rows << " TempCheck rows in " << t.elapsed() << " ms\n";
    }

    data::DatabaseEndpoint endpoint;
    endpoint.embeddedPath = path;
    data::Connection connection(endpoint);
    connection.open();
    data::Query query(connection, QStringLiteral("UniQueryGraph"));
    // adapt returns a list of statements, and the history text yields the first one.
    const QByteArray sql = data::TsqlAdapter::adapt(HistoryLines.join(u'\n')).front().sql.toUtf8();

    Sums raw, viaQuery, viaQueryDates;
    // Alternate so that both see the same cache state.
    timed([&] { raw = rawLoop(connection.embeddedHandle(), sql); }); // warm-up
    bench::Runs rawRuns, queryRuns, dateRuns;
    for (int i = 0; i < runs; ++i) {
        // Nanoseconds are divided by 1e6 to give milliseconds.
        rawRuns.add(double(timed([&] { raw = rawLoop(connection.embeddedHandle(), sql); })) / 1e6);
        queryRuns.add(double(timed([&] { viaQuery = queryLoop(query, false); })) / 1e6);
        dateRuns.add(double(timed([&] { viaQueryDates = queryLoop(query, true); })) / 1e6);
    }
    // The relative tolerance of one in a million allows, for example, a difference of 10 on a
    // temperature sum of 1e7.
    if (raw.rows != rows || viaQuery.rows != rows || raw.outputs != viaQuery.outputs ||
        qAbs(raw.temp - viaQuery.temp) > 1e-6 * qAbs(raw.temp)) {
        out << "MISMATCH: raw " << raw.rows << " rows, query " << viaQuery.rows << " rows\n";
        // Exit code 2 reports a wrong read, which is kept apart from 1, the code for a missed
        // ratio.
        return 2;
    }
    const QString label = QStringLiteral(" (%L1 rows)").arg(rows);
    // The goal is met when the median of the query's runs is at most 1.5 times the median of the
    // raw loop's runs.
    report.ratio(u"data::Query read, CheckDate as text"_qs + label, queryRuns,
                 u"sqlite3_step loop"_qs, rawRuns, 1.5);
    report.ratio(u"data::Query read, CheckDate as day number"_qs + label, dateRuns,
                 u"sqlite3_step loop"_qs, rawRuns, 1.5);
    return report.exitCode();
}
