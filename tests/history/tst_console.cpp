// The history in the whole console: opening a controller's detail screen loads today's chart into
// the detail screen's lower half, for that controller only.
#include "DetailFixture.h"
#include "console/Console.h"
#include "detail/Detail.h"
#include "history/History.h"
#include "history/HistoryChart.h"
#include "history/HistoryScreen.h"
#include "history/HistoryTableRows.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

using detail::testing::ControllerSetup;
using detail::testing::DetailFixture;

// Drives the history through the whole console that DetailFixture builds, with its database, its
// clock and its dialogs.
class HistoryConsoleTest : public QObject {
    Q_OBJECT
private slots:
    // Two controllers report at the same seconds. The one opened must load only its own samples,
    // from midnight up to the fixture's clock.
    void openingADetailScreenLoadsTodaysChart()
    {
        DetailFixture f; // the clock reads 2026-12-12 12:00
        ControllerSetup other;
        other.name = QStringLiteral("냉장창고");
        const int id = f.addController();
        f.addController(other);
        // SN00001: yesterday's last sample and three of today with output 1 on; SN00002 reports
        // at the same seconds.
        for (const char *serial : {"SN00001", "SN00002"}) {
            // The same rows are inserted for each serial; only SerialNo differs, filled in by %1.
            f.run(QStringLiteral(
                      "INSERT INTO TempCheck(SerialNo, CheckDate, Temp, SetTemp, DOut1, DOut2, "
                      "DOut3, DOut4, DOut5, DefrostMode, DefrostState, Err) VALUES"
                      "('%1', '2026-12-11 23:50:00.000', -5, 0, 1, 0, 0, 0, 0, 0, 0, '000'),"
                      "('%1', '2026-12-12 00:00:00.000', -4, 0, 1, 0, 0, 0, 0, 0, 0, '000'),"
                      "('%1', '2026-12-12 00:10:00.000', -3, 0, 1, 0, 0, 0, 0, 0, 0, '000'),"
                      "('%1', '2026-12-12 00:20:00.000', -2, 0, 1, 0, 0, 0, 0, 0, 0, '000')")
                      .arg(QLatin1StringView(serial)));
        }
        f.open(1);
        // An empty message list shows that opening raised no dialog. On failure, the messages
        // joined by '|' are printed.
        QVERIFY2(f.dialogs().messages.isEmpty(), qPrintable(f.dialogs().messages.join(u'|')));

        history::History &h = f.console().history();
        QCOMPARE(h.DetailControllerID(), id);
        // The chart loads after the detail screen opens, so this compare keeps turning the event
        // loop until the serial appears.
        QTRY_COMPARE(h.GraphSerialNo(), QStringLiteral("SN00001"));
        QCOMPARE(h.GraphFromText(), QStringLiteral("2026-12-12 00:00:00"));
        QCOMPARE(h.GraphToText(), QStringLiteral("2026-12-12 12:00:00"));
        // Three points are loaded: yesterday's 23:50 sample falls before the 00:00 start, and
        // SN00002's rows are not counted.
        QCOMPARE(h.chart1().pointCount(), qsizetype(3));
        QCOMPARE(h.model(), QStringLiteral("RZ410"));
        QCOMPARE(h.deviceName(), QStringLiteral("냉동창고1"));
        // 00:00 marks the day, 00:10 opens the run, 00:20 adds ten minutes.
        QCOMPARE(h.screen().saveTimeTitle()[0]->text(), QStringLiteral("COMP"));
        QCOMPARE(h.screen().saveTimeValue()[0]->text(), QStringLiteral("0h 10m"));
        // The chart must sit inside the detail screen's history area, be shown and have a usable
        // height, not just exist.
        QVERIFY(f.detail().historyArea()->isAncestorOf(&h.chart1()));
        QVERIFY(h.chart1().isVisible());
        QVERIFY(h.chart1().height() > 100);
    }

