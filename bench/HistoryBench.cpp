// The history chart on one controller's year of one-minute samples (525,600 rows, seeded by
// tarvine-sim): from the search click to the first painted chart against a raw sqlite3_step read
// of the same rows in the same run; zoom steps and pan repaints at 1920 x 1080; bytes per sample
// of the chart data; memory added by the year open in both charts. Times are CPU time of the UI
// thread (the machine is shared), the best of several alternating runs for the click and the read.
//
//   bench_history [--sim PATH] [--runs N] [--screenshots DIR]   (DIR/history-landscape.png)
// Exit code 1 when a target is missed: click-to-paint over 1.5x the raw read, a repaint of
// 33 ms or more, chart data over 24 bytes a sample, 100 MB or more added by the year.
#include "app/Dialogs.h"
#include "app/InternetStatus.h"
#include "app/Services.h"
#include "app/TfTarvine.h"
#include "app/WifiInfo.h"
#include "data/Connection.h"
#include "data/Query.h"
#include "data/TsqlAdapter.h"
#include "history/History.h"
#include "history/HistoryChart.h"
#include "history/HistoryScreen.h"
#include "history/HistoryStatements.h"
#include "history/SampleLoad.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sqlite3.h>

namespace {

class SilentPlayer : public app::AlarmPlayer {
public:
    void setFile(const QString &) override {}
    QString file() const override { return {}; }
    State state() const override { return State::Stopped; }
    void play() override {}
    void stop() override {}
};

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

// The baseline: the history statement stepped with the C API, the columns the chart needs read.
qint64 rawRead(sqlite3 *db, const QByteArray &sql, double &checksum)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr);
    const int columns = sqlite3_column_count(stmt);
    int checkDate = 0, temp = 0, setTemp = 0, out1 = 0;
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
    }
    qint64 rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++rows;
        checksum += sqlite3_column_bytes(stmt, checkDate);
        checksum += sqlite3_column_text(stmt, checkDate) ? 1 : 0;
        checksum += sqlite3_column_double(stmt, temp) + sqlite3_column_double(stmt, setTemp);
        for (int k = 0; k < 5; ++k)
            checksum += sqlite3_column_int(stmt, out1 + k);
    }
    sqlite3_finalize(stmt);
    return rows;
}

struct Spread {
    std::vector<double> samples;
    double median()
    {
        std::sort(samples.begin(), samples.end());
        return samples.empty() ? 0 : samples[samples.size() / 2];
    }
    double max() const
    {
        return samples.empty() ? 0 : *std::max_element(samples.begin(), samples.end());
    }
};

// CPU time of this thread in ms: eight developers share two cores, so wall time measures the
// neighbours as much as the code.
double threadMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

