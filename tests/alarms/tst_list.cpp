// The alarm list through the real widgets of the whole console (offscreen, 1920 x 1080) on the
// embedded database; owner 2's alarm is always present and must never appear or change.
#include "AlarmListFixture.h"

#include "alarms/AlarmList.h"
#include "alarms/AlarmListBox.h"
#include "data/DatabaseError.h"
#include "data/Query.h"
#include "navigation/Navigation.h"

#include <QImage>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using alarms::testing::AlarmListFixture;

class AlarmListTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_f = std::make_unique<AlarmListFixture>(); }
    void cleanup() { m_f.reset(); }

    void fillerCompletesAShortList_data();
    void fillerCompletesAShortList();
    void rowsShowTheOwnersAlarmsNewestFirst();
    void unnamedControllersGoByTheDashboardsName();
    void selectionShowsOnlyAnEndedAlarmsButton();
    void removingOneAlarmKeepsItsRow_data();
    void removingOneAlarmKeepsItsRow();
    void bulkRemovalKeepsOngoingAlarmsAndOtherOwners();
    void aListLoadedBeforeAnotherRemovalCannotShowTheAlarmAgain();
    void failuresAreReportedAndTheListKept();
    void longListBuildsWidgetsOnlyNearTheScreen();
    void scrollingToTheEndListsEveryAlarmOnceInOrder();
    void removingOneAlarmKeepsTheScrollPosition();
    void dashboardEntryOpensTheListAndBackLeavesIt();
    void staleReadsAreDropped();

private:
    // Three alarms of owner 1: newest ongoing, then two ended.
    struct Three {
        qint64 ongoing, ended, oldest;
    };
    Three addThree();
    // Scrolls to the last row until the list has read every page.
    void scrollToTheEnd();

    std::unique_ptr<AlarmListFixture> m_f;
};

AlarmListTest::Three AlarmListTest::addThree()
{
    const int first = m_f->addController(1, QStringLiteral("냉동창고1"));
    const int second = m_f->addController(1, QStringLiteral("냉장고"));
    Three three;
    three.oldest =
        m_f->addAlarm(first, QStringLiteral("온도과도하강"), QStringLiteral("2026-12-01 08:00:00"),
                      QStringLiteral("2026-12-01 09:30:00"));
    three.ongoing = m_f->addAlarm(second, QStringLiteral("ER1"),
                                  QStringLiteral("2026-12-10 23:15:00"), QString());
    three.ended =
        m_f->addAlarm(first, QStringLiteral("온도과도상승"), QStringLiteral("2026-12-05 14:00:00"),
                      QStringLiteral("2026-12-05 14:20:00"));
    return three;
}

void AlarmListTest::fillerCompletesAShortList_data()
{
    QTest::addColumn<int>("alarms");
    QTest::newRow("none") << 0;
    QTest::newRow("three") << 3;
    QTest::newRow("seven") << 7;
    QTest::newRow("eight") << 8;
    QTest::newRow("twenty") << 20;
}

void AlarmListTest::fillerCompletesAShortList()
{
    QFETCH(int, alarms);
    m_f->addAlarms(m_f->addController(1, QStringLiteral("창고")), alarms);
    m_f->openList();

    const int listHeight = m_f->listBox().viewport()->height();
    QVERIFY(listHeight > 500);
    const auto *filler = m_f->control(QStringLiteral("DRectangleAL00%1").arg(alarms));
    if (alarms < 8) {
        QVERIFY(filler && filler->isVisible());
        QCOMPARE(filler->height(), listHeight - qRound(alarms * listHeight / 8.0));
        QCOMPARE(m_f->list().listBox().itemCount(), alarms + 1);
        // Its button is there but never shown, also when the filler is selected.
        QVERIFY(m_f->control(QStringLiteral("DButtonAL%1").arg(alarms)));
        m_f->clickItem(alarms);
        QCOMPARE(m_f->visibleButtons(), QStringList());
    } else {
        QVERIFY(!filler || !filler->isVisible());
        QCOMPARE(m_f->list().listBox().itemCount(), alarms);
    }
    for (int row = 0; row < qMin(alarms, 8); ++row) {
        const auto *rectangle = m_f->control(QStringLiteral("DRectangleAL1%1").arg(row));
        QVERIFY2(rectangle && rectangle->isVisible(), qPrintable(QString::number(row)));
        QVERIFY(qAbs(rectangle->height() - listHeight / 8.0) <= 1);
    }
    QVERIFY(m_f->dialogs().messages.isEmpty());
}

