// "경보 미확인 알림" as the console runs it: the administrator signs in (his phone registered),
// sets the time on the settings screen, and TimerEscalation, ticking on its own, pushes an alarm
// left unacknowledged that long once, and never one that was acknowledged. The database clock is
// the console's settable clock.
#include "ConsoleFixture.h"
#include "alarms/AckDialog.h"
#include "alarms/Acknowledgement.h"
#include "alarms/Escalation.h"
#include "data/DateTimeText.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

using testing::ConsoleFixture;

class EscalationTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<ConsoleFixture> m_f;
    testing::SettableClock *m_clock = nullptr;
    QDateTime m_alarmStart;

    static constexpr int ControllerId = 501;

    // Lets TimerEscalation fire by itself a few times at the clock's current time.
    void letTheTimerRun()
    {
        QTimer *timer = m_f->console().escalation().timer();
        QSignalSpy ticks(timer, &QTimer::timeout);
        QTRY_VERIFY(ticks.count() >= 3);
    }
    QStringList pushedEscalations()
    {
        QStringList rows;
        data::Query query(m_f->window().UniConnection1(), QStringLiteral("check"));
        query.add(QStringLiteral("Select Token, Title, Msg From PushData Order by No"));
        query.open();
        for (; !query.eof(); query.next()) {
            const QString title = query.asText(QStringLiteral("Title"));
            if (title.startsWith(QStringLiteral("[경보 미확인]"))) // not the sign-in's notice
                rows << query.asText(QStringLiteral("Token")) + u'|' + title + u'|' +
                            query.asText(QStringLiteral("Msg"));
        }
        return rows;
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        m_f = std::make_unique<ConsoleFixture>(
            m_folder->path(), QString(),
            [this](testing::TestServices &services) { m_clock = services.clock; });
        const qint64 owner =
            m_f->createOwner(QStringLiteral("owner"), QStringLiteral("pw"), QStringLiteral("사장"));
        m_f->addPhone(QStringLiteral("owner"), QStringLiteral("tok-owner"), 1);
        m_f->run(QStringLiteral("Insert Into ControllerInfo(ControllerID, SerialNo, MasterID, "
                                "ControllerName) Values(%1, 'SNE2E0001', %2, '냉장 1')")
                     .arg(ControllerId)
                     .arg(owner));
        m_f->signIn(QStringLiteral("owner"), QStringLiteral("pw"));

        // The administrator chooses 10 minutes (OFF -> 10) on the settings screen.
        m_f->window().activate(app::Page::Manage);
        m_f->click(QStringLiteral("TextEscalation"));
        QCOMPARE(m_f->control<QLabel>(QStringLiteral("TextEscalation"))->text(),
                 QStringLiteral("경보 미확인 알림 10분"));

        m_alarmStart = m_clock->current;
        m_f->run(QStringLiteral("Insert Into Alarm(ControllerID, ErrCode, StartTime) "
                                "Values(%1, 'HIGH', '%2')")
                     .arg(ControllerId)
                     .arg(data::storedDateTime(m_alarmStart)));
        m_f->console().escalation().timer()->setInterval(5);
    }
    void cleanup()
    {
        m_f.reset();
        m_folder.reset();
    }

    // The settings screen of a later session, built only when first opened after the sign-in
    // loaded the stored time, shows that time.
    void settingsOpenedAfterTheSignInShowTheStoredTime()
    {
        m_f.reset();
        m_f = std::make_unique<ConsoleFixture>(m_folder->path(), QString(), nullptr,
                                               ConsoleFixture::Screens::BuiltOnFirstUse);
        m_f->signIn(QStringLiteral("owner"), QStringLiteral("pw"));
        QVERIFY(!m_f->control(QStringLiteral("TextEscalation")));
        m_f->window().activate(app::Page::Manage);
        QCOMPARE(m_f->control<QLabel>(QStringLiteral("TextEscalation"))->text(),
                 QStringLiteral("경보 미확인 알림 10분"));
    }

    void unacknowledgedAlarmIsPushedOnceWhenItsTimeIsUp()
    {
        m_clock->current = m_alarmStart.addSecs(10 * 60 - 1);
        letTheTimerRun();
        QCOMPARE(pushedEscalations(), QStringList{});

        m_clock->current = m_alarmStart.addSecs(10 * 60);
        letTheTimerRun();
        const QStringList once{QStringLiteral(
            "tok-owner|[경보 미확인] 냉장 1|HIGH 경보가 10분 동안 확인되지 않았습니다.")};
        QCOMPARE(pushedEscalations(), once);

        // Still unacknowledged an hour later: nothing more.
        m_clock->current = m_alarmStart.addSecs(60 * 60);
        letTheTimerRun();
        QCOMPARE(pushedEscalations(), once);
    }

    void acknowledgedAlarmIsNeverPushed()
    {
        // Acknowledged from the tile's alarm icon path, a minute after it started.
        m_clock->current = m_alarmStart.addSecs(60);
        alarms::Acknowledgement &acknowledgement = m_f->console().acknowledgement();
        acknowledgement.openForController(ControllerId);
        QVERIFY(acknowledgement.dialog().isVisible());
        acknowledgement.dialog().reasonBox()->setCurrentIndex(0);
        QTest::mouseClick(acknowledgement.dialog().saveButton(), Qt::LeftButton);
        QCOMPARE(m_f->scalar(QStringLiteral("Select Count(*) as V From AlarmAck")).toInt(), 1);

        m_clock->current = m_alarmStart.addSecs(60 * 60);
        letTheTimerRun();
        QCOMPARE(pushedEscalations(), QStringList{});
    }
};

QTEST_MAIN(EscalationTest)
#include "tst_escalation.moc"
