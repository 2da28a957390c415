// Opening and scrolling the alarm list of an owner with 10,000 alarms at 1920 x 1080: the
// UI-thread CPU time of AlarmSearch with the layout and paint that follow, and of the scroll
// steps over the top and the bottom of the list with their paint. A second owner's 10,000 alarms
// share the table.
//
//   bench_alarms [--alarms N] [--controllers N] [--runs N] [--scroll-rows N]
//   exit code 1 when the median open costs 200 ms of CPU or more, or a scroll step 16 ms or more
//   (one frame at 60 Hz).
#include "BenchConsole.h"
#include "alarms/AlarmList.h"
#include "alarms/AlarmListBox.h"
#include "app/TfTarvine.h"
#include "data/Connection.h"
#include "data/DateTimeText.h"
#include "data/EmbeddedDatabase.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

struct Figures {
    double median, p99, max;
};

Figures figures(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2],
            values[std::min(values.size() - 1, values.size() * 99 / 100)], values.back()};
}

// Owners 1 and 2 with `controllers` controllers each and `alarms` alarms each over a year, one
// in ten still going on; owner 1 also has alarms it hid.
void fill(sqlite3 *db, int controllers, int alarms, const QDateTime &now)
{
    data::execSql(db, QStringLiteral("BEGIN"));
    sqlite3_stmt *info = nullptr, *alarm = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO ControllerInfo(ControllerID, SerialNo, Serial, MasterID, "
                       "ControllerName) VALUES (?, ?, ?, ?, ?)",
                       -1, &info, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO Alarm(ControllerID, ErrCode, StartTime, EndTime, CheckTime) "
                       "VALUES (?, ?, ?, ?, ?)",
                       -1, &alarm, nullptr);
    const char *texts[] = {"온도과도상승", "온도과도하강", "SENSOR ERROR", "연결끊김"};
    for (int owner = 1; owner <= 2; ++owner) {
        for (int c = 1; c <= controllers; ++c) {
            const int id = (owner - 1) * controllers + c;
            const QByteArray serial =
                QStringLiteral("AB%1").arg(id, 8, 10, QLatin1Char('0')).toUtf8();
            const QByteArray name = QStringLiteral("냉동창고 %1").arg(c).toUtf8();
            sqlite3_bind_int(info, 1, id);
            sqlite3_bind_text(info, 2, serial.constData(), int(serial.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(info, 3, serial.constData(), int(serial.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(info, 4, owner);
            sqlite3_bind_text(info, 5, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_step(info);
            sqlite3_reset(info);
        }
        const int hidden = owner == 1 ? alarms / 10 : 0;
        for (int a = 0; a < alarms + hidden; ++a) {
            const int controller = (owner - 1) * controllers + 1 + a % controllers;
            const QDateTime start = now.addSecs(-qint64(a) * 365 * 86400 / (alarms + hidden));
            const QByteArray from = data::storedDateTime(start).toUtf8();
            const QByteArray to = data::storedDateTime(start.addSecs(600)).toUtf8();
            sqlite3_bind_int(alarm, 1, a < hidden ? -controller : controller);
            sqlite3_bind_text(alarm, 2, texts[a % 4], -1, SQLITE_STATIC);
            sqlite3_bind_text(alarm, 3, from.constData(), int(from.size()), SQLITE_TRANSIENT);
            if (a % 10 == 3)
                sqlite3_bind_null(alarm, 4);
            else
                sqlite3_bind_text(alarm, 4, to.constData(), int(to.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(alarm, 5, from.constData(), int(from.size()), SQLITE_TRANSIENT);
            sqlite3_step(alarm);
            sqlite3_reset(alarm);
        }
    }
    for (sqlite3_stmt *s : {info, alarm})
        sqlite3_finalize(s);
    data::execSql(db, QStringLiteral("COMMIT"));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList args = application.arguments();
    const int alarmCount = bench::argument(args, QStringLiteral("--alarms"), 10000);
    const int controllers = bench::argument(args, QStringLiteral("--controllers"), 200);
    const int runs = bench::argument(args, QStringLiteral("--runs"), 15);
    const int scrollRows = bench::argument(args, QStringLiteral("--scroll-rows"), 1000);

    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("Tarvine.db"));
    {
        auto database = data::EmbeddedDatabase::open(path);
        fill(database->handle(), controllers, alarmCount, QDateTime::currentDateTime());
    }

    app::TfTarvine window(bench::services(folder.path(), path));
    alarms::AlarmList list(window);
    window.resize(1920, 1080);
    window.show();
    for (const char *name : {"TimerFirstCheck", "Timer_Check", "Timer_Update", "TimerTempCheck"})
        window.timer(QString::fromLatin1(name))->stop();
    window.signIn().LoginMasterID = 1;
    window.UniConnection1().open();
    window.activate(QStringLiteral("TabItemAlarm"));
    window.setWindowState(Qt::WindowNoState);
    window.resize(1920, 1080);
    QApplication::processEvents();
    window.Resize();
    QApplication::processEvents();

    // Opening: the load, then the layout and paint the event loop does next.
    std::vector<double> load, open, wall;
    for (int run = 0; run < runs; ++run) {
        const double start = bench::cpuMs();
        QElapsedTimer stopwatch;
        stopwatch.start();
        list.AlarmSearch();
        load.push_back(bench::cpuMs() - start);
        QApplication::processEvents();
        list.listBox().viewport()->repaint();
        open.push_back(bench::cpuMs() - start);
        wall.push_back(double(stopwatch.nsecsElapsed()) / 1e6);
    }
    const int rows = list.rows().size();
    const auto rowWidgets =
        window.findChildren<QWidget *>(QRegularExpression(QStringLiteral("^DRectangleAL1\\d+$")));
    std::printf("alarm list of owner 1: %d rows (table: %d alarms of two owners), list %d x %d, "
                "%lld row widgets, rows in memory %.0f KiB\n\n",
                rows, 2 * alarmCount + alarmCount / 10, list.listBox().viewport()->width(),
                list.listBox().viewport()->height(), qlonglong(rowWidgets.size()),
                double(list.rows().footprint()) / 1024.0);
    const Figures loadFigures = figures(load), openFigures = figures(open),
                  wallFigures = figures(wall);
    std::printf("%-36s %10s %10s\n", "open (CPU ms)", "median", "max");
    std::printf("%-36s %10.1f %10.1f\n", "AlarmSearch (statement, rows, list)", loadFigures.median,
                loadFigures.max);
    std::printf("%-36s %10.1f %10.1f\n", "AlarmSearch + layout + paint", openFigures.median,
                openFigures.max);
    std::printf("%-36s %10.1f %10.1f\n\n", "the same, wall clock", wallFigures.median,
                wallFigures.max);

    // Scrolling: every wheel notch (three steps) over the first `scrollRows` rows and over the
    // last ones, each followed by the paint the event loop does, then jumps of the thumb to
    // random places.
    QScrollBar *bar = list.listBox().verticalScrollBar();
    std::vector<double> notches, jumps;
    const int span = int(scrollRows * list.listBox().rowHeight());
    for (int from : {0, std::max(0, bar->maximum() - span)}) {
        for (int value = from; value <= std::min(bar->maximum(), from + span);
             value += 3 * bar->singleStep()) {
            const double start = bench::cpuMs();
            bar->setValue(value);
            QApplication::processEvents();
            notches.push_back(bench::cpuMs() - start);
        }
    }
    srand(7);
    for (int jump = 0; jump < 500; ++jump) {
        const double start = bench::cpuMs();
        bar->setValue(int(double(rand()) / RAND_MAX * bar->maximum()));
        QApplication::processEvents();
        jumps.push_back(bench::cpuMs() - start);
    }
    const Figures notchFigures = figures(notches), jumpFigures = figures(jumps);
    std::printf("%-36s %10s %10s %10s\n", "scroll step with paint (CPU ms)", "median", "p99",
                "max");
    std::printf("%-36s %10.2f %10.2f %10.2f\n",
                QStringLiteral("wheel notch (%1 steps)").arg(notches.size()).toUtf8().constData(),
                notchFigures.median, notchFigures.p99, notchFigures.max);
    std::printf("%-36s %10.2f %10.2f %10.2f\n", "thumb jump (500 jumps)", jumpFigures.median,
                jumpFigures.p99, jumpFigures.max);

    const bool openFast = openFigures.median < 200.0;
    const bool smooth = notchFigures.max < 16.0 && jumpFigures.max < 16.0;
    std::printf("\nopen under 200 ms CPU: %s; every scroll step under 16 ms: %s\n",
                openFast ? "yes" : "NO", smooth ? "yes" : "NO");
    return openFast && smooth ? 0 : 1;
}
