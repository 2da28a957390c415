// The history facade built into a plain container on a seeded embedded database: period
// pickers, the load into both charts, run times, zoom, labels, the retry and the view switch.
#include "SeededDatabase.h"
#include "TestDoubles.h"
#include "app/TfTarvine.h"
#include "data/DatabaseError.h"
#include "data/DateTimeText.h"
#include "data/EmbeddedDatabase.h"
#include "data/Worker.h"
#include "history/History.h"
#include "history/HistoryChart.h"
#include "history/HistoryScreen.h"
#include "history/HistoryTable.h"
#include "widgets/ClickableLabel.h"

#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace history;

namespace {

double day(const char *text)
{
    return data::toDayNumber(data::parseDateTime(QString::fromLatin1(text)));
}

QString timeText(double day)
{
    return data::fromDayNumber(day).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace

class HistoryTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        const QString path = QDir(m_dir.path()).filePath(QStringLiteral("Tarvine.db"));
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(path + QLatin1StringView(suffix));
        {
            auto db = data::EmbeddedDatabase::open(path);
            seed::fill(db->handle());
            // SN0003 reports at the same second as SN0001 with other outputs.
            data::execSql(db->handle(),
                          QStringLiteral("INSERT INTO TempCheck(SerialNo, CheckDate, Temp, "
                                         "SetTemp, DOut1, DOut2, DOut3, DOut4, DOut5, DefrostMode, "
                                         "DefrostState, Err) VALUES('SN0003', '2024-05-10 "
                                         "01:00:00.000', 7.0, 2.0, 0, 1, 0, 0, 0, 0, 0, '000');"));
        }
        ::testing::TestServices t(m_dir.path());
        m_dialogs = t.dialogs;
        m_clock = t.clock;
        m_clock->current = seed::Now; // 2024-05-10 12:00
        m_window = std::make_unique<app::TfTarvine>(std::move(t.services));
        m_window->findChild<QTimer *>(QStringLiteral("TimerFirstCheck"))->stop();
        m_window->UniConnection1().open();
        auto *page = m_window->page(app::Page::DetailPC);
        auto *column = new QVBoxLayout(page);
        m_area = new QWidget(page);
        column->addWidget(m_area);
        m_history = std::make_unique<History>(*m_window, m_area);
        m_window->resize(1920, 1080);
        m_window->show();
        m_window->activate(app::Page::DetailPC);
        QCoreApplication::processEvents();
    }
    void cleanup()
    {
        m_history.reset();
        m_window.reset();
    }

    void pickerRulesFollowTheClock()
    {
        HistoryScreen &s = m_history->screen();
        s.DateEditGraph1()->setDate(QDate(2024, 5, 20)); // future
        QCOMPARE(s.DateEditGraph1()->date(), QDate(2024, 5, 10));
        s.TimeEditGraph1()->setTime(QTime(23, 0)); // today: capped at now
        QCOMPARE(s.TimeEditGraph1()->time(), QTime(12, 0));
        s.TimeEditGraph1()->setTime(QTime(9, 30));
        QCOMPARE(s.TimeEditGraph1()->time(), QTime(9, 30));
        // A past day keeps any time of day, so yesterday loads whole; back on today the time is
        // capped again.
        s.DateEditGraph2()->setDate(QDate(2024, 5, 9));
        s.TimeEditGraph2()->setTime(QTime(23, 59, 59));
        QCOMPARE(s.TimeEditGraph2()->time(), QTime(23, 59, 59));
        s.DateEditGraph2()->setDate(QDate(2024, 5, 10));
        QCOMPARE(s.TimeEditGraph2()->time(), QTime(12, 0));

        m_history->preparePeriod();
        QCOMPARE(m_history->GraphFromText(), QStringLiteral("2024-05-10 00:00:00"));
        QCOMPARE(m_history->GraphToText(), QStringLiteral("2024-05-10 12:00:00"));

        m_history->Image_LeftClick();
        QCOMPARE(s.DateEditGraph1()->date(), QDate(2024, 5, 9));
        QCOMPARE(s.DateEditGraph2()->date(), QDate(2024, 5, 9));
        m_history->Image_rightClick();
        m_history->Image_rightClick(); // tomorrow snaps back
        QCOMPARE(s.DateEditGraph2()->date(), QDate(2024, 5, 10));
        QCOMPARE(m_history->GraphFromText(), QStringLiteral("2024-05-10 00:00:00")); // not loaded

        // Week and month: whole days up to today, whatever the pickers say.
        m_history->ButtonGraphWeekClick();
        QVERIFY(loaded());
        QCOMPARE(m_history->GraphFromText(), QStringLiteral("2024-05-03 00:00:00"));
        QCOMPARE(m_history->GraphToText(), QStringLiteral("2024-05-10 23:59:59"));
        m_history->ButtonGraphMonthClick();
        QVERIFY(loaded());
        QCOMPARE(m_history->GraphFromText(), QStringLiteral("2024-04-10 00:00:00"));
        QCOMPARE(s.DateEditGraph1()->date(), QDate(2024, 5, 10)); // the pickers stay
    }

