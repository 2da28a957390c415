/*
 * Checks the commands the detail screen sends to a controller, driven through DetailFixture. Each
 * test builds a fresh console and database, adds controllers through ControllerSetup, opens a
 * dashboard tile and clicks the screen's widgets. Before any click that asks a question, the test
 * queues a yes or no answer in the scripted dialogs. Results are read back in two ways: from the
 * database through the SQL helpers below (the newest ControllerCommand row, the AuditLog rows, row
 * counts), and from the widgets' colours, Tag properties and pixmaps. Several rows make a write
 * fail by renaming a table or column, then check the operator's message, the log and that nothing
 * changed.
 */
#include "DetailFixture.h"

#include "dashboard/Dashboard.h"
#include "dashboard/DashboardRefresh.h"
#include "detail/DetailCommands.h"
#include "detail/DetailState.h"
#include "detail/StandbyRemoval.h"
#include "navigation/Navigation.h"
#include "widgets/ClickableLabel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QtTest>

using detail::testing::ControllerSetup;
using detail::testing::DetailFixture;

namespace {

// Reads the newest ControllerCommand row, the one with the highest No, as
// ControllerID:Command:PowerState:Defrost. A power-off of controller 1 therefore reads 1:P:0:0.
QString lastCommand(DetailFixture &f)
{
    return f
        .scalar(QStringLiteral("SELECT ControllerID || ':' || Command || ':' || PowerState || ':' "
                               "|| Defrost FROM ControllerCommand ORDER BY No DESC LIMIT 1"))
        .toString();
}

// The audit rows, oldest first: Action|ControllerID|Target|OldValue|NewValue.
QStringList auditRows(DetailFixture &f)
{
    // The inner SELECT orders by No so that group_concat joins the rows oldest first. Splitting
    // with SkipEmptyParts turns an empty result into an empty list rather than a list holding one
    // empty string.
    return f
        .scalar(QStringLiteral("SELECT group_concat(Action || '|' || ControllerID || '|' || Target "
                               "|| '|' || OldValue || '|' || NewValue, ';') FROM (SELECT * FROM "
                               "AuditLog ORDER BY No)"))
        .toString()
        .split(u';', Qt::SkipEmptyParts);
}

// The table name and the condition are pasted into the SQL unquoted, so callers pass fixed names.
// The default condition 1 matches every row.
qint64 count(DetailFixture &f, const QString &table, const QString &where = QStringLiteral("1"))
{
    return f.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where))
        .toLongLong();
}

QRgb fillOf(const widgets::RoundedRectangle *rectangle)
{
    // rgba() gives the ARGB value, so tests compare against 0xFFFFFFFF for opaque white and
    // 0xFFFF0000 for opaque red.
    return rectangle->fill().rgba();
}

QRgb textOf(const QLabel *label)
{
    // The label's text colour is its palette's WindowText role, so this is where the highlight
    // shows.
    return label->palette().color(QPalette::WindowText).rgba();
}

} // namespace