void AlarmListTest::rowsShowTheOwnersAlarmsNewestFirst()
{
    addThree();
    m_f->addAlarm(m_f->addController(1, QStringLiteral("숨김")), QStringLiteral("HIDDEN"),
                  QStringLiteral("2026-12-12 00:00:00"), QStringLiteral("2026-12-12 01:00:00"));
    m_f->run(
        QStringLiteral("UPDATE Alarm SET ControllerID = -ControllerID WHERE ErrCode = 'HIDDEN'"));
    m_f->openList();

    QCOMPARE(m_f->list().rows().size(), 3);
    QCOMPARE(m_f->rowTexts(0),
             (QStringList{QStringLiteral("냉장고"), QStringLiteral("2026-12-10 23:15:00"),
                          QStringLiteral("ER1"), QStringLiteral("~ ")}));
    QCOMPARE(
        m_f->rowTexts(1),
        (QStringList{QStringLiteral("냉동창고1"), QStringLiteral("2026-12-05 14:00:00"),
                     QStringLiteral("온도과도상승"), QStringLiteral("~ 2026-12-05 14:20:00")}));
    QCOMPARE(m_f->rowTexts(2).at(2), QStringLiteral("온도과도하강"));
    QCOMPARE(m_f->rowTexts(3).at(0), QStringLiteral("<missing>"));

    // The two font sizes of the layout: the name and alarm text larger than the times.
    const app::LayoutUnits &units = m_f->window().units();
    auto pixels = [&](const QString &name) { return m_f->control(name)->font().pixelSize(); };
    QCOMPARE(pixels(QStringLiteral("DTextAL10")), units.c20);
    QCOMPARE(pixels(QStringLiteral("DTextAL30")), units.c20);
    QCOMPARE(pixels(QStringLiteral("DTextAL20")), units.c22);
    QCOMPARE(pixels(QStringLiteral("DTextAL40")), units.c22);
    QCOMPARE(m_f->visibleButtons(), QStringList()); // a load shows no button

    // The alarm text is drawn in red, the others in dark grey.
    auto drawsColour = [&](const QString &name, QRgb colour) {
        const QImage image = m_f->control(name)->grab().toImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) == colour)
                    return true;
            }
        }
        return false;
    };
    QVERIFY(drawsColour(QStringLiteral("DTextAL30"), qRgb(0xF9, 0x2D, 0x2D)));
    QVERIFY(drawsColour(QStringLiteral("DTextAL10"), qRgb(0x2D, 0x2D, 0x2D)));
}

void AlarmListTest::unnamedControllersGoByTheDashboardsName()
{
    // The dashboard numbers an unnamed controller by its place among the owner's controllers
    // (owner 2's controller, made first, does not count).
    const int named = m_f->addController(1, QStringLiteral("냉동창고1"));
    const int second = m_f->addController(1, QString());
    const int third = m_f->addController(1, QString());
    m_f->run(
        QStringLiteral("UPDATE ControllerInfo SET ControllerName = NULL WHERE ControllerID = %1")
            .arg(third));
    m_f->addAlarm(named, QStringLiteral("A"), QStringLiteral("2026-12-03 00:00:00"), QString());
    m_f->addAlarm(second, QStringLiteral("B"), QStringLiteral("2026-12-02 00:00:00"), QString());
    m_f->addAlarm(third, QStringLiteral("C"), QStringLiteral("2026-12-01 00:00:00"), QString());
    m_f->openList();

    QCOMPARE(m_f->rowTexts(0).at(0), QStringLiteral("냉동창고1"));
    QCOMPARE(m_f->rowTexts(1).at(0), QStringLiteral("단말기2"));
    QCOMPARE(m_f->rowTexts(2).at(0), QStringLiteral("단말기3"));
}