    void loadFillsBothChartsRunTimesAndOneLabel()
    {
        m_history->preparePeriod();
        m_history->GraphSearch(1, QStringLiteral("RC210"), QStringLiteral("냉동창고1"));
        QVERIFY(loaded());
        QVERIFY2(m_dialogs->messages.isEmpty(), qPrintable(m_dialogs->messages.join(u'|')));
        History &h = *m_history;
        QCOMPARE(h.GraphSerialNo(), QStringLiteral("SN0001"));
        QCOMPARE(h.chart1().pointCount(), qsizetype(6)); // 00:00 .. 05:00
        QCOMPARE(h.chart2().pointCount(), qsizetype(6));
        QCOMPARE(timeText(h.GraphFirstTime()), QStringLiteral("2024-05-10 00:00:00"));
        QCOMPARE(timeText(h.GraphLastTime()), QStringLiteral("2024-05-10 05:00:00"));

        // K3 is on in every sample: 00:00 marks the day, 01:00 opens, four hours are added.
        HistoryScreen &s = h.screen();
        QCOMPARE(s.saveTimeTitle()[0]->text(), QStringLiteral("압축기"));
        QCOMPARE(s.saveTimeTitle()[1]->text(), QStringLiteral("My제상"));
        QCOMPARE(s.saveTimeValue()[2]->text(), QStringLiteral("4h 0m"));
        QCOMPARE(h.OutputRunTime()[2], qint64(4 * 3600000));
        QCOMPARE(s.saveTimeValue()[0]->text(), QStringLiteral("0h 0m"));

        // Portrait: the load and eight hours before; landscape: the last eight hours.
        QCOMPARE(timeText(h.chart1().horizontalRange().lower),
                 QStringLiteral("2024-05-09 16:00:00"));
        QCOMPARE(timeText(h.chart1().horizontalRange().upper),
                 QStringLiteral("2024-05-10 05:00:00"));
        QCOMPARE(timeText(h.chart2().horizontalRange().lower),
                 QStringLiteral("2024-05-09 21:00:00"));
        QCOMPARE(s.TextGraphExpand()->text(), QStringLiteral("x1"));
        QCOMPARE(h.GraphZoom(), 1);
        QCOMPARE(h.GraphZoom2(), 1);
        // The portrait window reaches back into 2024-05-09, whose samples (-20.0 at 22:00) were
        // not loaded: they count for the vertical fit all the same (-20.0 .. -16.5).
        QCOMPARE(h.chart1().verticalRange(), (AxisRange{-20.35, -16.15}));
        QCOMPARE(h.chart2().verticalRange(), (AxisRange{-20.35, -16.15}));

        // The landscape window is laid out last: its centre (01:00) is the labelled point, in
        // both charts. SN0003's sample of the same second has its own outputs.
        QCOMPARE(h.GraphSelectedIndex(), qsizetype(1));
        QCOMPARE(h.chart1().labelIndex(), qsizetype(1));
        QCOMPARE(h.chart1().labelText(), QStringLiteral("24.5.10 01:00  -18.5℃  압축기 팬"));
        QCOMPARE(h.chart2().labelText(), QStringLiteral("24.5.10 01:00  -18.5℃"));

        // The same period again gives the same run times.
        const auto first = h.OutputRunTime();
        m_history->GraphSearch();
        QVERIFY(loaded());
        QCOMPARE(h.OutputRunTime(), first);
    }