// Power, defrost and alarm-notification commands; standby and removal behind the password panel.
class CommandsTest : public QObject {
    Q_OBJECT

private slots:
    // defrosting sets the controller's stored defrost state, and defrostButton picks the defrost
    // text over the power picture. audit omits the ControllerID because the test only learns the
    // id at run time and inserts it.
    void powerAndDefrostSendTheirFlags_data()
    {
        QTest::addColumn<bool>("defrosting");
        QTest::addColumn<bool>("defrostButton");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("flags"); // PowerState:Defrost
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("audit"); // Action|Target|OldValue|NewValue
        // The default setup is switched on, so the power picture asks to switch off and sends
        // PowerState 0, Defrost 0.
        QTest::newRow("power off")
            << false << false << "전원을 종료하시겠습니까?"
            << "0:0"
            << "전원 상태 변경 요청을 하였습니다.\r시간이 다소 소요될 수 있습니다"
            << "POWER||ON|OFF";
        // With no defrost running, the defrost text starts one: power stays 1 and Defrost becomes
        // 1.
        QTest::newRow("start a defrost")
            << false << true << "수동 제상을 실행하시겠습니까?"
            << "1:1"
            << "수동 제상을 실행 하였습니다.\r시간이 다소 소요될 수 있습니다"
            << "DEFROST||OFF|ON";
        // defrostState true makes the same text stop the defrost, sending Defrost 0 with power
        // still 1.
        QTest::newRow("stop a defrost") << true << true << "제상을 중지하시겠습니까?"
                                        << "1:0"
                                        << "제상을 중지 하였습니다.\r시간이 다소 소요될 수 있습니다"
                                        << "DEFROST||ON|OFF";
    }
    // Power and defrost are reachable only in edit mode (the editing tests show them disabled in
    // read mode), so the change text is clicked before the command.
    void powerAndDefrostSendTheirFlags()
    {
        QFETCH(bool, defrosting);
        QFETCH(bool, defrostButton);
        QFETCH(QString, question);
        QFETCH(QString, flags);
        QFETCH(QString, message);
        QFETCH(QString, audit);
        DetailFixture f;
        ControllerSetup setup;
        setup.defrostState = defrosting;
        const int id = f.addController(setup);
        f.open(1);
        f.click(f.screen().titleBar().change().text);
        // One yes is queued for the single confirmation that the command click asks.
        f.dialogs().answers.push_back(true);
        // The cast gives both branches of the conditional one pointer type.
        f.click(defrostButton ? static_cast<QWidget *>(f.screen().setPoint().defrost().text)
                              : f.screen().setPoint().ImageDetailPower());
        QCOMPARE(f.dialogs().questions, QStringList{question});
        // Both power and defrost send Command P. For example, stopping a defrost on controller 1
        // gives 1:P:1:0.
        QCOMPARE(lastCommand(f), QStringLiteral("%1:P:%2").arg(id).arg(flags));
        QCOMPARE(count(f, QStringLiteral("ControllerCommand")), 1);
        // Rebuilds the full audit row. For id 1, POWER||ON|OFF becomes POWER plus |1| plus
        // |ON|OFF, that is POWER|1||ON|OFF, with an empty Target.
        QCOMPARE(auditRows(f), QStringList{audit.section(u'|', 0, 0) + u'|' + QString::number(id) +
                                           u'|' + audit.section(u'|', 1)});
        QCOMPARE(f.dialogs().messages, QStringList{message});
        // A sent command leaves the detail screen for the dashboard.
        QCOMPARE(f.activeScreen(), QStringLiteral("TabItemMain"));
        // Back on the dashboard asks the quit question, not to save the screen left behind.
        QVERIFY(!f.detail().isEditing());
        f.console().navigation().BackClick();
        QCOMPARE(f.dialogs().questions.last(), QStringLiteral("종료하시겠습니까?"));
    }

    // A controller stored as off is asked to switch on, and the command carries PowerState 1 with
    // Defrost 0.
    void switchingOnAControllerThatIsOff()
    {
        DetailFixture f;
        ControllerSetup setup;
        setup.power = false;
        f.addController(setup);
        f.open(1);
        f.click(f.screen().titleBar().change().text);
        f.dialogs().answers.push_back(true);
        f.click(f.screen().setPoint().ImageDetailPower());
        QCOMPARE(f.dialogs().questions, QStringList{QStringLiteral("전원을 켜시겠습니까?")});
        // The check is on the ending only, because this test does not keep the ControllerID.
        QVERIFY(lastCommand(f).endsWith(QStringLiteral(":P:1:0")));
    }

