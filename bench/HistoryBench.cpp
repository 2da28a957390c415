// The history on one controller's year of one-minute samples (525,600 rows, seeded by
// tarvine-sim) in the whole console: the detail screen's search click (a mouse click on its
// search control) to the chart and the history table painted, against a raw sqlite3_step read of
// the same rows and columns in the same run; zoom steps and pan repaints at 1920 x 1080; bytes
// per sample of the chart data; memory added by the year. Times are CPU time of the UI thread
// and of the worker that reads the samples (the machine is shared), alternating runs, judged by
// their medians.
//
//   bench_history [--sim PATH] [--runs N] [--screenshots DIR] [--smoke]
//   (DIR/history-landscape.png). Exit code 1 when a goal is missed.
#include "BenchConsole.h"
#include "BenchReport.h"
#include "app/Dialogs.h"
#include "app/TfTarvine.h"
#include "console/Console.h"
#include "dashboard/Dashboard.h"
#include "dashboard/DashboardRefresh.h"
#include "dashboard/DashboardScreen.h"
#include "dashboard/TileView.h"
#include "data/Connection.h"
#include "data/Query.h"
#include "data/TsqlAdapter.h"
#include "history/History.h"
#include "history/HistoryChart.h"
#include "history/HistoryScreen.h"
#include "history/HistoryStatements.h"
#include "history/HistoryTable.h"
#include "history/HistoryTableModel.h"
#include "history/SampleLoad.h"
#include "widgets/ClickableLabel.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sqlite3.h>

namespace {

// Messages go to the output: a modal box would stop the benchmark.
class PrintedDialogs : public app::Dialogs {
public:
    void showMessage(const QString &text) override
    {
        std::printf("message: %s\n", qPrintable(text));
    }
    bool confirm(const QString &, Icon) override { return false; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
};

// Resident and peak memory of this process in kB.
qint64 statusKb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qsizetype(qstrlen(key))).trimmed().split(' ').front().toLongLong();
    }
    return 0;
}

// The baseline: the history statement stepped with the C API, every column the console reads
// (time, temperature, set point, the five outputs, the error code).
qint64 rawRead(sqlite3 *db, const QByteArray &sql, double &checksum)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr);
    const int columns = sqlite3_column_count(stmt);
    int checkDate = 0, temp = 0, setTemp = 0, out1 = 0, err = 0;
    for (int c = 0; c < columns; ++c) {
        const QByteArray name = QByteArray(sqlite3_column_name(stmt, c)).toLower();
        if (name == "checkdate")
            checkDate = c;
        else if (name == "temp")
            temp = c;
        else if (name == "settemp")
            setTemp = c;
        else if (name == "dout1")
            out1 = c;
        else if (name == "err")
            err = c;
    }
    qint64 rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++rows;
        checksum += sqlite3_column_bytes(stmt, checkDate);
        checksum += sqlite3_column_text(stmt, checkDate) ? 1 : 0;
        checksum += sqlite3_column_double(stmt, temp) + sqlite3_column_double(stmt, setTemp);
        for (int k = 0; k < 5; ++k)
            checksum += sqlite3_column_int(stmt, out1 + k);
        checksum += sqlite3_column_bytes(stmt, err) + (sqlite3_column_text(stmt, err) ? 1 : 0);
    }
    sqlite3_finalize(stmt);
    return rows;
}