template <typename F> double timed(F &&f)
{
    const double start = threadMs();
    f();
    return threadMs() - start;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QString sim = QDir(QCoreApplication::applicationDirPath())
                      .filePath(QStringLiteral("../tools/tarvine-sim"));
    int runs = 5;
    QString screenshots;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == u"--sim")
            sim = args[i + 1];
        else if (args[i] == u"--runs")
            runs = std::max(1, args[i + 1].toInt());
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
                    QStringLiteral("365"), QStringLiteral("--interval"), QStringLiteral("1")});
        seed.waitForFinished(600000);
        const double seconds = double(wall.elapsed());
        if (seed.exitStatus() != QProcess::NormalExit || seed.exitCode() != 0) {
            std::printf("bench_history: %s seed failed: %s\n", qPrintable(sim),
                        seed.readAllStandardError().constData());
            return 2;
        }
        std::printf("seeded a year of one-minute samples in %.1f s\n", seconds / 1000);
    }

    app::Services services;
    services.config.documentsFolder = folder.path();
    services.database.kind = data::DatabaseEndpoint::Kind::Embedded;
    services.database.embeddedPath = path;
    services.dialogs = std::make_unique<PrintedDialogs>();
    services.clock = std::make_unique<app::SystemClock>();
    services.internet = std::make_unique<app::RouteInternetStatus>();
    services.player = std::make_unique<SilentPlayer>();
    services.wifi = std::make_unique<app::FixedWifiInfo>(QStringLiteral("BENCH"));
    app::TfTarvine window(std::move(services));
    // The dashboard's timers belong to the dashboard, which this window does not build: stop the
    // ones that are there.
    for (const char *name : {"TimerFirstCheck", "Timer_Check", "Timer_Update", "TimerTempCheck"})
        if (auto *timer = window.findChild<QTimer *>(QString::fromLatin1(name)))
            timer->stop();
    // The history in the lower half of the detail page, as the detail screen lays it out.
    QWidget *page = window.page(QStringLiteral("TabItemDetailPC"));
    auto *halves = new QVBoxLayout(page);
    halves->setContentsMargins(0, 0, 0, 0);
    halves->addStretch(1);
    auto *area = new QWidget(page);
    halves->addWidget(area, 1);
    auto history = std::make_unique<history::History>(window, area);
    window.resize(1920, 1080);
    window.show();
    window.setWindowState(Qt::WindowNoState);
    window.resize(1920, 1080);
    window.UniConnection1().open();
    window.activate(QStringLiteral("TabItemDetailPC"));
    QApplication::processEvents();
    const qint64 rssBefore = statusKb("VmRSS:");

    // The period: the whole seeded year.
    history::HistoryScreen &s = history->screen();
    const QDate today = QDate::currentDate();
    const auto pickYear = [&] {
        s.DateEditGraph1->setDate(today.addDays(-366));
        s.TimeEditGraph1->setTime(QTime(0, 0));
        s.DateEditGraph2->setDate(today);
        s.TimeEditGraph2->setTime(QTime(23, 59, 59)); // capped at now
    };
    pickYear();
    history->DetailControllerID = 1;
    const QString from = s.DateEditGraph1->date().toString(QStringLiteral("yyyy-MM-dd ")) +
                         s.TimeEditGraph1->time().toString(QStringLiteral("hh:mm:ss"));
    const QString to = s.DateEditGraph2->date().toString(QStringLiteral("yyyy-MM-dd ")) +
                       s.TimeEditGraph2->time().toString(QStringLiteral("hh:mm:ss"));
    const QByteArray sql =
        data::TsqlAdapter::adapt(
            history::statements::period(QStringLiteral("TV0000100001"), from, to).join(u'\n'))
            .front()
            .sql.toUtf8();

    // Search click to first paint, alternating with the raw read; best of each.
    double rawBest = 1e18, readBest = 1e18, clickBest = 1e18, checksum = 0;
    qint64 rows = 0, rssYear = 0;
    data::Query query(window.UniConnection1(), QStringLiteral("BenchQuery"));
    for (int i = 0; i < runs + 1; ++i) {
        const double raw =
            timed([&] { rows = rawRead(window.UniConnection1().embeddedHandle(), sql, checksum); });
        double read = 0;
        if (i > 0) {
            history::SampleSeries series;
            read = timed([&] {
                history::loadPeriod(query, QStringLiteral("TV0000100001"), from, to, series);
            });
        }
        const double click = timed([&] {
            history->ButtonGraphDateTimeClick();
            QApplication::processEvents(); // the window's own repaint of the new chart
        });
        if (i == 0)
            rssYear = statusKb("VmRSS:"); // the first load, before any other was freed
        if (i > 0) {                      // the first pair warms the caches
            rawBest = std::min(rawBest, raw);
            readBest = std::min(readBest, read);
            clickBest = std::min(clickBest, click);
        }
    }
    const qsizetype samples = history->samples().size();
    if (rows != samples || samples < 525600) {
        std::printf("MISMATCH: raw read %lld rows, chart %lld samples\n", qint64(rows),
                    qint64(samples));
        return 2;
    }
    const double ratio = clickBest / rawBest;
    std::printf("samples:                                %lld\n", qint64(samples));
    std::printf("sqlite3_step read of the rows:          %.1f ms\n", rawBest);
    std::printf("data::Query read into the sample series: %.1f ms (%.2fx)\n", readBest,
                readBest / rawBest);
    std::printf("search click to first painted chart:    %.1f ms (ratio %.2f, limit 1.50)\n",
                clickBest, ratio);

    // Repaints at 1920 x 1080: pans of the whole year and zoom steps, on both charts.
    Spread pans, zooms;
    history::HistoryChart &chart1 = history->chart1();
    history::HistoryChart &chart2 = history->chart2();
    const auto pan = [&](history::HistoryChart &chart) {
        for (int i = 0; i < 10; ++i) {
            history::AxisRange r = chart.horizontalRange();
            const double step = (r.upper - r.lower) / 50 * (i < 5 ? 1 : -1);
            pans.samples.push_back(timed([&] {
                chart.setHorizontalRange({r.lower + step, r.upper + step});
                chart.replot();
            }));
        }
    };
    pan(chart1); // the whole year plus eight hours
    const auto zoom = [&](auto plus, auto minus) {
        for (int i = 0; i < 6; ++i)
            zooms.samples.push_back(timed([&] { (history.get()->*plus)(); }));
        for (int i = 0; i < 6; ++i)
            zooms.samples.push_back(timed([&] { (history.get()->*minus)(); }));
    };
    zoom(&history::History::ImageGraphPlusClick, &history::History::ImageGraphMinusClick);
    window.activate(QStringLiteral("TabItemGraph2"));
    QApplication::processEvents();
    // The year in the landscape chart, as the view switch shows it.
    chart2.setHorizontalRange(chart1.horizontalRange());
    chart2.setVerticalRange(chart1.verticalRange());
    pan(chart2); // the landscape chart, 1900 pixels wide, a year in view
    zoom(&history::History::ImageGraph2PlusClick, &history::History::ImageGraph2MinusClick);
    std::printf("pan repaint (a year in view), ms:       median %.1f, max %.1f (limit 33)\n",
                pans.median(), pans.max());
    std::printf("zoom step (fit, label, repaint), ms:    median %.1f, max %.1f (limit 33)\n",
                zooms.median(), zooms.max());

    // Memory.
    const std::size_t chartBytes = chart1.pointBytes(); // one container, shared by both charts
    const double perSample = double(chartBytes) / double(samples);
    const history::SampleSeries &series = history->samples();
    const std::size_t seriesBytes = series.time.capacity() * sizeof(double) +
                                    series.temperature.capacity() * sizeof(float) +
                                    series.setTemperature.capacity() * sizeof(float) +
                                    series.outputs.capacity() + series.error.capacity();
    const double addedMb = double(rssYear - rssBefore) / 1024.0;
    std::printf("chart data per sample:                  %.1f bytes (limit 24; both charts share "
                "it)\n",
                perSample);
    std::printf("sample series per sample:               %.1f bytes (shared with the table)\n",
                double(seriesBytes) / double(samples));
    std::printf("memory added by the year in both charts: %.1f MB resident (limit 100), peak "
                "%.1f MB\n",
                addedMb, double(statusKb("VmHWM:") - rssBefore) / 1024.0);

    if (!screenshots.isEmpty()) {
        QDir().mkpath(screenshots);
        // From the day before yesterday to yesterday at the current time of day (the end time
        // is capped at it).
        s.DateEditGraph1->setDate(today.addDays(-2));
        s.TimeEditGraph1->setTime(QTime(0, 0));
        s.DateEditGraph2->setDate(today.addDays(-1));
        s.TimeEditGraph2->setTime(QTime(23, 59, 59));
        history->ButtonGraphDateTimeClick();
        history->ImageGraphPlusClick();
        s.Chart1->setFocus();
        history->TextGraphChangeClick();
        QApplication::processEvents();
        window.grab().save(QDir(screenshots).filePath(QStringLiteral("history-landscape.png")));
        std::printf("screenshots saved in %s\n", qPrintable(screenshots));
    }

    const bool met =
        ratio <= 1.5 && pans.max() < 33 && zooms.max() < 33 && perSample <= 24 && addedMb < 100;
    history.reset();
    return met ? 0 : 1;
}