void AlarmListTest::selectionShowsOnlyAnEndedAlarmsButton()
{
    addThree();
    m_f->openList();

    m_f->clickItem(0); // going on
    QCOMPARE(m_f->visibleButtons(), QStringList());
    m_f->clickItem(1);
    QCOMPARE(m_f->visibleButtons(), QStringList{QStringLiteral("DButtonAL1")});
    const QWidget *button = m_f->control(QStringLiteral("DButtonAL1"));
    QCOMPARE(button->width(), button->height());
    QCOMPARE(button->geometry().right(), button->parentWidget()->width() - 1);
    m_f->clickItem(2);
    QCOMPARE(m_f->visibleButtons(), QStringList{QStringLiteral("DButtonAL2")});
    m_f->clickItem(0);
    QCOMPARE(m_f->visibleButtons(), QStringList());
    m_f->clickItem(3); // the filler
    QCOMPARE(m_f->visibleButtons(), QStringList());
    QVERIFY(m_f->dialogs().messages.isEmpty());
}

void AlarmListTest::removingOneAlarmKeepsItsRow_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void AlarmListTest::removingOneAlarmKeepsItsRow()
{
    QFETCH(bool, yes);
    const Three three = addThree();
    const int controller = int(m_f->controllerIdOfAlarm(three.ended));
    m_f->openList();
    QSignalSpy hidden(&m_f->list(), &alarms::AlarmList::alarmsHidden);

    m_f->clickItem(1);
    m_f->dialogs().answers = {yes};
    QTest::mouseClick(m_f->control(QStringLiteral("DButtonAL1")), Qt::LeftButton);
    QVERIFY(m_f->settle());

    QCOMPARE(m_f->dialogs().questions, QStringList{QStringLiteral("삭제하시겠습니까?")});
    QCOMPARE(hidden.count(), yes ? 1 : 0);
    QCOMPARE(m_f->controllerIdOfAlarm(three.ended), yes ? -controller : controller);
    QCOMPARE(m_f->scalar(QStringLiteral("SELECT count(*) AS V FROM Alarm")), 4);
    QCOMPARE(m_f->list().rows().size(), yes ? 2 : 3);
    QCOMPARE(m_f->rowTexts(1).at(2),
             yes ? QStringLiteral("온도과도하강") : QStringLiteral("온도과도상승"));
    QVERIFY(m_f->controllerIdOfAlarm(three.ongoing) > 0);
    QVERIFY(m_f->controllerIdOfAlarm(m_f->otherOwnersAlarm()) > 0);
    QCOMPARE(m_f->scalar(QStringLiteral("SELECT count(*) AS V FROM AuditLog WHERE Action = "
                                        "'ALARM_HIDE' AND NewValue = '삭제'")),
             yes ? 1 : 0);

    // The button of an alarm that goes on is never offered, and a direct call asks nothing.
    m_f->list().DButtonALClick(0);
    QCOMPARE(m_f->dialogs().questions.size(), 1);
}

void AlarmListTest::bulkRemovalKeepsOngoingAlarmsAndOtherOwners()
{
    const Three three = addThree();
    m_f->openList();
    QSignalSpy hidden(&m_f->list(), &alarms::AlarmList::alarmsHidden);

    m_f->dialogs().answers = {false, true};
    QTest::mouseClick(m_f->control(QStringLiteral("TextAlarmDelete")), Qt::LeftButton);
    QVERIFY(m_f->settle());
    QCOMPARE(m_f->list().rows().size(), 3); // No changes nothing
    QTest::mouseClick(m_f->control(QStringLiteral("TextAlarmDelete")), Qt::LeftButton);
    QVERIFY(m_f->settle());

    QCOMPARE(m_f->dialogs().questions.last(),
             QStringLiteral("종료된 경보를 \r\n일괄 삭제하시겠습니까?"));
    QCOMPARE(hidden.count(), 1);
    QCOMPARE(m_f->list().rows().size(), 1);
    QCOMPARE(m_f->rowTexts(0).at(2), QStringLiteral("ER1"));
    QVERIFY(m_f->controllerIdOfAlarm(three.ongoing) > 0);
    QVERIFY(m_f->controllerIdOfAlarm(three.ended) < 0);
    QVERIFY(m_f->controllerIdOfAlarm(three.oldest) < 0);
    QVERIFY(m_f->controllerIdOfAlarm(m_f->otherOwnersAlarm()) > 0);
    QCOMPARE(m_f->scalar(QStringLiteral("SELECT count(*) AS V FROM Alarm")), 4);
    QCOMPARE(m_f->scalar(QStringLiteral("SELECT count(*) AS V FROM AuditLog WHERE Action = "
                                        "'ALARM_HIDE_ALL' AND Target = '종료된 경보'")),
             1);
}

