// The dashboard on an embedded database of 10,000 controllers with a day of history each, a few
// state reports each, a year of alarms and 10,000 acknowledgements (about 1.3 million rows):
//  - one MainRefresh: CPU time per refresh for the first, a middle and the last page, and the
//    query plans of the statements the refresh runs (none may touch the history table TempCheck,
//    and none may step through a full scan);
//  - what the title bar's fleet status adds to a refresh: its one statement over every
//    controller of the owner, and its active-alarm part alone, against the refresh without it;
//  - what the triggers that keep the fleet status cost the data server's write of a state report;
//  - the live dashboard: process CPU time per second while the console runs its event loop with
//    the 3 s refresh, all twelve tiles of page 1 flashing, and, for comparison, with none flashing.
//
//   bench_dashboard [--controllers N] [--samples N] [--states-per-controller N]
//                   [--alarms-per-controller N] [--acks N] [--runs N]
//                   [--live-seconds S] [--live-runs N] [--smoke]
//   exit code 1 when a page's median refresh costs 20 ms of CPU or more, a statement of the
//   refresh reads TempCheck or scans a table, the fleet status adds more than 2 ms to a refresh
//   or its active-alarm part more than 0.5 ms, or the median of the flashing runs costs 60 ms of
//   CPU per second or more.
#include "BenchConsole.h"
#include "BenchReport.h"
#include "app/TfTarvine.h"
#include "console/Console.h"
#include "dashboard/Dashboard.h"
#include "dashboard/DashboardRefresh.h"
#include "data/Connection.h"
#include "data/DateTimeText.h"
#include "data/EmbeddedBackend.h"
#include "data/EmbeddedDatabase.h"
#include "data/Query.h"
#include "data/Statement.h"
#include "widgets/AlarmOverlay.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

struct FillSizes {
    int controllers = 0;
    int samples = 0;             // history rows a day
    int statesPerController = 0; // state reports, the last one the latest
    int alarmsPerController = 0; // ended over the year
    int acks = 0;                // acknowledgements spread over the alarms
};

// The latest state report of controller c: the first twelve are too warm (the tiles of page 1
// flash); further on a few are switched off, silent for two hours or with a sensor error, as in a
// fleet of that size.
struct StateReport {
    double temp;
    int power;
    const char *err;
    qint64 ageSeconds;
};
StateReport latestState(int c)
{
    if (c <= 12)
        return {15.0, 1, "000", 30};
    if (c % 97 == 0)
        return {-20.0, 0, "000", 30};
    if (c % 89 == 0)
        return {-20.0, 1, "000", 7200};
    if (c % 83 == 0)
        return {-20.0, 1, "001", 30};
    return {-20.0 + (c % 50) * 0.1, 1, "000", 30};
}