    // The first controller is on and the second off, so the same defrost text shows both the No
    // path and the refusal.
    void defrostAnsweredNoOrRefused()
    {
        DetailFixture f;
        f.addController();
        ControllerSetup off;
        off.power = false;
        f.addController(off);
        f.open(1);
        f.click(f.screen().titleBar().change().text);
        // Answering No sends nothing and keeps the detail screen. The defrost button stays white
        // with red text.
        f.dialogs().answers.push_back(false);
        f.click(f.screen().setPoint().defrost().text);
        QCOMPARE(fillOf(f.screen().setPoint().defrost().rectangle), 0xFFFFFFFFu);
        QCOMPARE(textOf(f.screen().setPoint().defrost().text), 0xFFFF0000u);
        QCOMPARE(f.activeScreen(), QStringLiteral("TabItemDetailPC"));

        // Switched off: the message, nothing sent; the highlight stays until the next load.
        f.open(2);
        f.click(f.screen().titleBar().change().text);
        QVERIFY(
            !f.screen().setPoint().defrost().text->isEnabled()); // locked while the tile reads OFF
        // The text is disabled while the tile reads OFF, so a click would not reach it; the
        // handler is called directly.
        f.detail().commands().TextDefrostClick();
        QCOMPARE(f.dialogs().messages, QStringList{QStringLiteral("전원이 꺼져있습니다.")});
        // The refusal paints the button's fill red and sends no command.
        QCOMPARE(fillOf(f.screen().setPoint().defrost().rectangle), 0xFFFF0000u);
        QCOMPARE(count(f, QStringLiteral("ControllerCommand")), 0);
        // Reopening tile 1 loads the screen again, which puts the white fill back.
        f.open(1);
        QCOMPARE(fillOf(f.screen().setPoint().defrost().rectangle), 0xFFFFFFFFu);
    }

    void alarmNotificationToggle()
    {
        DetailFixture f;
        const int id = f.addController();
        f.open(1);
        detail::DetailScreen &s = f.screen();
        // Tag 1 stands for notification on, matching the setup's default alarm = true.
        QCOMPARE(s.commands().ImageDetailAlarm()->property("Tag").toInt(), 1);
        f.dialogs().answers.push_back(true);
        f.click(s.commands().ImageDetailAlarm()); // works in read mode
        QCOMPARE(f.dialogs().questions.last(), QStringLiteral("냉동창고1 알람을 끄시겠습니까?"));
        // The yes writes Alarm 0 straight to ControllerInfo; no command row is involved.
        QCOMPARE(
            f.scalar(
                 QStringLiteral("SELECT Alarm FROM ControllerInfo WHERE ControllerID = %1").arg(id))
                .toInt(),
            0);
        QCOMPARE(s.commands().ImageDetailAlarm()->property("Tag").toInt(), 0);
        // The picture shown is compared by cache key with the pixmap of the ImageAlarmOff label,
        // so both must be the same pixmap.
        QCOMPARE(s.commands().ImageDetailAlarm()->pixmap().cacheKey(),
                 s.findChild<QLabel *>(QStringLiteral("ImageAlarmOff"))->pixmap().cacheKey());
        // Unlike a power command, the alarm toggle stays on the detail screen.
        QCOMPARE(f.activeScreen(), QStringLiteral("TabItemDetailPC"));
        // Answering No to the switch-on question leaves Tag at 0.
        f.dialogs().answers.push_back(false);
        f.click(s.commands().ImageDetailAlarm());
        QCOMPARE(f.dialogs().questions.last(), QStringLiteral("냉동창고1 알람을 켜시겠습니까?"));
        QCOMPARE(s.commands().ImageDetailAlarm()->property("Tag").toInt(), 0);
    }

