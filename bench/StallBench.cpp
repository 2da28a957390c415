// A slow database and the user-interface thread. The live console (every timer running, signed
// in on the dashboard) while its database takes its time:
//  - SQL Server: the scripted TDS peer on 127.0.0.1 (tests/data/tds_peer.py) delays its answer to
//    the dashboard's page statement;
//  - the embedded file: another connection holds the write lock (BEGIN IMMEDIATE, a row written,
//    no commit) for the delay, again and again.
// The figure is the longest stall of the user-interface thread: how late a 10 ms timer fired, at
// worst, over the window; the same timer in a bare event loop shows what the machine alone does to
// it (on shared cores, other processes). Then the CPU of one refresh with no delay, the tick's on
// the worker against the refresh on the UI thread (the way every refresh ran before the worker), on
// the embedded file. Last, the stall while a save waits for the write lock.
//
//   bench_stall [--seconds S] [--delay S] [--runs N] [--smoke]
//   exit code 1 when a stall exceeds 50 ms, or the tick's refresh costs more than 1.2 times the
//   CPU of the refresh on the UI thread.
#include "BenchConsole.h"
#include "BenchReport.h"
#include "LoopbackSqlServer.h"
#include "SeededDatabase.h"
#include "TdsPeer.h"
#include "TestDoubles.h"
#include "app/TfTarvine.h"
#include "console/Console.h"
#include "dashboard/Dashboard.h"
#include "dashboard/DashboardRefresh.h"
#include "data/EmbeddedDatabase.h"
#include "data/Query.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <sqlite3.h>
#include <thread>

namespace {

// The console signed in as owner 1 on page 1 of its dashboard, on `services`, every timer
// running as in the operator's console.
struct LiveConsole {
    console::Console console;