// Controllers of owner 1, each with its state reports (written round by round over the last
// hours, as the data server writes them, so one controller's rows are spread over the table), a
// day of history and a year of ended alarms (every tenth controller also with an active one);
// every 101st is on standby. Then `acks` acknowledgements, spread evenly over all the alarms.
void fill(sqlite3 *db, const FillSizes &sizes, const QDateTime &now)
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
        "ControllerName, HighTemp, LowTemp, Alarm, AlarmX, WritingDateTime, In1, In2, In3) "
        "VALUES (?, ?, ?, 1, 'BENCH', ?, 10.0, -30.0, 1, ?, '2026-01-05', 'DOOR', 'HP', 'LP')",
        -1, &info, nullptr);
    sqlite3_prepare_v2(
        db,
        "INSERT INTO TempState(SerialNo, ControllerID, CheckDate, Temp, SetTemp, DIn1, "
        "DOut1, DOut2, PowerState, Err) VALUES (?, ?, ?, ?, -20.0, 1, 1, ?, ?, ?)",
        -1, &state, nullptr);
    sqlite3_prepare_v2(
        db,
        "INSERT INTO TempCheck(SerialNo, CheckDate, Temp, SetTemp, DOut1, DOut2, DOut3, "
        "DOut4, DOut5, DefrostMode, DefrostState, Err) "
        "VALUES (?, ?, ?, -20.0, 1, 0, 0, 0, 0, 0, 0, '000')",
        -1, &history, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO Alarm(ControllerID, ErrCode, StartTime, EndTime) "
                       "VALUES (?, 'HIGH', ?, ?)",
                       -1, &alarm, nullptr);
    const auto serialOf = [](int c) {
        return QStringLiteral("BN%1").arg(c, 8, 10, QLatin1Char('0')).toUtf8();
    };
    const auto bindText = [](sqlite3_stmt *statement, int column, const QByteArray &text) {
        sqlite3_bind_text(statement, column, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    };
    const QByteArray latest = data::storedDateTime(now.addSecs(-30)).toUtf8();
    const qint64 step = sizes.samples > 0 ? 86400 / sizes.samples : 0;
    for (int c = 1; c <= sizes.controllers; ++c) {
        const QByteArray serial = serialOf(c);
        sqlite3_bind_int(info, 1, c);
        bindText(info, 2, serial);
        bindText(info, 3, serial);
        bindText(info, 4, QStringLiteral("창고 %1").arg(c).toUtf8());
        sqlite3_bind_int(info, 5, c % 101 == 0 ? 1 : 0);
        sqlite3_step(info);
        sqlite3_reset(info);
        for (int s = 0; s < sizes.samples; ++s) {
            bindText(history, 1, serial);
            bindText(history, 2, data::storedDateTime(now.addSecs(-86400 + s * step)).toUtf8());
            sqlite3_bind_double(history, 3, -20.0 + (s % 40) * 0.1);
            sqlite3_step(history);
            sqlite3_reset(history);
        }
        const auto addAlarm = [&](const QByteArray &start, const QByteArray &end) {
            sqlite3_bind_int(alarm, 1, c);
            bindText(alarm, 2, start);
            bindText(alarm, 3, end);
            sqlite3_step(alarm);
            sqlite3_reset(alarm);
        };
        const qint64 alarmStep =
            sizes.alarmsPerController > 0 ? 365 * 86400 / sizes.alarmsPerController : 0;
        for (int a = 0; a < sizes.alarmsPerController; ++a) {
            const QDateTime start = now.addSecs(-365 * 86400 + a * alarmStep + c % 3600);
            addAlarm(data::storedDateTime(start).toUtf8(),
                     data::storedDateTime(start.addSecs(1800)).toUtf8());
        }
        if (c % 10 == 0)
            addAlarm(latest, QByteArray());
    }
    for (int round = 1; round <= sizes.statesPerController; ++round) {
        const bool last = round == sizes.statesPerController;
        for (int c = 1; c <= sizes.controllers; ++c) {
            const StateReport report =
                last ? latestState(c)
                     : StateReport{-18.0, 1, "000",
                                   qint64(sizes.statesPerController - round) * 3600};
            bindText(state, 1, serialOf(c));
            sqlite3_bind_int(state, 2, c);
            bindText(state, 3, data::storedDateTime(now.addSecs(-report.ageSeconds)).toUtf8());
            sqlite3_bind_double(state, 4, report.temp);
            sqlite3_bind_int(state, 5, c % 2);
            sqlite3_bind_int(state, 6, report.power);
            bindText(state, 7, QByteArray(report.err));
            sqlite3_step(state);
            sqlite3_reset(state);
        }
    }
    for (sqlite3_stmt *s : {info, state, history, alarm})
        sqlite3_finalize(s);
    const qint64 alarms =
        qint64(sizes.controllers) * sizes.alarmsPerController + sizes.controllers / 10;
    const qint64 every = sizes.acks > 0 ? std::max<qint64>(1, alarms / sizes.acks) : 0;
    if (every > 0)
        data::execSql(db, QStringLiteral("INSERT INTO AlarmAck(AlarmNo, ControllerID, UserID, "
                                         "LoginID, UserName, AckTime, ReasonCode, Comment) "
                                         "SELECT No, ControllerID, 1, 'demo', '관리자', StartTime, "
                                         "1, '제상 운전 중(정상)' FROM Alarm WHERE No % %1 = 0 "
                                         "ORDER BY No LIMIT %2")
                              .arg(every)
                              .arg(sizes.acks));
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

// What the fleet status triggers add to the data server's write of one state report: the same
// autocommitted insert into TempState and into a copy of it without triggers (same columns, key
// and indexes, filled with the same rows), `perRun` reports of each, alternately, on a handle of
// its own as the data server has. Wall time per report: the write ends in the file.
std::pair<bench::Runs, bench::Runs> stateReportWriteCost(const QString &path, int controllers,
                                                         int runs, int perRun, const QDateTime &now)
{
    auto database = data::EmbeddedDatabase::open(path);
    sqlite3 *db = database->handle();
    QStringList copy;
    sqlite3_stmt *schema = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT sql FROM sqlite_master WHERE tbl_name = 'TempState' AND type IN "
                       "('table', 'index') AND sql IS NOT NULL ORDER BY type = 'index'",
                       -1, &schema, nullptr);
    while (sqlite3_step(schema) == SQLITE_ROW)
        copy << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(schema, 0)))
                        .replace(QStringLiteral("TempState"), QStringLiteral("TempStateBare")) +
                    QLatin1Char(';');
    sqlite3_finalize(schema);
    copy << QStringLiteral("INSERT INTO TempStateBare SELECT * FROM TempState;");
    data::execSql(db, copy.join(QLatin1Char('\n')));

    const auto prepare = [db](const char *table) {
        sqlite3_stmt *insert = nullptr;
        const QByteArray sql = QByteArray("INSERT INTO ") + table +
                               "(SerialNo, ControllerID, CheckDate, Temp, SetTemp, DIn1, DOut1, "
                               "DOut2, PowerState, Err) VALUES (?, ?, ?, ?, -20.0, 1, 1, 0, ?, ?)";
        sqlite3_prepare_v2(db, sql.constData(), -1, &insert, nullptr);
        return insert;
    };
    sqlite3_stmt *withTriggers = prepare("TempState");
    sqlite3_stmt *bare = prepare("TempStateBare");
    int next = 0;
    // The latest report of the next controller again: the status it keeps stays as it was.
    const auto write = [&](sqlite3_stmt *insert) {
        const int c = next % controllers + 1;
        const StateReport report = latestState(c);
        const QByteArray serial = QStringLiteral("BN%1").arg(c, 8, 10, QLatin1Char('0')).toUtf8();
        const QByteArray checked = data::storedDateTime(now.addSecs(-report.ageSeconds)).toUtf8();
        sqlite3_bind_text(insert, 1, serial.constData(), int(serial.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 2, c);
        sqlite3_bind_text(insert, 3, checked.constData(), int(checked.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 4, report.temp);
        sqlite3_bind_int(insert, 5, report.power);
        sqlite3_bind_text(insert, 6, report.err, -1, SQLITE_STATIC);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    };
    bench::Runs triggered, plain;
    for (int run = 0; run < runs; ++run) {
        for (auto [insert, figure] :
             {std::pair{bare, &plain}, std::pair{withTriggers, &triggered}}) {
            next = run * perRun;
            QElapsedTimer stopwatch;
            stopwatch.start();
            for (int n = 0; n < perRun; ++n, ++next)
                write(insert);
            figure->add(double(stopwatch.nsecsElapsed()) / 1e6 / perRun);
        }
    }
    sqlite3_finalize(withTriggers);
    sqlite3_finalize(bare);
    data::execSql(db, QStringLiteral("DROP TABLE TempStateBare"));
    return {triggered, plain};
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList args = application.arguments();
    bench::Report report(args);
    const int controllers =
        bench::argument(args, QStringLiteral("--controllers"), report.size(10000, 60));
    const int samples = bench::argument(args, QStringLiteral("--samples"), report.size(288, 10));
    const int runs = bench::argument(args, QStringLiteral("--runs"), report.runs(25));
    FillSizes sizes;
    sizes.controllers = controllers;
    sizes.samples = samples;
    sizes.statesPerController =
        bench::argument(args, QStringLiteral("--states-per-controller"), report.size(4, 2));
    sizes.alarmsPerController =
        bench::argument(args, QStringLiteral("--alarms-per-controller"), report.size(120, 3));
    sizes.acks = bench::argument(args, QStringLiteral("--acks"), report.size(10000, 60));
    const int liveSeconds =
        bench::argument(args, QStringLiteral("--live-seconds"), report.size(30, 1));
    const int liveRuns = bench::argument(args, QStringLiteral("--live-runs"), report.runs(3));

    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("Tarvine.db"));
    const QDateTime now = QDateTime::currentDateTime();
    {
        auto database = data::EmbeddedDatabase::open(path);
        std::printf("filling: %d controllers, %d history samples, %d state reports and %d alarms "
                    "each, %d acknowledgements ...\n",
                    controllers, samples, sizes.statesPerController, sizes.alarmsPerController,
                    sizes.acks);
        std::fflush(stdout);
        fill(database->handle(), sizes, now);
    }

    console::Console console(bench::services(folder.path(), path));
    console.buildAllScreens();
    app::TfTarvine &window = console.window();
    dashboard::Dashboard &dashboard = console.dashboard();
    window.resize(1920, 1080);
    window.show();
    bench::stopTimers(window);
    window.signIn().LoginMasterID = 1;
    window.signIn().PageNo = 1;
    window.UniConnection1().open();
    dashboard.ControllerAllSearch();
    window.activate(app::Page::Main);
    window.setWindowState(Qt::WindowNoState);
    window.resize(1920, 1080);
    QApplication::processEvents();

    auto &backend = dynamic_cast<data::EmbeddedBackend &>(window.UniConnection1().backend());
    StatementLog log;
    sqlite3_trace_v2(backend.handle(), SQLITE_TRACE_PROFILE, traceStatement, &log);

    // The fleet status statement alone, as the refresh runs it (through the console's gateway,
    // read into the same state); with it, the active-alarm part on its own.
    data::Query probe(window.UniConnection1(), QStringLiteral("UniQueryAlarmStateProbe"));
    const auto statementCpu = [&probe](const data::Statement &statement) {
        const double startCpu = bench::cpuMs();
        data::load(probe, statement);
        probe.open();
        const dashboard::AlarmState state = dashboard::AlarmState::read(probe);
        probe.close();
        return bench::cpuMs() - startCpu;
    };

    const int lastPage = window.signIn().PageCount;
    std::vector<std::pair<int, bench::Runs>> pages;
    bench::Runs fleetStatus, activeAlarms, withoutStatus;
    std::printf("pages: %d\n\n%-10s %12s %12s %12s %16s %12s %12s\n", lastPage, "page", "median ms",
                "max ms", "wall ms", "with paint ms", "status ms", "active ms");
    for (int page : {1, (lastPage + 1) / 2, lastPage}) {
        window.signIn().PageNo = page;
        bench::Runs cpu, status, active;
        std::vector<double> wall, painted;
        for (int run = 0; run < runs; ++run) {
            const double startCpu = bench::cpuMs();
            QElapsedTimer stopwatch;
            stopwatch.start();
            dashboard.refresh().MainRefresh();
            const double refreshCpu = bench::cpuMs() - startCpu;
            cpu.add(refreshCpu);
            wall.push_back(double(stopwatch.nsecsElapsed()) / 1e6);
            QApplication::processEvents(); // layout and paint, as the event loop would do next
            painted.push_back(bench::cpuMs() - startCpu);

            const QDateTime at = QDateTime::currentDateTime();
            const double statusCpu = statementCpu(dashboard::statements::fleetStatus(1, at));
            status.add(statusCpu);
            fleetStatus.add(statusCpu);
            withoutStatus.add(refreshCpu - statusCpu);
            const double activeCpu = statementCpu(dashboard::statements::activeAlarms(1));
            active.add(activeCpu);
            activeAlarms.add(activeCpu);
        }
        std::sort(wall.begin(), wall.end());
        std::sort(painted.begin(), painted.end());
        std::printf("%-10d %12.2f %12.2f %12.2f %16.2f %12.2f %12.2f\n", page, cpu.median(),
                    cpu.max(), wall[wall.size() / 2], painted[painted.size() / 2], status.median(),
                    active.median());
        pages.push_back({page, cpu});
    }

    // For comparison: counting every alarm record of the owner, which the header's question
    // replaced.
    {
        data::Query count(window.UniConnection1(), QStringLiteral("CountForComparison"));
        std::vector<double> cpu;
        for (int run = 0; run < 5; ++run) {
            data::load(count, {{QStringLiteral("Select Count(C.ControllerID) as C from Alarm as A "
                                               "Inner Join ControllerInfo as C On A.ControllerID "
                                               "= C.ControllerID Where C.MasterID = 1")},
                               {}});
            const double startCpu = bench::cpuMs();
            count.open();
            cpu.push_back(bench::cpuMs() - startCpu);
        }
        std::sort(cpu.begin(), cpu.end());
        std::printf("\ncounting all %lld alarm records instead: %.1f ms CPU (median)\n",
                    count.asInteger(QStringLiteral("C")), cpu[cpu.size() / 2]);
    }

    // The statements of one refresh and their plans.
    log.entries.clear();
    dashboard.refresh().MainRefresh();
    // Planned on the console's own handle, which has the functions the statements call
    // (tsql_datetime...), once the trace is off so the plans are not logged in turn.
    sqlite3_trace_v2(backend.handle(), 0, nullptr, nullptr);
    bench::Runs unindexed; // statements that read the history or scan a table
    int unindexedCount = 0;
    std::printf("\nstatements of one refresh:\n");
    for (const auto &entry : log.entries) {
        const QStringList plan = queryPlan(backend.handle(), entry.sql);
        const bool history = entry.sql.contains(QStringLiteral("TempCheck"), Qt::CaseInsensitive) ||
                             plan.join(QLatin1Char('\n')).contains(QStringLiteral("TempCheck"));
        unindexedCount += history || entry.fullScanSteps != 0;
        std::printf("- %s\n  full-scan steps: %d\n", qPrintable(entry.sql.simplified()),
                    entry.fullScanSteps);
        for (const QString &line : plan)
            std::printf("  plan: %s\n", qPrintable(line));
    }
    unindexed.add(unindexedCount);

    // The live dashboard: the event loop with the 3 s refresh running, as an operator leaves it.
    window.signIn().PageNo = 1;
    if (auto *refresh = window.findChild<QTimer *>(QStringLiteral("TimerTempCheck")))
        refresh->start();
    const auto live = [&](bool flashing) {
        window.signIn().AlarmNotifyOn = flashing ? 1 : 0;
        dashboard.refresh().MainRefresh();
        QApplication::processEvents();
        int overlays = 0;
        for (const auto *overlay : window.findChildren<widgets::AlarmOverlay *>())
            overlays += overlay->isFlashing();
        QEventLoop loop;
        QTimer::singleShot(liveSeconds * 1000, &loop, &QEventLoop::quit);
        const double startCpu = bench::cpuMs();
        loop.exec();
        const double perSecond = (bench::cpuMs() - startCpu) / liveSeconds;
        std::printf("%-22s %8d %14.1f\n", flashing ? "twelve tiles flashing" : "no tile flashing",
                    overlays, perSecond);
        std::fflush(stdout);
        return std::pair{overlays, perSecond};
    };
    std::printf("\nlive dashboard, %d s a run:\n%-22s %8s %14s\n", liveSeconds, "", "flashing",
                "CPU ms/s");
    bench::Runs flashingCosts;
    bool allFlashing = true;
    for (int run = 0; run < liveRuns; ++run) {
        const auto [overlays, cost] = live(true);
        allFlashing = allFlashing && overlays == 12;
        flashingCosts.add(cost);
    }
    const double quietCost = live(false).second;
    std::printf("none flashing: %.1f ms/s\n\n", quietCost);
    if (!allFlashing) {
        std::printf("bench_dashboard: the twelve tiles of page 1 do not all flash\n");
        return 2;
    }
    const auto [triggeredWrite, plainWrite] =
        stateReportWriteCost(path, controllers, runs, report.size(200, 10), now);
    for (const auto &[page, cpu] : pages)
        report.limit(QStringLiteral("MainRefresh, page %1 of %2, %L3 controllers (CPU)")
                         .arg(page)
                         .arg(lastPage)
                         .arg(controllers),
                     cpu, QStringLiteral("ms"), 20);
    // The refresh without the status is each refresh less the statement measured right after it.
    const QString without = QStringLiteral("MainRefresh without it");
    report.added(QStringLiteral("fleet status statement added to MainRefresh, %L1 controllers "
                                "(CPU)")
                     .arg(controllers),
                 fleetStatus, without, withoutStatus, 2);
    report.added(QStringLiteral("its active-alarm part, %L1 alarms, %L2 acknowledgements (CPU)")
                     .arg(qint64(controllers) * sizes.alarmsPerController + controllers / 10)
                     .arg(sizes.acks),
                 activeAlarms, without, withoutStatus, 0.5);
    report.shown(QStringLiteral("state report written with the fleet status triggers (wall)"),
                 triggeredWrite, QStringLiteral("the same insert without them"), plainWrite);
    report.limit(QStringLiteral("MainRefresh statements reading TempCheck or scanning a table"),
                 unindexed, QStringLiteral("statements"), 0);
    report.limit(QStringLiteral("live dashboard, twelve tiles flashing (CPU per second)"),
                 flashingCosts, QStringLiteral("ms/s"), 60);
    return report.exitCode();
}