    void aControllerChangedByAnotherConsoleGetsNoCommand_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("screen");
        // change is pasted as the SET clause. MasterID -1 is how a removal marks a controller (see
        // the removal test), and AlarmX 1 is how standby marks it.
        QTest::newRow("removed") << "MasterID = -1"
                                 << "다른 곳에서 등록 삭제된 단말기입니다."
                                 << "TabItemMain";
        QTest::newRow("put on standby")
            << "AlarmX = 1"
            << "다른 곳에서 단말기 사용 대기 상태가 변경되었습니다.\r상세정보창을 다시 열어 주세요."
            << "TabItemDetailPC";
    }
    // The screen was loaded before the other console's write, so only the check made when the
    // answer comes can notice the change.
    void aControllerChangedByAnotherConsoleGetsNoCommand()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        QFETCH(QString, screen);
        DetailFixture f;
        const int id = f.addController();
        f.open(1);
        f.click(f.screen().titleBar().change().text);
        f.run(QStringLiteral("UPDATE ControllerInfo SET %1 WHERE ControllerID = %2")
                  .arg(change)
                  .arg(id));
        QSignalSpy recount(&f.detail(), &detail::Detail::controllersChanged);
        // Five yes answers are queued so that every later question gets one; the test only counts
        // the questions.
        f.dialogs().answers.assign(5, true);
        // The check runs on the answer: the question is asked, the yes sends nothing.
        f.click(f.screen().setPoint().ImageDetailPower());
        QCOMPARE(f.dialogs().questions, QStringList{QStringLiteral("전원을 종료하시겠습니까?")});
        QCOMPARE(f.dialogs().messages, QStringList{message});
        QCOMPARE(count(f, QStringLiteral("ControllerCommand")), 0);
        QCOMPARE(f.activeScreen(), screen);
        // Only the removed case goes back to the dashboard, and it announces the smaller
        // controller list with one controllersChanged signal.
        QCOMPARE(recount.size(), screen == u"TabItemMain" ? 1 : 0);
        // In the standby case the save and the alarm click are refused in the same way. The
        // questions are power, save and alarm, three in all, each followed by the same message.
        if (screen != u"TabItemMain") {
            f.screen().setPoint().setTemp().editor->setText(QStringLiteral("5"));
            f.screen().device().name().editor->setText(QStringLiteral("새이름"));
            f.click(f.screen().titleBar().save().text);
            f.runDeferred();
            f.click(f.screen().commands().ImageDetailAlarm());
            QCOMPARE(f.dialogs().questions.size(), 3);
            QCOMPARE(f.dialogs().messages, QStringList(3, message));
            QCOMPARE(count(f, QStringLiteral("ControllerCommand")), 0);
            // The name and the Alarm column are concatenated, so the unchanged name with Alarm 1
            // reads as the name followed by 1.
            QCOMPARE(f.scalar(QStringLiteral("SELECT ControllerName || Alarm FROM ControllerInfo"))
                         .toString(),
                     QStringLiteral("냉동창고11"));
        }
    }

    void passwordPanelToggles()
    {
        DetailFixture f;
        f.addController();
        f.open(1);
        detail::DetailScreen &s = f.screen();
        // ImageX opens the panel for standby; ButtonDeviceDelete opens it for removal.
        f.click(s.commands().ImageX());
        QVERIFY(s.password().RectanglePW()->isVisible());
        QCOMPARE(s.password().TextPW1()->text(), QStringLiteral("단말기 사용 대기"));
        QVERIFY(s.password().TextPW2()->text().startsWith(
            QStringLiteral("단말기의 사용을 일시적으로\n")));
        s.password().EditPW2()->setText(QStringLiteral("typed"));
        // A second click on the same opener closes the panel and empties the password typed into
        // it.
        f.click(s.commands().ImageX());
        QVERIFY(!s.password().RectanglePW()->isVisible());
        QCOMPARE(s.password().TextPW1()->text(), QStringLiteral("단말기 사용 대기"));
        QCOMPARE(s.password().EditPW2()->text(), QString());
        f.click(s.commands().ImageX());
        f.click(s.commands().ButtonDeviceDelete()); // closes it and puts the removal texts back
        QVERIFY(!s.password().RectanglePW()->isVisible());
        QCOMPARE(s.password().TextPW1()->text(), QStringLiteral("단말기 등록 삭제"));
        // Clicking the removal opener while the panel is closed opens it, and records removal as
        // the operation that the password will confirm.
        f.click(s.commands().ButtonDeviceDelete());
        QVERIFY(s.password().RectanglePW()->isVisible());
        QCOMPARE(f.detail().standbyRemoval().pending(), detail::StandbyRemoval::Operation::Removal);
    }

    // The password is compared with the signed-in administrator's Secret1, and letter case counts.
    void aWrongPasswordWritesNothing()
    {
        DetailFixture f;
        const int id = f.addController();
        f.open(1);
        detail::DetailScreen &s = f.screen();
        f.click(s.commands().ButtonDeviceDelete());
        s.password().EditPW2()->setText(QStringLiteral("secret1")); // letter case differs
        f.click(s.password().pwButton().text);
        QCOMPARE(f.dialogs().messages, QStringList{QStringLiteral("잘못된 비밀번호")});
        // A wrong password closes the panel. Compare the failing push row, which leaves the panel
        // open.
        QVERIFY(!s.password().RectanglePW()->isVisible());
        QCOMPARE(f.scalar(QStringLiteral("SELECT MasterID FROM ControllerInfo WHERE ControllerID "
                                         "= %1")
                              .arg(id))
                     .toInt(),
                 1);
        // No PushData row means no notification was queued for the phone.
        QCOMPARE(count(f, QStringLiteral("PushData")), 0);
        QCOMPARE(f.activeScreen(), QStringLiteral("TabItemDetailPC"));
    }

    void removalDetachesTheControllerAndTellsThePhone_data()
    {
        QTest::addColumn<QString>("token");
        QTest::newRow("with a token") << "tok-admin";
        // An empty token still queues a push row; its Token column is then empty.
        QTest::newRow("without a token") << "";
    }
    void removalDetachesTheControllerAndTellsThePhone()
    {
        QFETCH(QString, token);
        DetailFixture f;
        // Replaces the fixture's phone token before the removal, so the push row carries this
        // value.
        f.window().signIn().AdminPushToken = token;
        f.addController();
        ControllerSetup second;
        // A name with a quote checks that the writes take names as values; the name appears
        // unchanged in PushData, Alarm and AuditLog.
        second.name = QStringLiteral("냉장'고");
        const int id = f.addController(second);
        // Tile 2 is the second controller, the one that gets removed.
        f.open(2);
        QSignalSpy recount(&f.detail(), &detail::Detail::controllersChanged);
        detail::DetailScreen &s = f.screen();
        f.click(s.commands().ButtonDeviceDelete());
        s.password().EditPW2()->setText(QStringLiteral("Secret1"));
        f.click(s.password().pwButton().text);
        QCOMPARE(f.dialogs().messages, QStringList());
        QCOMPARE(f.scalar(QStringLiteral("SELECT MasterID FROM ControllerInfo WHERE ControllerID "
                                         "= %1")
                              .arg(id))
                     .toInt(),
                 -1);
        QCOMPARE(count(f, QStringLiteral("ControllerInfo")), 2); // the row stays
        QCOMPARE(count(f, QStringLiteral("PushData")), 1);
        // Token, title and message are joined with bars, so an empty token makes the row start
        // with a bar.
        QCOMPARE(f.scalar(QStringLiteral("SELECT Token || '|' || Title || '|' || Msg FROM "
                                         "PushData"))
                     .toString(),
                 token + QStringLiteral("|[admin1] : 냉장'고|단말기가 삭제되었습니다."));
        QCOMPARE(count(f, QStringLiteral("Alarm"), QStringLiteral("ControllerID = %1").arg(id)), 1);
        // (StartTime = CheckTime) yields 1 when the two times are equal, and a NULL EndTime prints
        // as none.
        QCOMPARE(f.scalar(QStringLiteral("SELECT ErrCode || '|' || (StartTime = CheckTime) || "
                                         "'|' || IFNULL(EndTime, 'none') FROM Alarm"))
                     .toString(),
                 QStringLiteral("[admin1] : 냉장'고 단말기가 삭제되었습니다.|1|none"));
        QCOMPARE(recount.size(), 1);
        // A removal records the name as both Target and OldValue, with an empty NewValue.
        QCOMPARE(auditRows(f), QStringList{QStringLiteral("REMOVE|%1|냉장'고|냉장'고|").arg(id)});
        QCOMPARE(f.activeScreen(), QStringLiteral("TabItemMain"));
        QVERIFY(!s.password().RectanglePW()->isVisible());
        // The dashboard no longer shows it.
        QVERIFY(!f.console().dashboard().refresh().summary(2));
    }

    void standbyOnAndOff_data()
    {
        // standby is the state before the panel is used, and title is the panel heading expected
        // for that state.
        QTest::addColumn<bool>("standby");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("on") << false << "단말기 사용 대기"
                            << "단말기가 사용 대기 되었습니다.";
        QTest::newRow("off") << true << "단말기 사용 대기 해제"
                             << "단말기 사용 대기가 해제되었습니다.";
    }
    // The same panel and password toggle standby either way, inverting AlarmX.
    void standbyOnAndOff()
    {
        QFETCH(bool, standby);
        QFETCH(QString, title);
        QFETCH(QString, message);
        DetailFixture f;
        ControllerSetup setup;
        setup.standby = standby;
        const int id = f.addController(setup);
        f.open(1);
        detail::DetailScreen &s = f.screen();
        f.click(s.commands().ImageX());
        QCOMPARE(s.password().TextPW1()->text(), title);
        s.password().EditPW2()->setText(QStringLiteral("Secret1"));
        f.click(s.password().pwButton().text);
        QCOMPARE(f.scalar(QStringLiteral("SELECT AlarmX FROM ControllerInfo WHERE ControllerID = "
                                         "%1")
                              .arg(id))
                     .toInt(),
                 standby ? 0 : 1);
        // The push title is the signed-in account in brackets, then the controller name.
        QCOMPARE(f.scalar(QStringLiteral("SELECT Title || '|' || Msg FROM PushData")).toString(),
                 QStringLiteral("[admin1] : 냉동창고1|") + message);
        // Unlike a removal, standby writes no Alarm row.
        QCOMPARE(count(f, QStringLiteral("Alarm")), 0);
        // The two-string arg fills Old and New at once; going on standby gives STANDBY|1||OFF|ON
        // for controller 1.
        QCOMPARE(auditRows(f),
                 QStringList{QStringLiteral("STANDBY|%1||%2|%3")
                                 .arg(id)
                                 .arg(standby ? "ON" : "OFF", standby ? "OFF" : "ON")});
        QCOMPARE(f.activeScreen(), QStringLiteral("TabItemMain"));
        // The next load shows the new state.
        f.open(1);
        // Only a fresh load reads AlarmX into the Tag of the ImageX picture.
        QCOMPARE(s.commands().ImageX()->property("Tag").toInt(), standby ? 0 : 1);
    }

    // Standby and removal are one batch each: a failing push row leaves the controller as it
    // was, and the panel open for another try.
    void aFailingPushRowChangesNothing_data()
    {
        QTest::addColumn<bool>("removal");
        QTest::newRow("removal") << true;
        QTest::newRow("standby") << false;
    }
    void aFailingPushRowChangesNothing()
    {
        QFETCH(bool, removal);
        DetailFixture f;
        const int id = f.addController();
        f.open(1);
        // With PushData renamed, the push insert fails after the controller's own update in the
        // same batch.
        f.run(QStringLiteral("ALTER TABLE PushData RENAME TO PushDataGone"));
        detail::DetailScreen &s = f.screen();
        f.click(removal ? s.commands().ButtonDeviceDelete() : s.commands().ImageX());
        s.password().EditPW2()->setText(QStringLiteral("Secret1"));
        f.click(s.password().pwButton().text);
        QCOMPARE(f.dialogs().messages.size(), 1);
        // The operator's message leaves the table name out, while the window's log keeps the
        // technical text.
        QVERIFY(!f.dialogs().messages.first().contains(QStringLiteral("PushData")));
        QVERIFY(f.window().log().toPlainText().contains(QStringLiteral("PushData")));
        // MasterID and AlarmX are concatenated, so the untouched values 1 and 0 read as 10.
        QCOMPARE(f.scalar(QStringLiteral("SELECT MasterID || AlarmX FROM ControllerInfo WHERE "
                                         "ControllerID = %1")
                              .arg(id))
                     .toString(),
                 QStringLiteral("10"));
        QCOMPARE(count(f, QStringLiteral("Alarm")), 0);
        QCOMPARE(count(f, QStringLiteral("AuditLog")), 0);
        // The panel keeps the typed password, which is why the retry below needs only a click.
        QVERIFY(s.password().RectanglePW()->isVisible());
        QCOMPARE(f.activeScreen(), QStringLiteral("TabItemDetailPC"));
        // Once the rows can be queued, the same panel goes through.
        f.run(QStringLiteral("ALTER TABLE PushDataGone RENAME TO PushData"));
        f.click(s.password().pwButton().text);
        QCOMPARE(f.activeScreen(), QStringLiteral("TabItemMain"));
        QCOMPARE(count(f, QStringLiteral("PushData")), 1);
    }

    // A command the database refuses is shown, and nothing on screen changes.
    void aFailingCommandIsShownAndChangesNothing_data()
    {
        QTest::addColumn<QString>("refusal"); // what makes the write fail
        QTest::addColumn<QString>("named");   // in the technical text
        QTest::addColumn<bool>("alarm");      // the alarm picture, else the power button
        QTest::newRow("power") << "ALTER TABLE ControllerCommand RENAME TO Gone"
                               << "ControllerCommand" << false;
        QTest::newRow("alarm notification")
            << "ALTER TABLE ControllerInfo RENAME COLUMN Alarm TO AlarmGone"
            << "Alarm" << true;
    }
    void aFailingCommandIsShownAndChangesNothing()
    {
        QFETCH(QString, refusal);
        QFETCH(QString, named);
        QFETCH(bool, alarm);
        DetailFixture f;
        f.addController();
        f.open(1);
        detail::DetailScreen &s = f.screen();
        // The alarm picture works in read mode; only the power picture needs edit mode.
        if (!alarm)
            f.click(s.titleBar().change().text);
        f.run(refusal);
        // The refusal comes from the write made after the yes, so a yes is queued.
        f.dialogs().answers.push_back(true);
        f.click(alarm ? s.commands().ImageDetailAlarm() : s.setPoint().ImageDetailPower());
        QCOMPARE(f.dialogs().messages.size(), 1);
        QVERIFY(!f.dialogs().messages.first().contains(named));
        QVERIFY(f.window().log().toPlainText().contains(named));
        QCOMPARE(f.activeScreen(), QStringLiteral("TabItemDetailPC"));
        // In both rows the alarm picture keeps Tag 1 and the ImageAlarmOn pixmap, so a failed
        // write changes nothing on screen.
        QCOMPARE(s.commands().ImageDetailAlarm()->property("Tag").toInt(), 1);
        QCOMPARE(s.commands().ImageDetailAlarm()->pixmap().cacheKey(),
                 s.findChild<QLabel *>(QStringLiteral("ImageAlarmOn"))->pixmap().cacheKey());
        QCOMPARE(count(f, QStringLiteral("AuditLog")), 0);
    }

    // The panel never covers the picture that opened it, so a second click closes it; Escape
    // closes it too, and Enter in the password editor confirms.
    void passwordPanelKeys()
    {
        DetailFixture f;
        const int id = f.addController();
        f.open(1);
        detail::DetailScreen &s = f.screen();
        // The same checks run for the standby opener and the removal opener.
        for (widgets::ClickableLabel *opener :
             {s.commands().ImageX(), s.commands().ButtonDeviceDelete()}) {
            f.click(opener);
            QVERIFY(s.password().RectanglePW()->isVisible());
            // The panel's rectangle is mapped into the screen's coordinates so that it can be
            // compared with the buttons' rectangles.
            const QRect panel(s.password().RectanglePW()->mapTo(&s, QPoint()),
                              s.password().RectanglePW()->size());
            for (widgets::ClickableLabel *button :
                 {s.commands().ImageX(), s.commands().ButtonDeviceDelete()})
                QVERIFY(!panel.intersects(QRect(button->mapTo(&s, QPoint()), button->size())));
            // Escape must close the panel before the next opener is tried, or that click would
            // meet an open panel.
            QTest::keyClick(s.password().EditPW2(), Qt::Key_Escape);
            QVERIFY(!s.password().RectanglePW()->isVisible());
        }
        f.click(s.commands().ImageX());
        // keyClicks types key by key, so the editor gets real key events.
        QTest::keyClicks(s.password().EditPW2(), QStringLiteral("Secret1"));
        // Return confirms the standby panel, which writes AlarmX 1 and returns to the dashboard.
        QTest::keyClick(s.password().EditPW2(), Qt::Key_Return);
        QCOMPARE(f.scalar(QStringLiteral("SELECT AlarmX FROM ControllerInfo WHERE ControllerID = "
                                         "%1")
                              .arg(id))
                     .toInt(),
                 1);
        QCOMPARE(f.activeScreen(), QStringLiteral("TabItemMain"));
    }
};

// QTEST_MAIN builds the application object and runs each private slot in turn, with each _data
// slot feeding the slot of the same name row by row.
QTEST_MAIN(CommandsTest)
#include "tst_commands.moc"
