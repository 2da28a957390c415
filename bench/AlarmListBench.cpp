// Opening and scrolling the alarm list at 1920 x 1080 for owners with 1,000, 10,000 and 100,000
// alarms (a second owner's as many share the table): the CPU time of AlarmSearch with the layout
// and paint that follow, which must not grow with the number of alarms, and for the largest list
// the scroll steps with their paint (more rows are read as the list nears its end) and a scroll to
// the very end, after which every alarm of the owner must be listed in order.
//
//   bench_alarms [--runs N] [--controllers N] [--scroll-rows N] [--smoke]
//   exit code 1 when a median open costs more than 20 ms of CPU or a scroll step more than 16 ms
//   (one frame at 60 Hz), 2 when the list scrolled to its end is not every alarm in order.
#include "BenchConsole.h"
#include "BenchReport.h"
#include "alarms/AlarmList.h"
#include "alarms/AlarmListBox.h"
#include "app/TfTarvine.h"
#include "data/Connection.h"
#include "data/DateTimeText.h"
#include "data/EmbeddedDatabase.h"
#include "data/Query.h"

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <random>
#include <sqlite3.h>

namespace {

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

// Every alarm of owner 1 that the list should show, in the list's order: their keys.
QList<qint64> expectedOrder(app::TfTarvine &window)
{
    data::Query query(window.UniConnection1(), QStringLiteral("BenchExpected"));
    query.add(QStringLiteral("Select A.No from Alarm as A Inner Join ControllerInfo as C On "
                             "A.ControllerID = C.ControllerID Where C.MasterID = 1 Order by "
                             "A.StartTime desc, A.No desc"));
    query.open();
    QList<qint64> numbers;
    for (; !query.eof(); query.next())
        numbers << query.asInteger(QStringLiteral("No"));
    return numbers;
}

struct Options {
    int controllers;
    int runs;
    int scrollRows;
    bool scroll; // the scroll steps and the scroll to the end, on the largest list
};

// Fills a database with `alarmCount` alarms an owner, opens the list `runs` times, and scrolls it.
// Returns false when the list scrolled to its end differs from the owner's alarms.
bool measure(int alarmCount, const Options &options, bench::Report &report)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("Tarvine.db"));
    {
        auto database = data::EmbeddedDatabase::open(path);
        fill(database->handle(), options.controllers, alarmCount, QDateTime::currentDateTime());
    }
    app::TfTarvine window(bench::services(folder.path(), path));
    alarms::AlarmList list(window);
    window.resize(1920, 1080);
    window.show();
    window.signIn().LoginMasterID = 1;
    window.UniConnection1().open();
    window.activate(app::Page::Alarm);
    window.setWindowState(Qt::WindowNoState);
    window.resize(1920, 1080);
    QApplication::processEvents();
    window.Resize();
    QApplication::processEvents();

    // Opening: the load, then the layout and paint the event loop does next.
    bench::Runs open;
    for (int run = 0; run < options.runs; ++run) {
        const double start = bench::cpuMs();
        QSignalSpy read(&list, &alarms::AlarmList::readFinished);
        list.AlarmSearch(); // read on the worker, listed when its answer lands
        if (read.isEmpty())
            read.wait(60000);
        QApplication::processEvents();
        list.listBox().viewport()->repaint();
        open.add(bench::cpuMs() - start);
    }
    report.limit(QStringLiteral("alarm list open, %L1 alarms (CPU)").arg(alarmCount), open,
                 QStringLiteral("ms"), 20);
    if (!options.scroll)
        return true;

    // Scrolling: every wheel notch (three steps) over the first `scrollRows` rows, then to the
    // end of the list, then over its last rows, each followed by the paint the event loop does;
    // then jumps of the thumb to random places.
    QScrollBar *bar = list.listBox().verticalScrollBar();
    bench::Runs notches, jumps;
    const auto notch = [&](int value) {
        const double start = bench::cpuMs();
        bar->setValue(value);
        QApplication::processEvents();
        notches.add(bench::cpuMs() - start);
    };
    const int span = int(options.scrollRows * list.listBox().rowHeight());
    for (int value = 0; value <= std::min(bar->maximum(), span); value += 3 * bar->singleStep())
        notch(value);
    while (!list.complete() || bar->value() < bar->maximum())
        notch(bar->maximum());
    for (int value = std::max(0, bar->maximum() - span); value <= bar->maximum();
         value += 3 * bar->singleStep())
        notch(value);
    std::mt19937 random(7);
    for (int jump = 0; jump < 500; ++jump) {
        const double start = bench::cpuMs();
        bar->setValue(int(random() % std::uint32_t(bar->maximum() + 1)));
        QApplication::processEvents();
        jumps.add(bench::cpuMs() - start);
    }
    report.limit(QStringLiteral("alarm list wheel notch, %L1 alarms (CPU)").arg(alarmCount),
                 notches, QStringLiteral("ms"), 16, true);
    report.limit(QStringLiteral("alarm list thumb jump, %L1 alarms (CPU)").arg(alarmCount), jumps,
                 QStringLiteral("ms"), 16, true);

    QList<qint64> listed;
    for (int row = 0; row < list.rows().size(); ++row)
        listed << list.rows().no(row);
    if (listed != expectedOrder(window)) {
        std::printf("bench_alarms: scrolled to its end the list holds %lld rows, not the owner's "
                    "alarms in order\n",
                    qint64(listed.size()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList args = application.arguments();
    bench::Report report(args);
    const Options options{bench::argument(args, QStringLiteral("--controllers"), 200),
                          bench::argument(args, QStringLiteral("--runs"), report.runs(15)),
                          bench::argument(args, QStringLiteral("--scroll-rows"), 1000), false};
    const QList<int> sizes = report.smoke() ? QList<int>{500} : QList<int>{1000, 10000, 100000};
    for (int size : sizes) {
        Options each = options;
        each.scroll = size == sizes.last();
        if (!measure(size, each, report))
            return 2;
    }
    return report.exitCode();
}