    void aPastDayLoadsWhole()
    {
        HistoryScreen &s = m_history->screen();
        s.DateEditGraph1()->setDate(QDate(2024, 5, 9));
        s.TimeEditGraph1()->setTime(QTime(0, 0));
        s.DateEditGraph2()->setDate(QDate(2024, 5, 9));
        s.TimeEditGraph2()->setTime(QTime(23, 59, 59));
        m_history->openController(1, {}, {});
        m_history->ButtonGraphDateTimeClick();
        QVERIFY(loaded());
        QCOMPARE(m_history->GraphToText(), QStringLiteral("2024-05-09 23:59:59"));
        QCOMPARE(m_history->chart1().pointCount(), qsizetype(2)); // 22:00 and 23:00
    }

    // Both charts show the selected point's label as soon as a search has finished, and the
    // picture of the chart shows what the screen shows.
    void bothChartsShowTheSelectedLabelRightAfterASearch()
    {
        m_history->preparePeriod();
        m_history->GraphSearch(1, QStringLiteral("RC210"), QStringLiteral("냉동창고1"));
        QVERIFY(loaded());
        History &h = *m_history;
        QCOMPARE(h.GraphSelectedIndex(), qsizetype(1));
        QCOMPARE(h.chart1().drawnLabelText(), QStringLiteral("24.5.10 01:00  -18.5℃  압축기 팬"));
        QCOMPARE(h.chart2().drawnLabelText(), QStringLiteral("24.5.10 01:00  -18.5℃"));
        QCOMPARE(h.chart1().drawnLabelText(), h.chart1().labelText());
    }

