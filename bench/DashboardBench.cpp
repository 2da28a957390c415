// One MainRefresh of a dashboard page on an embedded database of 10,000 controllers with a day
// of history each: CPU time per refresh for the first, a middle and the last page, and the query
// plans of the statements the refresh runs (none may touch the history table TempCheck, and none
// may step through a full scan).
//
//   bench_dashboard [--controllers N] [--samples N] [--runs N]
//   exit code 1 when a page's median refresh costs 20 ms of CPU or more, or a statement of the
//   refresh reads TempCheck or scans a table.
#include "BenchConsole.h"
#include "app/TfTarvine.h"
#include "dashboard/Dashboard.h"
#include "dashboard/DashboardRefresh.h"
#include "data/Connection.h"
#include "data/DateTimeText.h"
#include "data/EmbeddedBackend.h"
#include "data/EmbeddedDatabase.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

// 10,000 controllers of owner 1, each with its latest state, a day of history and every tenth
// with an alarm row.
void fill(sqlite3 *db, int controllers, int samples, const QDateTime &now)
{
    data::execSql(db, QStringLiteral("BEGIN"));
    data::execSql(
        db,
        QStringLiteral(
            "INSERT OR REPLACE INTO Model(Code, ModelID, Name, InCount, OutCount, K1Name, K2Name, "
            "K3Name, "
            "K4Name, K1Color2, K2Color2, K3Color2, K4Color2, K1Index, K2Index, K3Index, K4Index) "
            "VALUES ('BENCH', 99, 'RZ410', 3, 4, 'COMP', 'FAN', 'DEF', 'LAMP', 2003199, 3329330, "
            "16747520, "
            "16766720, 1, 2, 4, 5)"));
    sqlite3_stmt *info = nullptr, *state = nullptr, *history = nullptr, *alarm = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO ControllerInfo(ControllerID, SerialNo, Serial, MasterID, ModelCODE, "
        "ControllerName, HighTemp, LowTemp, Alarm, WritingDateTime, In1, In2, In3) "
        "VALUES (?, ?, ?, 1, 'BENCH', ?, 10.0, -30.0, 1, '2026-01-05', 'DOOR', 'HP', 'LP')",
        -1, &info, nullptr);
    sqlite3_prepare_v2(
        db,
        "INSERT INTO TempState(SerialNo, ControllerID, CheckDate, Temp, SetTemp, DIn1, "
        "DOut1, DOut2, PowerState, Err) VALUES (?, ?, ?, ?, -20.0, 1, 1, ?, 1, '000')",
        -1, &state, nullptr);
    sqlite3_prepare_v2(
        db,
        "INSERT INTO TempCheck(SerialNo, CheckDate, Temp, SetTemp, DOut1, DOut2, DOut3, "
        "DOut4, DOut5, DefrostMode, DefrostState, Err) "
        "VALUES (?, ?, ?, -20.0, 1, 0, 0, 0, 0, 0, 0, '000')",
        -1, &history, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO Alarm(ControllerID, ErrCode, StartTime, EndTime) "
                       "VALUES (?, 'HIGH', ?, '')",
                       -1, &alarm, nullptr);
    const QByteArray latest = data::storedDateTime(now.addSecs(-30)).toUtf8();
    const qint64 step = samples > 0 ? 86400 / samples : 0;
    for (int c = 1; c <= controllers; ++c) {
        const QByteArray serial = QStringLiteral("BN%1").arg(c, 8, 10, QLatin1Char('0')).toUtf8();
        const QByteArray name = QStringLiteral("창고 %1").arg(c).toUtf8();
        sqlite3_bind_int(info, 1, c);
        sqlite3_bind_text(info, 2, serial.constData(), int(serial.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(info, 3, serial.constData(), int(serial.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(info, 4, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_step(info);
        sqlite3_reset(info);
        sqlite3_bind_text(state, 1, serial.constData(), int(serial.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(state, 2, c);
        sqlite3_bind_text(state, 3, latest.constData(), int(latest.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(state, 4, -20.0 + (c % 50) * 0.1);
        sqlite3_bind_int(state, 5, c % 2);
        sqlite3_step(state);
        sqlite3_reset(state);
        for (int s = 0; s < samples; ++s) {
            const QByteArray when = data::storedDateTime(now.addSecs(-86400 + s * step)).toUtf8();
            sqlite3_bind_text(history, 1, serial.constData(), int(serial.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(history, 2, when.constData(), int(when.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(history, 3, -20.0 + (s % 40) * 0.1);
            sqlite3_step(history);
            sqlite3_reset(history);
        }
        if (c % 10 == 0) {
            sqlite3_bind_int(alarm, 1, c);
            sqlite3_bind_text(alarm, 2, latest.constData(), int(latest.size()), SQLITE_TRANSIENT);
            sqlite3_step(alarm);
            sqlite3_reset(alarm);
        }
    }
    for (sqlite3_stmt *s : {info, state, history, alarm})
        sqlite3_finalize(s);
    data::execSql(db, QStringLiteral("COMMIT"));
}

// Every statement SQLite finishes on the console's handle, with its full-scan steps.
struct StatementLog {
    struct Entry {
        QString sql;
        int fullScanSteps;
    };
    std::vector<Entry> entries;
};

int traceStatement(unsigned type, void *context, void *statement, void *)
{
    if (type == SQLITE_TRACE_PROFILE) {
        auto *stmt = static_cast<sqlite3_stmt *>(statement);
        static_cast<StatementLog *>(context)->entries.push_back(
            {QString::fromUtf8(sqlite3_sql(stmt)),
             sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_FULLSCAN_STEP, 0)});
    }
    return 0;
}

QStringList queryPlan(sqlite3 *db, const QString &sql)
{
    QStringList lines;
    sqlite3_stmt *plan = nullptr;
    const QByteArray text = (QStringLiteral("EXPLAIN QUERY PLAN ") + sql).toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), -1, &plan, nullptr) != SQLITE_OK)
        return {QStringLiteral("(no plan: %1)").arg(QString::fromUtf8(sqlite3_errmsg(db)))};
    while (sqlite3_step(plan) == SQLITE_ROW)
        lines << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(plan, 3)));
    sqlite3_finalize(plan);
    return lines;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList args = application.arguments();
    const int controllers = bench::argument(args, QStringLiteral("--controllers"), 10000);
    const int samples = bench::argument(args, QStringLiteral("--samples"), 288);
    const int runs = bench::argument(args, QStringLiteral("--runs"), 25);

    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("Tarvine.db"));
    const QDateTime now = QDateTime::currentDateTime();
    {
        auto database = data::EmbeddedDatabase::open(path);
        std::printf("filling: %d controllers, %d history samples each ...\n", controllers, samples);
        std::fflush(stdout);
        fill(database->handle(), controllers, samples, now);
    }

    app::TfTarvine window(bench::services(folder.path(), path));
    dashboard::Dashboard dashboard(window);
    window.resize(1920, 1080);
    window.show();
    for (const char *name : {"TimerFirstCheck", "Timer_Check", "Timer_Update", "TimerTempCheck"})
        window.timer(QString::fromLatin1(name))->stop();
    window.signIn().LoginMasterID = 1;
    window.signIn().PageNo = 1;
    window.UniConnection1().open();
    window.requestControllerCount();
    window.activate(QStringLiteral("TabItemMain"));
    window.setWindowState(Qt::WindowNoState);
    window.resize(1920, 1080);
    QApplication::processEvents();

    auto &backend = dynamic_cast<data::EmbeddedBackend &>(window.UniConnection1().backend());
    StatementLog log;
    sqlite3_trace_v2(backend.handle(), SQLITE_TRACE_PROFILE, traceStatement, &log);

    const int lastPage = window.signIn().PageCount;
    std::printf("pages: %d\n\n%-10s %12s %12s %12s %16s\n", lastPage, "page", "median ms", "max ms",
                "wall ms", "with paint ms");
    bool fast = true;
    for (int page : {1, (lastPage + 1) / 2, lastPage}) {
        window.signIn().PageNo = page;
        std::vector<double> cpu, wall, painted;
        for (int run = 0; run < runs; ++run) {
            const double startCpu = bench::cpuMs();
            QElapsedTimer stopwatch;
            stopwatch.start();
            dashboard.refresh().MainRefresh();
            cpu.push_back(bench::cpuMs() - startCpu);
            wall.push_back(double(stopwatch.nsecsElapsed()) / 1e6);
            QApplication::processEvents(); // layout and paint, as the event loop would do next
            painted.push_back(bench::cpuMs() - startCpu);
        }
        std::sort(cpu.begin(), cpu.end());
        std::sort(wall.begin(), wall.end());
        std::sort(painted.begin(), painted.end());
        const double median = cpu[cpu.size() / 2];
        std::printf("%-10d %12.2f %12.2f %12.2f %16.2f\n", page, median, cpu.back(),
                    wall[wall.size() / 2], painted[painted.size() / 2]);
        fast = fast && median < 20.0;
    }

    // The statements of one refresh and their plans.
    log.entries.clear();
    dashboard.refresh().MainRefresh();
    sqlite3 *planner = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &planner, SQLITE_OPEN_READONLY, nullptr);
    bool indexed = true;
    std::printf("\nstatements of one refresh:\n");
    for (const auto &entry : log.entries) {
        const QStringList plan = queryPlan(planner, entry.sql);
        const bool history = entry.sql.contains(QStringLiteral("TempCheck"), Qt::CaseInsensitive) ||
                             plan.join(QLatin1Char('\n')).contains(QStringLiteral("TempCheck"));
        indexed = indexed && !history && entry.fullScanSteps == 0;
        std::printf("- %s\n  full-scan steps: %d\n", qPrintable(entry.sql.simplified()),
                    entry.fullScanSteps);
        for (const QString &line : plan)
            std::printf("  plan: %s\n", qPrintable(line));
    }
    sqlite3_close(planner);
    std::printf("\nrefresh under 20 ms CPU: %s; history untouched and no full scan: %s\n",
                fast ? "yes" : "NO", indexed ? "yes" : "NO");
    return fast && indexed ? 0 : 1;
}