void AlarmListTest::aListLoadedBeforeAnotherRemovalCannotShowTheAlarmAgain()
{
    const Three three = addThree();
    m_f->openList();
    // Another console hides the alarm while this list still shows it.
    m_f->run(QStringLiteral("UPDATE Alarm SET ControllerID = -ControllerID WHERE No = %1")
                 .arg(three.ended));
    const qint64 hiddenId = m_f->controllerIdOfAlarm(three.ended);

    m_f->clickItem(1);
    m_f->dialogs().answers = {true};
    QTest::mouseClick(m_f->control(QStringLiteral("DButtonAL1")), Qt::LeftButton);
    QVERIFY(m_f->settle());

    QCOMPARE(m_f->controllerIdOfAlarm(three.ended), hiddenId);
    QCOMPARE(m_f->list().rows().size(), 2);
}

void AlarmListTest::failuresAreReportedAndTheListKept()
{
    addThree();
    m_f->openList();
    m_f->clickItem(1);
    m_f->run(QStringLiteral("ALTER TABLE Alarm RENAME TO AlarmAway"));

    // A failing removal goes to the exception handler; the list stays as it was.
    m_f->dialogs().answers = {true};
    QTest::mouseClick(m_f->control(QStringLiteral("DButtonAL1")), Qt::LeftButton);
    QVERIFY(m_f->settle());
    QVERIFY(m_f->window().log().toPlainText().contains(QStringLiteral("HE : ")));
    QCOMPARE(m_f->list().rows().size(), 3);
    QCOMPARE(m_f->visibleButtons(), QStringList{QStringLiteral("DButtonAL1")});
    QVERIFY(m_f->dialogs().messages.isEmpty());

    // A failing load shows the message of its class; the technical text goes to the log.
    m_f->list().AlarmSearch();
    QVERIFY(m_f->settle());
    QCOMPARE(m_f->dialogs().messages, QStringList{data::failureText(data::FailureKind::Other)});
    QVERIFY(m_f->window().log().toPlainText().contains(
        QRegularExpression(QStringLiteral("ERR : .*Alarm"))));
    QCOMPARE(m_f->list().currentButton(), m_f->list().rows().size() - 1);
    m_f->clickItem(0);
    QCOMPARE(m_f->dialogs().messages.size(), 1);
}

void AlarmListTest::scrollToTheEnd()
{
    for (int pages = 0; !m_f->list().complete() && pages < 1000; ++pages) {
        m_f->listBox().scrollToRow(m_f->list().rows().size() - 1);
        QVERIFY(m_f->settle());
    }
    m_f->listBox().scrollToRow(m_f->list().rows().size() - 1);
    QVERIFY(m_f->settle());
}