    void theLandscapeChartLiesBelowItsButtons()
    {
        DetailFixture f;
        f.addController();
        f.open(1);
        // The window is resized and events are processed before the switch, so the layout has
        // settled at landscape size.
        f.window().resize(1920, 1080);
        QApplication::processEvents();
        history::History &h = f.console().history();
        // Switches the history from table to chart view; Chart2 must then be visible.
        h.TextGraphChangeClick();
        QApplication::processEvents();
        const history::HistoryScreen &s = h.screen();
        // The header is taken as Text6's grandparent, the widget that holds the buttons above the
        // chart.
        const QWidget *header = s.Text6()->parentWidget()->parentWidget();
        QVERIFY(s.Chart2()->isVisible());
        QVERIFY2(s.Chart2()->geometry().top() >= header->geometry().bottom(),
                 qPrintable(QStringLiteral("chart top %1, header bottom %2")
                                .arg(s.Chart2()->geometry().top())
                                .arg(header->geometry().bottom())));
    }

    // "온도과도상승" and "온도과도하강" differ in their last letters: the history table shows
    // the kind whole, and the table still fits without a horizontal scroll bar.
    void alarmKindsShowWholeAt1920x1080()
    {
        DetailFixture f;
        f.addController();
        // Enough rows for the vertical scroll bar, which takes its width from the table's.
        QStringList rows;
        // Two hundred rows one minute apart from 00:00, with hours m / 60 and minutes m % 60
        // zero-padded to two digits (m = 125 gives 02:05).
        for (int m = 0; m < 200; ++m)
            rows << QStringLiteral("('SN00001', '2026-12-12 %1:%2:00.000', -5, 0, 1, 1, 1, 1, 1, "
                                   "0, 0, '000')")
                        .arg(m / 60, 2, 10, QLatin1Char('0'))
                        .arg(m % 60, 2, 10, QLatin1Char('0'));
        // All rows go in as one INSERT: the fixed column list followed by the comma-joined values.
        f.run(QStringLiteral("INSERT INTO TempCheck(SerialNo, CheckDate, Temp, SetTemp, DOut1, "
                             "DOut2, DOut3, DOut4, DOut5, DefrostMode, DefrostState, Err) VALUES") +
              rows.join(u','));
        f.open(1);
        f.window().resize(1920, 1080);
        QApplication::processEvents();
        auto *grid = f.window().findChild<QTableView *>(QStringLiteral("StringGrid2"));
        QVERIFY(grid && grid->isVisible());
        QVERIFY(grid->verticalScrollBar()->isVisible());
        // 온도과도하강 is measured in the grid's own font. The column needs 8 pixels more than that, so
        // the word is not cut off.
        const int kind = grid->fontMetrics().horizontalAdvance(QStringLiteral("온도과도하강"));
        QVERIFY2(grid->columnWidth(history::HistoryTableRows::AlarmKind) >= kind + 8,
                 qPrintable(QStringLiteral("%1 for %2")
                                .arg(grid->columnWidth(history::HistoryTableRows::AlarmKind))
                                .arg(kind)));
        QString widths;
        // Gathers the widths of the eight columns for the failure message only.
        for (int c = 0; c < 8; ++c)
            widths += QString::number(grid->columnWidth(c)) + u' ';
        // A scroll bar maximum of 0 means every column fits in the viewport, even with the
        // vertical scroll bar taking its share.
        QVERIFY2(grid->horizontalScrollBar()->maximum() == 0,
                 qPrintable(widths + QString::number(grid->viewport()->width())));
    }

    // A controller set to standby opens with the graph entry disabled.
    void standbyDisablesTheGraphEntry()
    {
        DetailFixture f;
        ControllerSetup standby;
        standby.standby = true;
        f.addController(standby);
        f.open(1);
        QVERIFY(!f.console().history().graphEnabled());
    }
};

// The window and its widgets need a full application, not the GUI-less main.
QTEST_MAIN(HistoryConsoleTest)
#include "tst_console.moc"
