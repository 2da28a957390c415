/*
 * Checks what the detail screen shows when it is opened from a dashboard tile. A DetailFixture
 * builds controllers, model states and alarms in a test database. Each test adds rows with
 * addController, addModelState or raw SQL, opens a tile with open, then reads the screen's
 * widgets. Helpers flatten the alarm grid to '|'-joined rows, find named child widgets, and
 * compare pixmap cache keys to tell which hidden source picture a button shows. The cases cover
 * refusals, model-specific parts, input/output layout, stored set points, refresh-driven updates,
 * standby, alarms, a failing load, the history calls and small windows.
 */
#include "DetailFixture.h"

#include "dashboard/Dashboard.h"
#include "dashboard/DashboardRefresh.h"
#include "dashboard/DashboardScreen.h"
#include "dashboard/TileView.h"
#include "data/DateTimeText.h"
#include "data/SqlText.h"
#include "data/Worker.h"
#include "detail/DetailLoad.h"
#include "detail/DetailParts.h"
#include "detail/DetailState.h"
#include "detail/HistoryLink.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

using detail::testing::ControllerSetup;
using detail::testing::DetailFixture;

namespace {

// Each row becomes its cells joined by '|', with missing items as empty strings. In a six-column
// grid, an alarm with only code and start time reads "LOW|<start>||||".
QStringList gridRows(const QTableWidget *grid)
{
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Finds any child widget by object name; Q_ASSERT stops a debug build on a wrong name, while a
// release build returns null.
QWidget *inOutBox(const detail::DetailScreen &s, const char *name)
{
    auto *box = s.findChild<QWidget *>(QLatin1String(name));
    Q_ASSERT(box);
    return box;
}

// Whether the button shows the picture of the hidden source named `source`.
bool showsPicture(const detail::DetailScreen &s, const QLabel *button, const char *source)
{
    // Pixmap copies share their cacheKey, so equal keys mean the button was given that source's
    // picture; a missing source label gives false.
    const auto *picture = s.findChild<QLabel *>(QLatin1String(source));
    return picture && button->pixmap().cacheKey() == picture->pixmap().cacheKey();
}

} // namespace

// Opening the detail screen from a dashboard tile.
class LoadTest : public QObject {
    Q_OBJECT

private slots:
    // The first controller is added for the signed-in owner, so it lands on tile 1; the other
    // owner's controller must not.
    void opensWithTheTileAndTheControllersFacts()
    {
        DetailFixture f;
        ControllerSetup setup;
        setup.detailCount = 2;
        setup.dOut = {true, false, false, false, false};
        setup.high = 45.5;
        setup.low = -12.0;
        setup.alarm = false;
        const int id = f.addController(setup);
        // Both states share the key 41 and differ only in the first output. With dOut's first
        // output on, the badge is expected to show the second state's text.
        f.addModelState(41, {0, 0, 0, 0, 0}, QStringLiteral("정지"));
        f.addModelState(41, {1, 0, 0, 0, 0}, QStringLiteral("냉동운전"));
        // Alarms: two of its own, one hidden, one of another owner's controller.
        ControllerSetup other;
        other.masterId = 2;
        const int otherId = f.addController(other);
        // A negated ControllerID is how an alarm is hidden, as hiddenAlarmsLeaveTheGrid does by
        // negating it. The grid must leave out the hidden row and the other owner's row.
        f.run(QStringLiteral("INSERT INTO Alarm(ControllerID, ErrCode, StartTime, EndTime) VALUES "
                             "(%1, 'HIGH', '2026-12-12 08:00:00', '2026-12-12 08:30:00'), "
                             "(%1, 'LOW', '2026-12-12 09:00:00', NULL), "
                             "(-%1, 'HIDDEN', '2026-12-12 07:00:00', NULL), "
                             "(%2, 'OTHER', '2026-12-12 07:00:00', NULL)")
                  .arg(id)
                  .arg(otherId));

        f.open(1);
        QCOMPARE(f.activeScreen(), QStringLiteral("TabItemDetailPC"));
        detail::DetailScreen &s = f.screen();
        QCOMPARE(s.titleBar().TextDetailTitle()->text(), QStringLiteral("냉동창고1"));
        QCOMPARE(s.device().TextDetailModel()->text(), QStringLiteral("RZ410"));
        QCOMPARE(s.setPoint().TextDetailTemp()->text(), QStringLiteral("3.5"));
        QCOMPARE(s.setPoint().setTemp().label->text(), QStringLiteral("18.0"));
        QCOMPARE(s.setPoint().high().label->text(), QStringLiteral("45.5℃"));
        QCOMPARE(s.setPoint().low().label->text(), QStringLiteral("-12.0℃"));
        // The fixture stamps the controller's report ten seconds before its clock, so the shown
        // time is current minus 10 s in that format.
        QCOMPARE(s.setPoint().TextDetailReportTime()->text(),
                 QStringLiteral("최종수신 : ") + f.clock().current.addSecs(-10).toString(
                                                     QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        QCOMPARE(s.inOut().inputs()[0].name.label->text(), QStringLiteral("DI1"));
        QCOMPARE(s.inOut().outputs()[1].name.label->text(), QStringLiteral("FAN"));
        // Input 1 and output 1 each show their lit colour. The third value, on the unlit output 2,
        // is the same one an unlit input shows in valuesFollowTheRefreshWhileShown.
        QCOMPARE(s.inOut().inputs()[0].lamp->fill(), QColor::fromRgba(0xFFADFF2F));
        QCOMPARE(s.inOut().outputs()[0].lamp->fill(), QColor::fromRgba(0xFF1E90FF));
        QCOMPARE(s.inOut().outputs()[1].lamp->fill(), QColor::fromRgba(0xFFD3D3D3));
        QCOMPARE(s.device().Text_Title1()->text(), QStringLiteral("시리얼번호 : T-SN00001"));
        QCOMPARE(s.device().Text_Title2()->text(), QStringLiteral("등록일 : 2026-01-05 09:30:00"));
        QCOMPARE(s.inOut().TextModelDetail()->text(), QStringLiteral("냉동운전"));
        QVERIFY(!s.inOut().RectangleModelDetail()->isHidden());
        QVERIFY(!s.setPoint().defrost().rectangle->isHidden());
        // Tag 0 goes with the ImageAlarmOff picture, which is checked through the pixmap cache
        // key.
        QCOMPARE(s.commands().ImageDetailAlarm()->property("Tag").toInt(), 0);
        QVERIFY(showsPicture(s, s.commands().ImageDetailAlarm(), "ImageAlarmOff"));
        // Only the two alarms of this controller remain, in start-time order, each spread over six
        // columns.
        QCOMPARE(gridRows(s.StringGrid1()),
                 QStringList({"HIGH|2026-12-12 08:00:00|2026-12-12 08:30:00|||",
                              "LOW|2026-12-12 09:00:00||||"}));
        // Read mode.
        QCOMPARE(s.titleBar().change().text->text(), QStringLiteral("설정변경"));
        QCOMPARE(s.titleBar().save().text->text(), QStringLiteral("상세정보창 나가기"));
        // In read mode the editors are hidden and read-only, and the plus, power and defrost
        // controls are disabled until Change is clicked.
        QVERIFY(s.device().name().editor->isHidden() && s.setPoint().setTemp().editor->isHidden());
        QVERIFY(s.device().name().editor->isReadOnly());
        QVERIFY(!s.setPoint().ImageDetailPlus()->isEnabled() &&
                !s.setPoint().ImageDetailPower()->isEnabled());
        QVERIFY(!s.setPoint().defrost().rectangle->isEnabled());
        QCOMPARE(f.detail().state().DetailControllerID, id);
        QCOMPARE(f.dialogs().messages, QStringList());
    }

    void clicksThatOpenNothing_data()
    {
        QTest::addColumn<bool>("staff");
        QTest::addColumn<int>("tile");
        QTest::addColumn<QStringList>("messages");
        // Tile 2 has no controller, so nothing opens and no message is shown; a staff user on a
        // filled tile is refused with a message.
        QTest::newRow("empty tile") << false << 2 << QStringList();
        QTest::newRow("staff user")
            << true << 1 << QStringList{QStringLiteral("관리자만 가능한 기능입니다")};
    }
    // Both rows must leave the main tab active and DetailControllerID at 0.
    void clicksThatOpenNothing()
    {
        QFETCH(bool, staff);
        QFETCH(int, tile);
        DetailFixture f;
        f.addController();
        f.window().signIn().IsStaffUser = staff;
        f.open(tile);
        QCOMPARE(f.activeScreen(), QStringLiteral("TabItemMain"));
        QCOMPARE(f.detail().state().DetailControllerID, 0);
        QTEST(f.dialogs().messages, "messages");
    }

    void everyAreaOfATileOpensItsController_data()
    {
        // Each point is a share of the tile's width and height, aiming at the tile's name bar,
        // client area and right panel in turn.
        QTest::addColumn<QPointF>("at"); // share of the tile's width and height
        QTest::newRow("name bar") << QPointF(0.5, 0.1);
        QTest::newRow("client area") << QPointF(0.3, 0.7);
        QTest::newRow("right panel") << QPointF(0.85, 0.7);
    }
    void everyAreaOfATileOpensItsController()
    {
        QFETCH(QPointF, at);
        DetailFixture f;
        // Eight named controllers fill tiles 1 to 8, so tile 7 exists and its name "냉동7" tells
        // which controller opened.
        for (int i = 1; i <= 8; ++i) {
            ControllerSetup setup;
            setup.name = QStringLiteral("냉동%1").arg(i);
            f.addController(setup);
        }
        // open with a point clicks at that share of tile 7 instead of its default spot.
        f.open(7, at);
        QCOMPARE(f.activeScreen(), QStringLiteral("TabItemDetailPC"));
        QCOMPARE(f.detail().state().DetailControllerID,
                 f.console().dashboard().refresh().summary(7)->controllerId);
        QCOMPARE(f.screen().titleBar().TextDetailTitle()->text(), QStringLiteral("냉동7"));
    }

    void defrostButtonAndBadgeOnlyForTheFiveModels_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("defrostModel");
        // The model name must match exactly: a lower-case or blank-padded name counts as a
        // non-defrost model.
        QTest::newRow("RZ730") << "RZ730" << true;
        QTest::newRow("lower case") << "rz730" << false;
        QTest::newRow("trailing blank") << "RZ730 " << false;
    }
    void defrostButtonAndBadgeOnlyForTheFiveModels()
    {
        QFETCH(QString, model);
        QFETCH(bool, defrostModel);
        DetailFixture f;
        ControllerSetup setup;
        setup.model = model;
        setup.detailCount = 1;
        // With defrost state and mode set, a defrost model's badge shows the manual-defrost text,
        // while any other model falls back to the model state row for all outputs off.
        setup.defrostState = true;
        setup.defrostMode = true;
        f.addController(setup);
        f.addModelState(41, {0, 0, 0, 0, 0}, QStringLiteral("정지"));
        f.open(1);
        QCOMPARE(f.screen().device().TextDetailModel()->text(), model);
        QCOMPARE(!f.screen().setPoint().defrost().rectangle->isHidden(), defrostModel);
        QCOMPARE(f.screen().inOut().TextModelDetail()->text(),
                 defrostModel ? QStringLiteral("수동제상") : QStringLiteral("정지"));
    }

    void operatingStateFollowsTheModelsOutputsOnly()
    {
        DetailFixture f;
        ControllerSetup setup;
        setup.outCount = 2;
        setup.detailCount = 1;
        setup.dOut = {true, false, false, false, false};
        f.addController(setup);
        // Outputs 3 and 4 are not the model's: their columns must not filter the row out.
        f.addModelState(41, {1, 0, 1, 1, 0}, QStringLiteral("냉동운전"));
        f.open(1);
        QCOMPARE(f.screen().inOut().TextModelDetail()->text(), QStringLiteral("냉동운전"));

        // A model without operating states shows no badge, even while it defrosts.
        DetailFixture g;
        ControllerSetup none;
        none.defrostState = true;
        g.addController(none);
        g.open(1);
        QVERIFY(g.screen().inOut().RectangleModelDetail()->isHidden());
        QCOMPARE(g.screen().inOut().TextModelDetail()->text(), QString());
    }

    void inputAndOutputCellsFollowTheCounts_data()
    {
        QTest::addColumn<int>("inCount");
        QTest::addColumn<int>("outCount");
        QTest::addColumn<int>("inputsShown");
        QTest::addColumn<int>("outputsShown");
        QTest::newRow("3 in, 4 out") << 3 << 4 << 3 << 4;
        QTest::newRow("no inputs") << 0 << 5 << 0 << 5;
        // A count of six, above the five input cells, shows no inputs at all rather than five.
        QTest::newRow("six inputs, one output") << 6 << 1 << 0 << 1;
        QTest::newRow("two inputs, no outputs") << 2 << 0 << 2 << 0;
    }
    void inputAndOutputCellsFollowTheCounts()
    {
        QFETCH(int, inCount);
        QFETCH(int, outCount);
        QFETCH(int, inputsShown);
        QFETCH(int, outputsShown);
        DetailFixture f;
        ControllerSetup setup;
        setup.inCount = inCount;
        setup.outCount = outCount;
        f.addController(setup);
        f.open(1);
        detail::DetailScreen &s = f.screen();
        int inputs = 0, outputs = 0;
        // There are five input and five output cells; only visible ones are counted.
        for (std::size_t k = 0; k < 5; ++k) {
            inputs += s.inOut().inputs()[k].layout->isVisible() ? 1 : 0;
            outputs += s.inOut().outputs()[k].layout->isVisible() ? 1 : 0;
        }
        QCOMPARE(inputs, inputsShown);
        QCOMPARE(outputs, outputsShown);
        QCOMPARE(inOutBox(s, "RectangleDetailIn")->isVisible(), inputsShown > 0);
        // Without inputs the panel is lower; visible cells share their row equally.
        const int panel = inOutBox(s, "LayoutDetailInOut")->height();
        QVERIFY(panel > 0);
        // Visible input cells split LayoutDetailInClient's width by integer division, e.g. a
        // 300-pixel client with 3 inputs expects 100-pixel cells. A panel with inputs is taller
        // than a sixth of the screen, and one without is shorter.
        if (inputsShown > 0) {
            QCOMPARE(s.inOut().inputs()[0].layout->width(),
                     inOutBox(s, "LayoutDetailInClient")->width() / inputsShown);
            QVERIFY(panel > s.height() / 6);
        } else {
            QVERIFY(panel < s.height() / 6);
        }
    }

    // Each controller shows its own stored set point, whatever its tile shows now or showed
    // before: one that never reported since the console started, a silent one on page 2 (after
    // page 1 showed live values) and a switched-off one.
    void eachControllerShowsItsOwnStoredSetPoint_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("state"); // the TempState change of the opened controller
        QTest::addColumn<QString>("temp");
        QTest::addColumn<QString>("setPoint");
        // An old CheckDate with a stored set point makes the temperature read "ER10" while the set
        // point still shows its own value.
        QTest::newRow("never reported since start")
            << 1 << "CheckDate = '2026-01-01 00:00:00.000', SetTemp = 4"
            << "ER10"
            << "4.0";
        QTest::newRow("silent on page 2")
            << 2 << "CheckDate = '2026-01-01 00:00:00.000', SetTemp = -3.5"
            << "ER10"
            << "-3.5";
        QTest::newRow("switched off") << 1 << "PowerState = 0, SetTemp = 12"
                                      << "OFF"
                                      << "12.0";
        // With no TempState row the temperature shows "OFF" and the set-point label is empty.
        QTest::newRow("no report at all") << 1 << ""
                                          << "OFF"
                                          << "";
    }
    void eachControllerShowsItsOwnStoredSetPoint()
    {
        QFETCH(int, page);
        QFETCH(QString, state);
        QFETCH(QString, temp);
        QFETCH(QString, setPoint);
        DetailFixture f;
        ControllerSetup live;
        live.setTemp = -24.8;
        // Twelve live controllers fill page 1, so the controller added next is the thirteenth.
        for (int i = 0; i < 12; ++i)
            f.addController(live);
        f.showDashboard(); // page 1 shows -24.8 as a live set point on every tile
        const int id = f.addController();
        if (state.isEmpty())
            f.run(QStringLiteral("DELETE FROM TempState WHERE ControllerID = %1").arg(id));
        else
            f.run(QStringLiteral("UPDATE TempState SET %1 WHERE ControllerID = %2")
                      .arg(state)
                      .arg(id));
        // On page 1 the twelve earlier controllers move to another master, so the new controller
        // becomes tile 1. On page 2 it stays thirteenth, which is tile 1 of that page.
        if (page == 1)
            f.run(QStringLiteral("UPDATE ControllerInfo SET MasterID = 9 WHERE ControllerID < %1")
                      .arg(id));
        f.window().signIn().PageNo = page;
        f.open(1);
        QCOMPARE(f.detail().state().DetailControllerID, id);
        QCOMPARE(f.screen().setPoint().TextDetailTemp()->text(), temp);
        QCOMPARE(f.screen().setPoint().setTemp().label->text(), setPoint);
    }