    // A 3-hour outage of controller 2: no line pixel lies inside it, in either chart.
    void chartsDrawNoLineAcrossAGap()
    {
        QStringList rows;
        const QDateTime start(QDate(2024, 5, 10), QTime(6, 0));
        for (int m = 0; m < 6 * 60; ++m) {
            if (m >= 120 && m < 300)
                continue; // none from 08:00 to 10:59
            rows << QStringLiteral("('SN0002', '%1', %2, -20, 0, 0, 0, 0, 0, 0, 0, '000')")
                        .arg(start.addSecs(m * 60).toString(QStringLiteral("yyyy-MM-dd "
                                                                           "hh:mm:ss.zzz")))
                        .arg(-18 + (m % 7) * 0.5);
        }
        m_window->UniConnection1().close();
        {
            auto db = data::EmbeddedDatabase::open(m_dir.filePath(QStringLiteral("Tarvine.db")));
            data::execSql(db->handle(),
                          QStringLiteral("INSERT INTO TempCheck(SerialNo, CheckDate, Temp, "
                                         "SetTemp, DOut1, DOut2, DOut3, DOut4, DOut5, "
                                         "DefrostMode, DefrostState, Err) VALUES ") +
                              rows.join(u',') + u';');
        }
        m_window->UniConnection1().open();
        m_history->preparePeriod();
        m_history->GraphSearch(2, QStringLiteral("RZ730"), QString());
        QVERIFY(loaded());
        QVERIFY2(m_dialogs->messages.isEmpty(), qPrintable(m_dialogs->messages.join(u'|')));
        QCOMPARE(m_history->chart1().pointCount(), qsizetype(180));
        m_history->TextGraphChangeClick(); // lays the landscape chart out
        QCoreApplication::processEvents();

        for (HistoryChart *chart : {&m_history->chart1(), &m_history->chart2()}) {
            chart->setHorizontalRange({day("2024-05-10 05:30:00"), day("2024-05-10 12:00:00")});
            chart->setLabel(-1, {});
            chart->replot();
            const QImage image = chart->toImage();
            // Inside the gap, clear of the line's ends and its width.
            const int from = int(chart->pixelOf(day("2024-05-10 08:00:00"))) + 3;
            const int to = int(chart->pixelOf(day("2024-05-10 11:00:00"))) - 3;
            QVERIFY(to - from > 50);
            int linePixels = 0, before = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    const bool line = c.blue() - c.red() > 40 && c.red() < 200;
                    if (line && x > from && x < to)
                        ++linePixels;
                    if (line && x < from - 10)
                        ++before;
                }
            }
            QVERIFY2(before > 0, qPrintable(chart->objectName())); // the line is drawn
            QVERIFY2(linePixels == 0, qPrintable(QStringLiteral("%1: %2 line pixels in the gap")
                                                     .arg(chart->objectName())
                                                     .arg(linePixels)));
        }

        // A click inside the gap selects the first sample after it, labelled with its own time.
        HistoryChart &chart = m_history->chart1();
        m_history->ChartMouseDown(1, int(chart.pixelOf(day("2024-05-10 09:30:00"))));
        QCOMPARE(timeText(m_history->samples().time[std::size_t(m_history->GraphSelectedIndex())]),
                 QStringLiteral("2024-05-10 11:00:00"));
        QVERIFY(chart.labelText().startsWith(QStringLiteral("24.5.10 11:00  ")));
    }

    void defrostIsShadedOnDefrostModelsAndLimitsAreDrawn()
    {
        m_history->preparePeriod();
        m_history->GraphSearch(1, QStringLiteral("RZ410"), QString());
        QVERIFY(loaded());
        for (HistoryChart *chart : {&m_history->chart1(), &m_history->chart2()}) {
            // Defrosting in the 02:00 sample only: shaded until the next sample.
            QCOMPARE(chart->shadedPeriods().size(), std::size_t(1));
            QCOMPARE(timeText(chart->shadedPeriods()[0].lower),
                     QStringLiteral("2024-05-10 02:00:00"));
            QCOMPARE(timeText(chart->shadedPeriods()[0].upper),
                     QStringLiteral("2024-05-10 03:00:00"));
            const auto lines = chart->levelLines();
            QCOMPARE(lines.size(), std::size_t(2));
            QCOMPARE(lines[0].value, -10.0);
            QCOMPARE(lines[0].text, QStringLiteral("상한 -10℃"));
            QCOMPARE(lines[1].value, -25.0);
            QCOMPARE(lines[1].text, QStringLiteral("하한 -25℃"));
            QVERIFY(lines[0].textBelow && !lines[1].textBelow); // both texts between the lines
        }
        // The lines do not move the fit of the samples (-19 .. -17.5).
        QCOMPARE(m_history->chart2().verticalRange(), (AxisRange{-20.35, -16.15}));

        // The same samples on a model that does not report defrost: nothing shaded.
        m_history->GraphSearch(1, QStringLiteral("RC210"), QString());
        QVERIFY(loaded());
        QVERIFY(m_history->chart1().shadedPeriods().empty());
        QCOMPARE(m_history->chart1().levelLines().size(), std::size_t(2));
    }

    void clickSelectsTheNextPointAndLabelsDefrost()
    {
        m_history->preparePeriod();
        m_history->GraphSearch(1, QStringLiteral("RZ410"), QStringLiteral("냉동창고1"));
        QVERIFY(loaded());
        HistoryChart &chart = m_history->chart1();
        chart.replot();
        // 02:00 is manual defrost on a defrost model: the defrost text replaces the outputs.
        const int x = int(chart.pixelOf(day("2024-05-10 02:00:00"))) - 1;
        m_history->ChartMouseDown(1, x);
        QCOMPARE(m_history->GraphSelectedIndex(), qsizetype(2));
        QCOMPARE(chart.labelText(), QStringLiteral("24.5.10 02:00  -18℃  수동제상"));
        QCOMPARE(m_history->chart2().labelIndex(), qsizetype(2));
        // Right of the last visible point: the selection stays.
        m_history->ChartMouseDown(1, chart.width() - 1);
        QCOMPARE(m_history->GraphSelectedIndex(), qsizetype(2));
        QVERIFY(m_dialogs->messages.isEmpty());
    }

    // A label at the first or the last point leans inwards instead of running off the chart.
    void labelStaysOnTheChartAtEitherEnd()
    {
        m_history->preparePeriod();
        m_history->GraphSearch(1, QStringLiteral("RZ410"), QStringLiteral("냉동창고1"));
        QVERIFY(loaded());
        // Chart1 is on the shown page; Chart2 is the same class.
        for (HistoryChart *chart : {&m_history->chart1()}) {
            chart->setHorizontalRange({day("2024-05-10 00:00:00"), day("2024-05-10 05:00:00")});
            for (const qsizetype index : {qsizetype(0), chart->pointCount() - 1}) {
                chart->setLabel(index, QStringLiteral("24.5.10 05:00  -18.5℃  압축기 팬 제상"));
                chart->replot();
                const QRect box = chart->labelBox();
                QVERIFY(!box.isEmpty());
                QVERIFY2(chart->rect().contains(box),
                         qPrintable(QStringLiteral("%1: %2,%3 %4x%5 in %6 wide")
                                        .arg(index)
                                        .arg(box.x())
                                        .arg(box.y())
                                        .arg(box.width())
                                        .arg(box.height())
                                        .arg(chart->width())));
            }
        }
    }

    void zoomStepsRecentreOnThePannedWindow()
    {
        m_history->preparePeriod();
        m_history->GraphSearch(1, QStringLiteral("RC210"), QString());
        QVERIFY(loaded());
        History &h = *m_history;
        HistoryScreen &s = h.screen();
        // A pan to 02:00 .. 04:00, then zooming in to the last level and past it.
        h.chart1().setHorizontalRange({day("2024-05-10 02:00:00"), day("2024-05-10 04:00:00")});
        for (int i = 0; i < 5; ++i)
            h.ImageGraphPlusClick();
        QCOMPARE(h.GraphZoom(), 4);
        QCOMPARE(s.TextGraphExpand()->text(), QStringLiteral("x8"));
        QCOMPARE(timeText(h.chart1().horizontalRange().lower),
                 QStringLiteral("2024-05-10 02:30:00"));
        QCOMPARE(timeText(h.chart1().horizontalRange().upper),
                 QStringLiteral("2024-05-10 03:30:00"));
        QCOMPARE(timeText(h.samples().time[std::size_t(h.GraphSelectedIndex())]),
                 QStringLiteral("2024-05-10 03:00:00"));
        // One sample in the window: the vertical axis stays as it was.
        const AxisRange vertical = h.chart1().verticalRange();
        for (int i = 0; i < 7; ++i)
            h.ImageGraphMinusClick();
        QVERIFY(loaded()); // the window reaches into 2024-05-09, read from the database
        QCOMPARE(h.GraphZoom(), -1);
        QCOMPARE(s.TextGraphExpand()->text(), QStringLiteral("x(-4)"));
        QCOMPARE(timeText(h.chart1().horizontalRange().lower),
                 QStringLiteral("2024-05-09 15:00:00"));
        QVERIFY(h.chart1().verticalRange() != vertical);

        // A window without samples keeps the vertical axis.
        h.chart2().setHorizontalRange({day("2024-06-01 00:00:00"), day("2024-06-01 02:00:00")});
        const AxisRange before = h.chart2().verticalRange();
        h.ImageGraph2PlusClick();
        QVERIFY(loaded());
        QCOMPARE(h.chart2().verticalRange(), before);
        QCOMPARE(s.TextGraph2Expand()->text(), QStringLiteral("x2"));
        // Past every sample the last one is labelled.
        QCOMPARE(h.GraphSelectedIndex(), qsizetype(5));
        h.TextGraph2ExpandClick();
        QCOMPARE(s.TextGraph2Expand()->text(), QStringLiteral("x1"));
    }

    void graphImageLoadsTodayUnlessOnStandby()
    {
        m_history->GraphSearch(1, QStringLiteral("RC210"), QStringLiteral("냉동창고1"));
        QVERIFY(loaded());
        m_history->setGraphEnabled(false);
        m_history->screen().DateEditGraph1()->setDate(QDate(2024, 5, 1));
        m_history->ImageGraphClick();
        QVERIFY(loaded());
        QCOMPARE(m_history->screen().DateEditGraph1()->date(), QDate(2024, 5, 1));
        m_history->setGraphEnabled(true);
        m_history->ImageGraphClick();
        QVERIFY(loaded());
        QCOMPARE(m_history->GraphFromText(), QStringLiteral("2024-05-10 00:00:00"));
        QCOMPARE(m_history->GraphToText(), QStringLiteral("2024-05-10 12:00:00"));
        QCOMPARE(m_history->chart1().pointCount(), qsizetype(6));
        QCOMPARE(m_history->deviceName(), QStringLiteral("냉동창고1"));
        QVERIFY(m_window->isActive(app::Page::Graph));
    }

    void leftDragPansAndRightDragZooms()
    {
        m_history->preparePeriod();
        m_history->GraphSearch(1, QStringLiteral("RC210"), QString());
        QVERIFY(loaded());
        HistoryChart &chart = m_history->chart1();
        chart.replot();
        auto *plot = chart.findChild<QWidget *>(QStringLiteral("Chart1Plot"));
        QVERIFY(plot);
        const QPoint centre = plot->rect().center();
        const auto drag = [&](Qt::MouseButton button, QPoint from, QPoint to) {
            QTest::mousePress(plot, button, {}, from);
            QTest::mouseMove(plot, (from + to) / 2);
            QTest::mouseMove(plot, to);
            QTest::mouseRelease(plot, button, {}, to);
        };
        const AxisRange before = chart.horizontalRange();
        drag(Qt::LeftButton, centre, centre + QPoint(100, 0));
        const AxisRange panned = chart.horizontalRange();
        QVERIFY(panned.lower < before.lower);
        QCOMPARE(qRound((panned.upper - panned.lower) * 86400),
                 qRound((before.upper - before.lower) * 86400));

        drag(Qt::RightButton, centre - QPoint(50, 50), centre + QPoint(50, 50));
        const AxisRange zoomed = chart.horizontalRange();
        QVERIFY(zoomed.upper - zoomed.lower < (panned.upper - panned.lower) / 2);
        QVERIFY(zoomed.lower > panned.lower && zoomed.upper < panned.upper);
    }

    void viewSwitchCopiesTheWindow()
    {
        m_history->preparePeriod();
        m_history->GraphSearch(1, QStringLiteral("RC210"), QString());
        QVERIFY(loaded());
        History &h = *m_history;
        h.ImageGraphPlusClick();
        h.TextGraphChangeClick();
        QVERIFY(loaded());
        QVERIFY(m_window->isActive(app::Page::Graph2));
        QCOMPARE(h.GraphZoom2(), 2);
        QCOMPARE(h.chart2().horizontalRange(), h.chart1().horizontalRange());
        QCOMPARE(h.chart2().verticalRange(), h.chart1().verticalRange());
        h.chart2().setHorizontalRange({day("2024-05-10 00:00:00"), day("2024-05-10 01:00:00")});
        h.Text6Click();
        QVERIFY(m_window->isActive(app::Page::Graph));
        QCOMPARE(timeText(h.chart1().horizontalRange().lower),
                 QStringLiteral("2024-05-10 00:00:00"));
    }

    void emptyPeriodsShowTheFallbackOrAnEmptyAxis_data()
    {
        QTest::addColumn<int>("controller");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("points");
        QTest::newRow("period before any sample: earliest 50 at or before its start")
            << 1 << QDate(2024, 5, 8) << 0;
        QTest::newRow("period after the samples: the controller's first ones")
            << 1 << QDate(2024, 5, 10) << 8;
        QTest::newRow("controller that never reported") << 13 << QDate(2024, 5, 10) << 0;
    }
    void emptyPeriodsShowTheFallbackOrAnEmptyAxis()
    {
        QFETCH(int, controller);
        QFETCH(QDate, date);
        QFETCH(int, points);
        HistoryScreen &s = m_history->screen();
        m_history->preparePeriod();
        s.DateEditGraph1()->setDate(date);
        s.DateEditGraph2()->setDate(date);
        s.TimeEditGraph1()->setTime(QTime(6, 0));
        m_history->openController(controller, {}, {});
        m_history->ButtonGraphDateTimeClick();
        QVERIFY(loaded());
        QCOMPARE(m_history->chart1().pointCount(), qsizetype(points));
        QVERIFY(m_dialogs->messages.isEmpty());
        if (points == 0) {
            for (int k = 0; k < 5; ++k)
                QCOMPARE(s.saveTimeValue()[std::size_t(k)]->text(), QStringLiteral("0h 0m"));
            // The axis shows the period asked for.
            QCOMPARE(m_history->chart1().horizontalRange().upper,
                     day(qPrintable(m_history->GraphToText())));
            QCOMPARE(m_history->GraphSelectedIndex(), qsizetype(-1));
        }
    }

    void lostConnectionRetriesFiveTimesAndKeepsTheCurve()
    {
        m_history->preparePeriod();
        m_history->GraphSearch(1, QStringLiteral("RC210"), QString());
        QVERIFY(loaded());
        QCOMPARE(m_history->chart1().pointCount(), qsizetype(6));
        // A file where the database's folder should be: the connection cannot open.
        m_window->UniConnection1().setServer(m_dir.filePath(QStringLiteral("Tarvine.db/x.db")));
        m_window->UniConnection1().close();
        QTimer *timer = m_history->timerGraphSearch();
        QCOMPARE(timer->objectName(), QStringLiteral("TimerGraphSearch"));
        QCOMPARE(timer->interval(), 1000);
        m_history->GraphSearch(2, QStringLiteral("RZ730"), QString());
        QVERIFY(loaded());
        QVERIFY(timer->isActive());
        QVERIFY(m_window->log().toPlainText().contains(QStringLiteral("GraphSearch : ")));
        for (int attempt = 1; attempt <= 5; ++attempt) {
            QVERIFY(timer->isActive());
            m_history->TimerGraphSearchTimer();
        }
        QVERIFY(!timer->isActive());
        // The last failure's class in Korean, not a technical text.
        QCOMPARE(m_dialogs->messages.size(), 1);
        QVERIFY2(m_dialogs->messages.constFirst().startsWith(
                     data::failureText(data::FailureKind::Unreachable, QStringLiteral("x"))
                         .section(u'\n', 0, 0)),
                 qPrintable(m_dialogs->messages.constFirst()));
        QCOMPARE(m_history->chart1().pointCount(), qsizetype(6));
        QCOMPARE(m_history->GraphSerialNo(), QStringLiteral("SN0001"));
    }

    // A read is shown only while its screen is open and no later load was started.
    void staleLoadsAreDropped()
    {
        QStringList shownWhenFinished;
        connect(m_history.get(), &History::loadFinished, this,
                [&] { shownWhenFinished << m_history->GraphSerialNo(); });
        m_history->preparePeriod();
        m_history->GraphSearch(1, QStringLiteral("RC210"), QString());
        m_window->activate(app::Page::Login); // signed out before the answer
        QVERIFY(loaded());
        QCOMPARE(m_history->chart1().pointCount(), qsizetype(0));

        m_window->activate(app::Page::DetailPC);
        m_history->GraphSearch(1, QStringLiteral("RC210"), QString());
        m_history->GraphSearch(2, QStringLiteral("RZ730"), QString());
        QVERIFY(loaded());
        QCOMPARE(shownWhenFinished, (QStringList{QString(), QString(), QStringLiteral("SN0002")}));
        QVERIFY(m_dialogs->messages.isEmpty());
    }

    void tableAndChartShareOneRead()
    {
        HistoryTable table(*m_window, *m_history);
        m_window->activate(app::Page::DetailPC);
        m_history->preparePeriod();
        m_history->openController(1, {}, {});
        m_history->ButtonGraphDateTimeClick();
        QVERIFY(loaded());
        const SampleSeries *given = table.model().rows()->samples();
        QVERIFY(given);
        QCOMPARE(given->size(), qsizetype(6));
        // Controller 1 is a defrost model: its defrost state is read with the samples.
        QVERIFY(given->defrosting(2) && !given->defrosting(1));
        QCOMPARE(&m_history->samples(), given);
    }

    void chartsStartWithTheirVerticalRangeAndNoTitle()
    {
        for (HistoryChart *chart : {&m_history->chart1(), &m_history->chart2()}) {
            QCOMPARE(chart->title(), QString());
            QCOMPARE(chart->verticalRange(), (AxisRange{-30, 70}));
        }
    }

    // Without the chart module the charts show the message to start the program again in their
    // place, a load asks for the restart and logs the module's file, and the rest of the history
    // (the run times) still shows the load.
    void chartsWithoutTheirModule()
    {
        const QString empty = QDir(m_dir.path()).filePath(QStringLiteral("no-modules"));
        QVERIFY(QDir().mkpath(empty));
        qputenv("TARVINE_MODULES", QFile::encodeName(empty));
        const auto restore = qScopeGuard([] { qunsetenv("TARVINE_MODULES"); });
        cleanup();
        init(); // the history made again, without the module
        const QString restart = QStringLiteral("프로그램을 재 실행하여 시도해주세요.");
        for (const char *name : {"Chart1Plot", "Chart2Plot"}) {
            auto *shown = m_area->window()->findChild<QLabel *>(QLatin1StringView(name));
            QVERIFY2(shown, name);
            QCOMPARE(shown->text(), restart);
        }
        m_history->preparePeriod();
        m_history->GraphSearch(1, QStringLiteral("RC210"), QStringLiteral("냉동창고1"));
        QVERIFY(loaded());
        QCOMPARE(m_dialogs->messages, QStringList{restart});
        QVERIFY(m_window->log().toPlainText().contains(QStringLiteral("tarvine_chart")));
        QCOMPARE(m_history->chart1().pointCount(), qsizetype(0));
        QCOMPARE(m_history->screen().saveTimeTitle()[0]->text(), QStringLiteral("압축기"));
    }

private:
    // Waits until the worker has handed back every read posted so far.
    bool loaded()
    {
        return QTest::qWaitFor([this] { return m_window->worker().pending() == 0; });
    }

    QTemporaryDir m_dir;
    ::testing::ScriptedDialogs *m_dialogs = nullptr;
    ::testing::SettableClock *m_clock = nullptr;
    std::unique_ptr<app::TfTarvine> m_window;
    QWidget *m_area = nullptr;
    std::unique_ptr<History> m_history;
};

QTEST_MAIN(HistoryTest)
#include "tst_history.moc"