void AlarmListTest::longListBuildsWidgetsOnlyNearTheScreen()
{
    const int controller = m_f->addController(1, QStringLiteral("냉동창고1"));
    m_f->addAlarms(controller, 10000);
    m_f->openList();
    // Opening reads the newest page; the rest comes as the list nears its end.
    QCOMPARE(m_f->list().rows().size(), alarms::AlarmList::PageRows);
    QVERIFY(!m_f->list().complete());
    auto rowWidgets = [&] {
        return m_f->window()
            .findChildren<QWidget *>(QRegularExpression(QStringLiteral("^DRectangleAL1\\d+$")))
            .size();
    };
    QVERIFY2(rowWidgets() <= 12, qPrintable(QString::number(rowWidgets())));
    QCOMPARE(m_f->rowTexts(0),
             (QStringList{QStringLiteral("냉동창고1"), QStringLiteral("2026-11-30 23:59:00"),
                          QStringLiteral("HIGH"), QStringLiteral("~ 2026-11-30 23:59:30")}));
    m_f->listBox().scrollToRow(alarms::AlarmList::PageRows / 2);
    QVERIFY(m_f->settle());
    QCOMPARE(m_f->list().rows().size(), alarms::AlarmList::PageRows);

    // Scrolling hands the widgets on: the last row gets its names and texts, the first loses them.
    scrollToTheEnd();
    QCOMPARE(m_f->list().rows().size(), 10000);
    QCOMPARE(m_f->rowTexts(9999).at(1), QStringLiteral("2026-11-24 01:20:00"));
    QVERIFY(!m_f->control(QStringLiteral("DRectangleAL10")));
    QVERIFY(rowWidgets() <= 12);
    const QWidget *last = m_f->control(QStringLiteral("DRectangleAL19999"));
    QVERIFY(last->isVisible());
    QCOMPARE(last->geometry().bottom(), m_f->listBox().viewport()->height() - 1);

    // The item under the mouse is the scrolled one.
    m_f->clickItem(7);
    QCOMPARE(m_f->visibleButtons(), QStringList{QStringLiteral("DButtonAL9999")});
    m_f->dialogs().answers = {true};
    QTest::mouseClick(m_f->control(QStringLiteral("DButtonAL9999")), Qt::LeftButton);
    QVERIFY(m_f->settle());
    // Loaded again as far as the kept position: every page down to the last row.
    QCOMPARE(m_f->list().rows().size(), 9999);
    QCOMPARE(m_f->scalar(QStringLiteral("SELECT count(*) AS V FROM Alarm WHERE ControllerID < 0")),
             1);
    QCOMPARE(m_f->scalar(QStringLiteral("SELECT count(*) AS V FROM Alarm WHERE ControllerID < 0 "
                                        "AND StartTime LIKE '2026-11-24 01:20:00%'")),
             1);
}

// Pages end and start inside runs of equal start times, and alarms without a start time come
// last: scrolled to the end, the list holds each of the owner's alarms once, in the order of a
// single statement over all of them, and a selection made on the first page stays.
void AlarmListTest::scrollingToTheEndListsEveryAlarmOnceInOrder()
{
    const int first = m_f->addController(1, QStringLiteral("냉동창고1"));
    const int second = m_f->addController(1, QStringLiteral("냉장고"));
    for (int i = 0; i < 3 * alarms::AlarmList::PageRows; ++i)
        m_f->addAlarm(i % 2 ? first : second, QStringLiteral("HIGH"),
                      QStringLiteral("2026-12-01 %1:00:00").arg(10 + i / 70, 2, 10, QChar(u'0')),
                      QStringLiteral("2026-12-02 00:00:00"));
    m_f->run(QStringLiteral("UPDATE Alarm SET StartTime = NULL WHERE No % 50 = 7"));
    m_f->openList();
    m_f->clickItem(1);
    scrollToTheEnd();

    QList<qint64> listed;
    for (int row = 0; row < m_f->list().rows().size(); ++row)
        listed << m_f->list().rows().no(row);
    QList<qint64> expected;
    data::Query all(m_f->window().UniConnection1(), QStringLiteral("Expected"));
    all.add(QStringLiteral("Select A.No from Alarm as A Inner Join ControllerInfo as C On "
                           "A.ControllerID = C.ControllerID Where C.MasterID = 1 "
                           "Order by A.StartTime desc, A.No desc"));
    all.open();
    for (; !all.eof(); all.next())
        expected << all.asInteger(QStringLiteral("No"));
    QCOMPARE(listed.size(), 3 * alarms::AlarmList::PageRows);
    QCOMPARE(listed, expected);
    QVERIFY(m_f->list().rows().at(listed.size() - 1).startTime.isEmpty());
    QCOMPARE(m_f->list().currentButton(), 1);
    QVERIFY(m_f->list().currentButtonShown());
}