    // The dashboard's refresh timer keeps ticking while the detail screen is shown: its values
    // follow the controller's newest report, and an open edit keeps what was typed.
    void valuesFollowTheRefreshWhileShown()
    {
        DetailFixture f;
        ControllerSetup setup;
        setup.detailCount = 2;
        const int id = f.addController(setup);
        f.addModelState(41, {0, 0, 0, 0, 0}, QStringLiteral("정지"));
        f.addModelState(41, {1, 0, 0, 0, 0}, QStringLiteral("냉동운전"));
        f.open(1);
        detail::DetailScreen &s = f.screen();
        QCOMPARE(s.inOut().TextModelDetail()->text(), QStringLiteral("정지"));
        f.click(s.titleBar().change().text);
        s.device().name().editor->setText(QStringLiteral("새이름"));

        // The new row is stamped 60 s after the clock's old time, so it is the controller's newest
        // report.
        f.clock().current = f.clock().current.addSecs(60);
        f.run(QStringLiteral("INSERT INTO TempState(SerialNo, ControllerID, CheckDate, Temp, "
                             "SetTemp, DIn1, DOut1, PowerState, Err) SELECT SerialNo, %1, %2, "
                             "-16.1, -18.0, 0, 1, 1, '000' FROM ControllerInfo WHERE "
                             "ControllerID = %1")
                  .arg(id)
                  .arg(data::sqlText(data::storedDateTime(f.clock().current))));
        // TimerTempCheck is the console's refresh timer; invoking timeout runs one tick without
        // waiting for it.
        QTimer *tick = f.window().findChild<QTimer *>(QStringLiteral("TimerTempCheck"));
        QSignalSpy followed(&f.detail().load(), &detail::DetailLoad::followed);
        QMetaObject::invokeMethod(tick, "timeout");
        // followed fires once the detail load has applied the newer report to the shown screen.
        QVERIFY(followed.wait());
        QCOMPARE(s.setPoint().TextDetailTemp()->text(), QStringLiteral("-16.1"));
        QCOMPARE(s.setPoint().setTemp().label->text(), QStringLiteral("-18.0"));
        QCOMPARE(s.inOut().TextModelDetail()->text(), QStringLiteral("냉동운전"));
        QCOMPARE(s.inOut().outputs()[0].lamp->fill(), QColor::fromRgba(0xFF1E90FF));
        QCOMPARE(s.inOut().inputs()[0].lamp->fill(), QColor::fromRgba(0xFFD3D3D3));
        QCOMPARE(s.setPoint().TextDetailReportTime()->text(),
                 QStringLiteral("최종수신 : ") +
                     f.clock().current.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        // The refresh leaves an open edit alone: the typed name stays and edit mode holds.
        QCOMPARE(s.device().name().editor->text(), QStringLiteral("새이름"));
        QVERIFY(f.detail().isEditing());

        // Off the detail screen nothing is read.
        f.showDashboard();
        f.run(QStringLiteral("UPDATE TempState SET Temp = 1.0 WHERE ControllerID = %1").arg(id));
        QMetaObject::invokeMethod(tick, "timeout");
        // Waits until the worker queue drains, so any read started by the tick has finished before
        // followed is counted.
        QTRY_COMPARE(f.window().worker().pending(), 0);
        QCOMPARE(followed.count(), 1);
        QCOMPARE(s.setPoint().TextDetailTemp()->text(), QStringLiteral("-16.1"));
        QCOMPARE(f.dialogs().messages, QStringList());
    }

    void standbyDisablesRemovalAlarmAndGraph()
    {
        DetailFixture f;
        ControllerSetup setup;
        setup.standby = true;
        f.addController(setup);
        f.open(1);
        detail::DetailScreen &s = f.screen();
        QVERIFY(!s.commands().ButtonDeviceDelete()->isEnabled());
        QVERIFY(!s.commands().ImageDetailAlarm()->isEnabled());
        QVERIFY(!s.device().ImageGraph()->isEnabled());
        // Standby shows the ImageX1 picture with Tag 1 on ImageX, and the second controller
        // switches it back to ImageX0.
        QVERIFY(showsPicture(s, s.commands().ImageX(), "ImageX1"));
        QCOMPARE(s.commands().ImageX()->property("Tag").toInt(), 1);
        // The next controller, not on standby, gets them back.
        f.addController();
        // The same screen object s is reused when another tile opens, so its widgets are reset by
        // the new load.
        f.open(2);
        QVERIFY(s.commands().ButtonDeviceDelete()->isEnabled() &&
                s.commands().ImageDetailAlarm()->isEnabled());
        QVERIFY(showsPicture(s, s.commands().ImageX(), "ImageX0"));
    }

    void noAlarmsGiveAnEmptyGrid()
    {
        DetailFixture f;
        f.addController();
        f.addController();
        // The literal 1 relies on the first added controller getting ID 1: tile 1 then shows one
        // alarm and tile 2 none.
        f.run(QStringLiteral("INSERT INTO Alarm(ControllerID, ErrCode, StartTime) VALUES "
                             "(1, 'HIGH', '2026-12-12 08:00:00')"));
        f.open(1);
        QCOMPARE(f.screen().StringGrid1()->rowCount(), 1);
        f.open(2);
        QCOMPARE(f.screen().StringGrid1()->rowCount(), 0);
        QCOMPARE(f.dialogs().messages, QStringList());
    }

    void hiddenAlarmsLeaveTheGrid()
    {
        DetailFixture f;
        const int id = f.addController();
        f.run(QStringLiteral("INSERT INTO Alarm(ControllerID, ErrCode, StartTime, EndTime) VALUES "
                             "(%1, 'HIGH', '2026-12-12 08:00:00', '2026-12-12 08:30:00'), "
                             "(%1, 'LOW', '2026-12-12 09:00:00', NULL)")
                  .arg(id));
        f.open(1);
        QCOMPARE(f.screen().StringGrid1()->rowCount(), 2);
        // The alarm list hides the ended one and tells the detail screen.
        f.run(QStringLiteral("UPDATE Alarm SET ControllerID = -ControllerID WHERE EndTime IS NOT "
                             "NULL"));
        // Called directly, as the alarm list would after hiding an alarm; the ended row drops out
        // of the grid.
        f.detail().refreshAlarmGrid();
        QCOMPARE(gridRows(f.screen().StringGrid1()), QStringList{"LOW|2026-12-12 09:00:00||||"});
    }

    void aFailingLoadShowsItsMessageAndStays()
    {
        DetailFixture f;
        f.addController();
        f.showDashboard();
        // A column the detail screen's alarm grid reads and the dashboard's refresh does not.
        f.run(QStringLiteral("ALTER TABLE AlarmAck RENAME COLUMN Comment TO Note"));
        f.open(1);
        // The operator reads the Korean text of the failure; the technical one is in the memo.
        QCOMPARE(f.dialogs().messages.size(), 1);
        QVERIFY(
            !f.dialogs().messages.first().contains(QStringLiteral("Comment"), Qt::CaseInsensitive));
        QVERIFY(f.window().log().toPlainText().contains(QStringLiteral("Comment"),
                                                        Qt::CaseInsensitive));
        // After the failure the main tab stays active.
        QCOMPARE(f.activeScreen(), QStringLiteral("TabItemMain"));
    }

    void theHistoryScreensAreAskedInOrder()
    {
        // Records each HistoryLink call as text, so their order and arguments can be compared
        // after the open.
        struct Recorder : detail::HistoryLink {
            QStringList calls;
            void preparePeriod() override { calls << "period"; }
            void SearchAlarmList(int id) override { calls << QStringLiteral("table %1").arg(id); }
            void GraphSearch(int id, const QString &model, const QString &device) override
            {
                calls << QStringLiteral("graph %1 %2 %3").arg(id).arg(model, device);
            }
            void setGraphEnabled(bool enabled) override
            {
                calls << QStringLiteral("graph enabled %1").arg(enabled);
            }
        } history;
        DetailFixture f;
        // Set before open so that the open's calls are recorded, and cleared afterwards because
        // the recorder is a local of this test.
        f.detail().setHistory(&history);
        const int id = f.addController();
        f.open(1);
        f.detail().setHistory(nullptr);
        // Expected order: the graph is enabled, the period prepared, the alarm table searched,
        // then the graph searched with model and controller name.
        QCOMPARE(history.calls,
                 QStringList({"graph enabled 1", "period", QStringLiteral("table %1").arg(id),
                              QStringLiteral("graph %1 RZ410 냉동창고1").arg(id)}));
        // The history area must take more than a third of the screen's height.
        QVERIFY(f.detail().historyArea()->height() > f.screen().height() / 3);
    }

    void readableAtTheNarrowestWindow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1920 x 1080") << QSize(1920, 1080);
        QTest::newRow("450 x 855") << QSize(450, 855);
    }
    void readableAtTheNarrowestWindow()
    {
        QFETCH(QSize, size);
        DetailFixture f;
        f.addController();
        f.open(1);
        // Events are processed so the new size takes effect before the window's own Resize lays
        // the screens out again.
        f.window().resize(size);
        QApplication::processEvents();
        f.window().Resize();
        detail::DetailScreen &s = f.screen();
        // Every shown text has a readable size and lies inside the page.
        for (QLabel *label : s.findChildren<QLabel *>()) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            // 10 pixels is the smallest accepted font size; the object name tells which label
            // failed.
            QVERIFY2(label->font().pixelSize() >= 10, qPrintable(label->objectName()));
            // The label's rectangle is mapped to screen coordinates so that it can be checked
            // against the screen's own rectangle.
            const QRect box(label->mapTo(&s, QPoint(0, 0)), label->size());
            QVERIFY2(s.rect().contains(box), qPrintable(label->objectName()));
        }
    }
};

QTEST_MAIN(LoadTest)
#include "tst_load.moc"