// CPU time in ms of this thread, or of the whole process (the history reads its samples on the
// worker thread): the machine is shared, so wall time measures the neighbours as much as the code.
double cpuMs(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

template <typename F> double timed(F &&f, clockid_t clock = CLOCK_THREAD_CPUTIME_ID)
{
    bench::startClean();
    const double start = cpuMs(clock);
    f();
    return cpuMs(clock) - start;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    bench::Report report(app.arguments());
    QString sim = QDir(QCoreApplication::applicationDirPath())
                      .filePath(QStringLiteral("../tools/tarvine-sim"));
    const int runs = bench::argument(app.arguments(), QStringLiteral("--runs"), report.runs(7));
    const int days = report.size(365, 2);
    QString screenshots;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == u"--sim")
            sim = args[i + 1];
        else if (args[i] == u"--screenshots")
            screenshots = args[i + 1];
    }

    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("Tarvine.db"));
    {
        QProcess seed;
        QElapsedTimer wall;
        wall.start();
        seed.start(sim,
                   {QStringLiteral("seed"), QStringLiteral("--db"), path,
                    QStringLiteral("--controllers"), QStringLiteral("1"), QStringLiteral("--days"),
                    QString::number(days), QStringLiteral("--interval"), QStringLiteral("1")});
        seed.waitForFinished(600000);
        const double seconds = double(wall.elapsed());
        if (seed.exitStatus() != QProcess::NormalExit || seed.exitCode() != 0) {
            std::printf("bench_history: %s seed failed: %s\n", qPrintable(sim),
                        seed.readAllStandardError().constData());
            return 2;
        }
        std::printf("seeded %d days of one-minute samples in %.1f s\n", days, seconds / 1000);
    }

    app::Services services = bench::services(folder.path(), path);
    services.dialogs = std::make_unique<PrintedDialogs>();
    console::Console console(std::move(services));
    console.buildAllScreens();
    app::TfTarvine &window = console.window();
    window.resize(1920, 1080);
    window.show();
    bench::stopTimers(window);
    window.setWindowState(Qt::WindowNoState);
    window.resize(1920, 1080);
    window.UniConnection1().open();
    sqlite3 *db = window.UniConnection1().embeddedHandle();

    // Signed in as the controller's owner, the dashboard's first tile opens the detail screen.
    {
        data::Query owner(window.UniConnection1(), QStringLiteral("BenchOwner"));
        owner.add(QStringLiteral("Select MasterID From ControllerInfo Where ControllerID = 1"));
        owner.open();
        window.signIn().LoginMasterID = owner.asInteger(QStringLiteral("MasterID"));
    }
    window.signIn().IsStaffUser = false;
    window.signIn().PageNo = 1;
    window.signIn().PageCount = 1;
    window.activate(app::Page::Main);
    console.dashboard().refresh().MainRefresh();
    window.Resize();
    QApplication::processEvents();
    QWidget *tile = console.dashboard().screen().tile(1);
    QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
    QApplication::processEvents();
    history::History &history = console.history();
    // The detail screen's own load runs on the worker: the serial the raw read's statement
    // names is known once it has landed, and its answer must not end the first timed click.
    if (!QTest::qWaitFor([&history] { return !history.GraphSerialNo().isEmpty(); }, 120000)) {
        std::printf("bench_history: the detail screen's history did not load\n");
        return 2;
    }
    if (!window.isActive(app::Page::DetailPC) || history.DetailControllerID() != 1) {
        std::printf("bench_history: the first tile did not open controller 1's detail screen "
                    "(owner %lld, screen %s, controller %d)\n",
                    qint64(window.signIn().LoginMasterID),
                    qPrintable(window.activePage()->objectName()), history.DetailControllerID());
        return 2;
    }
    const qint64 rssBefore = statusKb("VmRSS:");

    // The period: the whole seeded year.
    history::HistoryScreen &s = history.screen();
    const QDate today = QDate::currentDate();
    s.DateEditGraph1()->setDate(today.addDays(-366));
    s.TimeEditGraph1()->setTime(QTime(0, 0));
    s.DateEditGraph2()->setDate(today);
    s.TimeEditGraph2()->setTime(QTime(23, 59, 59)); // capped at now
    const QString from = s.DateEditGraph1()->date().toString(QStringLiteral("yyyy-MM-dd ")) +
                         s.TimeEditGraph1()->time().toString(QStringLiteral("hh:mm:ss"));
    const QString to = s.DateEditGraph2()->date().toString(QStringLiteral("yyyy-MM-dd ")) +
                       s.TimeEditGraph2()->time().toString(QStringLiteral("hh:mm:ss"));
    const QByteArray sql =
        data::TsqlAdapter::adapt(
            history::statements::period(history.GraphSerialNo(), from, to).join(u'\n'))
            .front()
            .sql.toUtf8();

    // The search click to chart and table painted, alternating with the raw read; the first pair
    // warms the caches.
    QTableView *table = console.historyTable().StringGrid2();
    bench::Runs raw, click;
    double checksum = 0;
    qint64 rows = 0, rssYear = 0;
    for (int i = 0; i < runs + 1; ++i) {
        const double rawMs = timed([&] { rows = rawRead(db, sql, checksum); });
        // Every thread's CPU: the click's read runs on the worker, its result is shown on the
        // user-interface thread when it lands.
        const double clickMs = timed(
            [&] {
                QSignalSpy loaded(&history, &history::History::loadFinished);
                QTest::mouseClick(s.Image_Search(), Qt::LeftButton, {},
                                  s.Image_Search()->rect().center());
                if (loaded.isEmpty())
                    loaded.wait(120000);
                QApplication::processEvents(); // the window's own paint of the new chart and table
            },
            CLOCK_PROCESS_CPUTIME_ID);
        if (i == 0) {
            rssYear = statusKb("VmRSS:"); // the first load, before any other was freed
            continue;
        }
        raw.add(rawMs);
        click.add(clickMs);
    }
    const qsizetype samples = history.samples().size();
    if (rows != samples || samples < qsizetype(days) * 1440 ||
        console.historyTable().model().rowCount() < samples || !table->isVisible()) {
        std::printf("MISMATCH: raw read %lld rows, chart %lld samples, table %d rows\n",
                    qint64(rows), qint64(samples), console.historyTable().model().rowCount());
        return 2;
    }

    // Repaints at 1920 x 1080: pans of the whole year and zoom steps, on both charts.
    bench::Runs pans, zooms;
    history::HistoryChart &chart1 = history.chart1();
    history::HistoryChart &chart2 = history.chart2();
    const auto pan = [&](history::HistoryChart &chart) {
        for (int i = 0; i < 10; ++i) {
            history::AxisRange r = chart.horizontalRange();
            const double step = (r.upper - r.lower) / 50 * (i < 5 ? 1 : -1);
            pans.add(timed([&] {
                chart.setHorizontalRange({r.lower + step, r.upper + step});
                chart.replot();
            }));
        }
    };
    pan(chart1); // the whole year plus eight hours
    const auto zoom = [&](auto plus, auto minus) {
        for (int i = 0; i < 6; ++i)
            zooms.add(timed([&] { (history.*plus)(); }));
        for (int i = 0; i < 6; ++i)
            zooms.add(timed([&] { (history.*minus)(); }));
    };
    zoom(&history::History::ImageGraphPlusClick, &history::History::ImageGraphMinusClick);
    window.activate(app::Page::Graph2);
    QApplication::processEvents();
    // The year in the landscape chart, as the view switch shows it.
    chart2.setHorizontalRange(chart1.horizontalRange());
    chart2.setVerticalRange(chart1.verticalRange());
    pan(chart2); // the landscape chart, 1900 pixels wide, a year in view
    zoom(&history::History::ImageGraph2PlusClick, &history::History::ImageGraph2MinusClick);

    // Memory.
    const std::size_t chartBytes = chart1.pointBytes(); // one container, shared by both charts
    bench::Runs perSample, added;
    perSample.add(double(chartBytes) / double(samples));
    added.add(double(rssYear - rssBefore) / 1024.0);
    const history::SampleSeries &series = history.samples();
    const std::size_t seriesBytes = series.time.capacity() * sizeof(double) +
                                    series.temperature.capacity() * sizeof(float) +
                                    series.setTemperature.capacity() * sizeof(float) +
                                    series.outputs.capacity() + series.error.capacity();
    std::printf("sample series per sample: %.1f bytes (shared by chart and table); peak memory "
                "added %.1f MB\n",
                double(seriesBytes) / double(samples),
                double(statusKb("VmHWM:") - rssBefore) / 1024.0);

    if (!screenshots.isEmpty()) {
        QDir().mkpath(screenshots);
        // From the day before yesterday to yesterday at the current time of day (the end time
        // is capped at it).
        window.activate(app::Page::DetailPC);
        s.DateEditGraph1()->setDate(today.addDays(-2));
        s.TimeEditGraph1()->setTime(QTime(0, 0));
        s.DateEditGraph2()->setDate(today.addDays(-1));
        s.TimeEditGraph2()->setTime(QTime(23, 59, 59));
        history.ButtonGraphDateTimeClick();
        history.ImageGraphPlusClick();
        s.Chart1()->setFocus();
        history.TextGraphChangeClick();
        QApplication::processEvents();
        window.grab().save(QDir(screenshots).filePath(QStringLiteral("history-landscape.png")));
        std::printf("screenshots saved in %s\n", qPrintable(screenshots));
    }

    const QString label = QStringLiteral(" (%L1 samples)").arg(samples);
    report.ratio(u"history search click to chart and table painted (CPU)"_qs + label, click,
                 u"raw read, same rows and columns"_qs, raw, 1.2);
    report.limit(u"history pan repaint, a year in view (CPU)"_qs, pans, u"ms"_qs, 33, true);
    report.limit(u"history zoom step: fit, label, repaint (CPU)"_qs, zooms, u"ms"_qs, 33, true);
    report.limit(u"history chart data per sample"_qs, perSample, u"bytes"_qs, 24);
    report.limit(u"history memory added by the year"_qs + label, added, u"MB"_qs, 100);
    return report.exitCode();
}