void AlarmListTest::removingOneAlarmKeepsTheScrollPosition()
{
    m_f->addAlarms(m_f->addController(1, QStringLiteral("냉동창고1")), 30);
    m_f->openList();
    m_f->listBox().scrollToRow(20); // rows 13 to 20 on screen
    QVERIFY(m_f->settle());
    const int position = m_f->listBox().verticalScrollBar()->value();
    QVERIFY(position > 0);
    const QString below = m_f->rowTexts(21).at(1);

    m_f->clickItem(7);
    QCOMPARE(m_f->visibleButtons(), QStringList{QStringLiteral("DButtonAL20")});
    m_f->dialogs().answers = {true};
    QTest::mouseClick(m_f->control(QStringLiteral("DButtonAL20")), Qt::LeftButton);
    QVERIFY(m_f->settle());

    QCOMPARE(m_f->list().rows().size(), 29);
    QCOMPARE(m_f->listBox().verticalScrollBar()->value(), position);
    QCOMPARE(m_f->rowTexts(20).at(1), below); // the next alarm moved up into its place
    QVERIFY(m_f->control(QStringLiteral("DRectangleAL120"))->isVisible());
}

void AlarmListTest::dashboardEntryOpensTheListAndBackLeavesIt()
{
    addThree();
    m_f->window().activate(app::Page::Main);
    m_f->openList();
    QVERIFY(m_f->window().isActive(app::Page::Alarm));
    QCOMPARE(m_f->list().rows().size(), 3);

    QTest::mouseClick(m_f->control(QStringLiteral("ImageAlarmDetail")), Qt::LeftButton);
    QVERIFY(m_f->window().isActive(app::Page::Main));

    // The settings picture is the administrator's: staff are told so and stay.
    m_f->openList();
    m_f->window().signIn().IsStaffUser = true;
    QTest::mouseClick(m_f->control(QStringLiteral("Image6")), Qt::LeftButton);
    QVERIFY(m_f->window().isActive(app::Page::Alarm));
    QCOMPARE(m_f->dialogs().messages.last(), QStringLiteral("관리자만 가능한 기능입니다"));
    m_f->window().signIn().IsStaffUser = false;
    QTest::mouseClick(m_f->control(QStringLiteral("Image6")), Qt::LeftButton);
    QVERIFY(m_f->window().isActive(app::Page::Manage));
}

// A read is shown only while the list is open and no later load was started: the rows listed
// when each read came back tell which were shown.
void AlarmListTest::staleReadsAreDropped()
{
    const int controller = m_f->addController(1, QStringLiteral("냉동창고1"));
    m_f->addAlarms(controller, alarms::AlarmList::PageRows + 50);
    m_f->openList();
    QList<int> listedWhenFinished;
    connect(&m_f->list(), &alarms::AlarmList::readFinished, this,
            [&] { listedWhenFinished << m_f->list().rows().size(); });

    // A further page overtaken by a load, then a load overtaken by another.
    m_f->listBox().scrollToRow(m_f->list().rows().size() - 1);
    m_f->list().AlarmSearch();
    m_f->list().AlarmSearch();
    QVERIFY(m_f->settle());
    const int page = alarms::AlarmList::PageRows;
    QCOMPARE(listedWhenFinished, (QList<int>{page, page, page}));
    QVERIFY(!m_f->list().complete());

    // Left before the answer came: the rows stay as they were.
    m_f->run(QStringLiteral("DELETE FROM Alarm"));
    m_f->list().AlarmSearch();
    m_f->window().activate(app::Page::Main);
    QVERIFY(m_f->settle());
    QCOMPARE(m_f->list().rows().size(), page);
    QVERIFY(m_f->dialogs().messages.isEmpty());
}

QTEST_MAIN(AlarmListTest)
#include "tst_list.moc"