    explicit LiveConsole(app::Services services) : console(std::move(services))
    {
        console.buildAllScreens();
        app::TfTarvine &window = console.window();
        window.resize(1920, 1080);
        window.show();
        window.fields().Reflog = true;
        window.signIn().LoginMasterID = 1;
        window.signIn().PageNo = 1;
        window.signIn().PageCount = 2;
        window.activate(app::Page::Main);
        QApplication::processEvents();
    }
};

app::Services servicesFor(const QString &folder, const data::DatabaseEndpoint &database)
{
    ::testing::TestServices doubles(folder); // no message box can hold the event loop
    app::Services services = bench::services(folder, database.embeddedPath);
    services.dialogs = std::move(doubles.services.dialogs);
    services.database = database;
    return services;
}

// The longest lateness of a 10 ms timer over `seconds` of the event loop, in milliseconds, and
// how many tick refreshes came back meanwhile.
struct Stall {
    double worstMs = 0;
    int refreshes = 0;
};

Stall measureStall(int seconds, dashboard::DashboardRefresh *refresh = nullptr)
{
    Stall stall;
    QMetaObject::Connection counting;
    if (refresh)
        counting = QObject::connect(refresh, &dashboard::DashboardRefresh::readFinished, refresh,
                                    [&stall] { ++stall.refreshes; });
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(10);
    QElapsedTimer since;
    QObject::connect(&probe, &QTimer::timeout, &probe, [&] {
        stall.worstMs = std::max(stall.worstMs, double(since.nsecsElapsed()) / 1e6 - 10.0);
        since.restart();
    });
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    since.start();
    probe.start();
    loop.exec();
    QObject::disconnect(counting);
    return stall;
}

// What the peer answers: the dashboard's statements with an empty page after `delay` seconds
// (the first page statement, the one of the dashboard's opening, at once), the version watch.
QJsonArray peerRules(double delay)
{
    using testing::rows;
    using testing::rule;
    const QJsonObject page = rows({{"ControllerID", "int"}, {"ControllerName", "nvarchar"}}, {});
    QJsonArray fleetRow{"S", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const QJsonObject fleet = rows({{"Kind", "nvarchar"},
                                    {"ControllerID", "int"},
                                    {"Active", "int"},
                                    {"Unacked", "int"},
                                    {"AlarmOn", "int"},
                                    {"Alarms", "int"},
                                    {"AlarmFirst", "int"},
                                    {"Lost", "int"},
                                    {"LostFirst", "int"},
                                    {"Offs", "int"},
                                    {"OffFirst", "int"},
                                    {"Standbys", "int"},
                                    {"StandbyFirst", "int"}},
                                   {fleetRow});
    return {rule("usp_Temp", {page}, true), rule("usp_Temp", {testing::delay(delay), page}),
            rule("Exists", {rows({{"C", "int"}}, {QJsonArray{0}})}), rule("Kind", {fleet}),
            rule("PC_VERSION", {rows({{"VERSION", "nvarchar"}}, {QJsonArray{"v1.0.1"}})})};
}

// Holds the embedded file's write lock for `holdMs`, again and again, until stopped.
class LockHolder {
public:
    LockHolder(const QString &path, int holdMs)
    {
        m_thread = std::thread([this, path, holdMs] {
            sqlite3 *db = nullptr;
            sqlite3_open(path.toUtf8().constData(), &db);
            while (!m_stop) {
                sqlite3_exec(db, "BEGIN IMMEDIATE; INSERT INTO PC_VERSION(VERSION) VALUES ('lock')",
                             nullptr, nullptr, nullptr);
                for (int ms = 0; ms < holdMs && !m_stop; ms += 10)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            }
            sqlite3_close(db);
        });
    }
    ~LockHolder()
    {
        m_stop = true;
        m_thread.join();
    }

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList args = application.arguments();
    bench::Report report(args);
    const int seconds = bench::argument(args, QStringLiteral("--seconds"), report.size(60, 4));
    const int delay = bench::argument(args, QStringLiteral("--delay"), report.size(10, 2));
    const int runs = bench::argument(args, QStringLiteral("--runs"), report.runs(30));

    QTemporaryDir folder;
    std::printf("%-44s %14s %10s\n", "live console, one window", "worst stall ms", "refreshes");

    // What the machine alone does to the timer (other processes on shared cores): an event loop
    // with nothing else to do, over the same window.
    std::printf("%-44s %14.1f %10s\n", "bare event loop, no console (not judged)",
                measureStall(seconds).worstMs, "-");

    bench::Runs sqlServerStall;
    {
        testing::TdsPeer peer(folder.path(), peerRules(delay));
        if (peer.port() == 0) {
            std::printf("bench_stall: the TDS peer did not start\n");
            return 2;
        }
        LiveConsole live(servicesFor(folder.path(), testing::sqlServerEndpoint(peer.address())));
        const Stall stall = measureStall(seconds, &live.console.dashboard().refresh());
        sqlServerStall.add(stall.worstMs);
        std::printf("%-44s %14.1f %10d\n",
                    qPrintable(QStringLiteral("SQL Server, page statement %1 s late").arg(delay)),
                    stall.worstMs, stall.refreshes);
        std::fflush(stdout);
    }

    const QString path = QDir(folder.path()).filePath(QStringLiteral("Tarvine.db"));
    seed::fill(data::EmbeddedDatabase::open(path)->handle());
    data::DatabaseEndpoint embedded;
    embedded.embeddedPath = path;
    LiveConsole live(servicesFor(folder.path(), embedded));
    dashboard::DashboardRefresh &refresh = live.console.dashboard().refresh();
    bench::Runs embeddedStall;
    {
        LockHolder writer(path, delay * 1000);
        const Stall stall = measureStall(seconds, &refresh);
        embeddedStall.add(stall.worstMs);
        std::printf("%-44s %14.1f %10d\n",
                    qPrintable(QStringLiteral("embedded, write lock held %1 s").arg(delay)),
                    stall.worstMs, stall.refreshes);
    }

    // A save held up by the write lock (held 4 s at a time): its statement waits on a connection
    // of its own while the UI thread's event loop goes on behind the wait overlay.
    bench::Runs saveStall;
    {
        LockHolder writer(path, 4000);
        QString outcome = QStringLiteral("failed");
        QTimer::singleShot(200, &live.console.window(), [&] {
            try {
                data::Query save(live.console.window().UniConnection1(),
                                 QStringLiteral("UniQueryDetailSave"));
                save.add(QStringLiteral(
                    "UPDATE ControllerInfo SET ControllerName = N'bench' WHERE ControllerID = 1"));
                save.execute();
                outcome = QStringLiteral("saved");
            } catch (const std::exception &) {
                outcome = QStringLiteral("busy");
            }
        });
        const Stall stall = measureStall(report.size(8, 2));
        saveStall.add(stall.worstMs);
        std::printf("%-44s %14.1f %10s\n", "save during a write lock held 4 s", stall.worstMs,
                    qPrintable(outcome));
    }

    // The CPU of one refresh: on the UI thread as every refresh ran before, and the tick's on
    // the worker (process CPU from the tick to its page shown, both threads counted).
    bench::stopTimers(live.console.window());
    bench::Runs onUiThread, onWorker;
    for (int run = 0; run < runs; ++run) {
        bench::startClean();
        double start = bench::cpuMs();
        refresh.MainRefresh();
        QApplication::processEvents();
        onUiThread.add(bench::cpuMs() - start);

        QSignalSpy finished(&refresh, &dashboard::DashboardRefresh::readFinished);
        bench::startClean();
        start = bench::cpuMs();
        refresh.TimerTempCheckTimer();
        finished.wait(10000);
        QApplication::processEvents();
        onWorker.add(bench::cpuMs() - start);
    }
    std::printf("\none refresh, CPU ms (median): UI thread %.2f, worker tick %.2f\n\n",
                onUiThread.median(), onWorker.median());

    report.limit(QStringLiteral("UI thread stall, SQL Server page statement %1 s late, %2 s")
                     .arg(delay)
                     .arg(seconds),
                 sqlServerStall, QStringLiteral("ms"), 50, true);
    report.limit(QStringLiteral("UI thread stall, embedded write lock held %1 s, %2 s")
                     .arg(delay)
                     .arg(seconds),
                 embeddedStall, QStringLiteral("ms"), 50, true);
    report.limit(QStringLiteral("UI thread stall, a save during a write lock held 4 s"), saveStall,
                 QStringLiteral("ms"), 50, true);
    report.ratio(QStringLiteral("refresh on the worker (CPU)"), onWorker,
                 QStringLiteral("refresh on the UI thread"), onUiThread, 1.2);
    return report.exitCode();
}
