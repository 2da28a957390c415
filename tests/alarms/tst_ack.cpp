// Acknowledging alarms on the seeded two-owner database: what is written, what is refused, and
// what a second acknowledgement of the same alarm answers.
#include "SeededDatabase.h"
#include "alarms/AckRules.h"
#include "alarms/EscalationRules.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace alarms;

namespace {

// One acknowledgement: owner, account and target, where the target is an alarm number and a
// controller, and alarm 0 means every active alarm of the controller. The comment defaults to a
// preset text, so most rows need not give one.
struct Ack {
    qint32 masterId;
    qint32 userId;
    AckTarget target;
    QString comment = QStringLiteral("제상 운전 중(정상)");
};

} // namespace

// Lets QTest data columns hold Ack values and lists of them.
Q_DECLARE_METATYPE(Ack)
Q_DECLARE_METATYPE(QList<Ack>)

class AcknowledgementTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<data::Connection> m_connection;

    // Always uses reason code 1, the 1 seen before the comment in the expected rows. The outcome
    // is read from the same query that wrote the row.
    AckOutcome acknowledge(const Ack &ack)
    {
        data::Query query(*m_connection, QStringLiteral("UniQueryAck"));
        data::load(query,
                   acknowledgeStatement(ack.masterId, ack.userId, ack.target, 1, ack.comment));
        query.execute();
        return readAckOutcome(query);
    }

    // Ordered by AlarmNo so that the expected lists are stable.
    QStringList ackRows()
    {
        data::Query query(*m_connection, QStringLiteral("UniQueryCheck"));
        query.add(QStringLiteral("Select AlarmNo, ControllerID, UserID, LoginID, UserName, "
                                 "AckTime, ReasonCode, Comment From AlarmAck Order by AlarmNo"));
        query.open();
        return seed::rowsOf(query);
    }

    void run(const data::Statement &statement)
    {
        data::Query query(*m_connection, QStringLiteral("UniQueryFixture"));
        data::load(query, statement);
        query.execute();
    }
    // Each call passes a claim of its own. The return value is the Queued column of the
    // statement's result.
    int escalate(qint32 masterId, const QString &claim)
    {
        data::Query query(*m_connection, QStringLiteral("UniQueryEscalation"));
        data::load(query, escalateStatement(masterId, QStringLiteral("tok"), claim));
        query.execute();
        return int(query.asInteger(QStringLiteral("Queued")));
    }

private slots:
    void init() { m_connection = seed::connectToNew(m_dir.path()); }
    void cleanup() { m_connection.reset(); }

    // Owner 1 (administrator 1 한빛냉동, staff 2 김직원): alarm 1 ended and alarm 2 active on
    // controller 1, alarm 5 active on controller 2; owner 3 (account 3): alarm 4 on controller 15.
    void acknowledgementWritesOnlyTheOwnersFirstRow_data()
    {
        QTest::addColumn<QList<Ack>>("before");
        QTest::addColumn<Ack>("ack");
        QTest::addColumn<QString>("outcome"); // written | refusal
        QTest::addColumn<QStringList>("rows");

        const QString at = QStringLiteral("2024-05-10 12:00:00");
        const QString admin2 =
            QStringLiteral("2|1|1|ADMIN1|한빛냉동|") + at + QStringLiteral("|1|제상 운전 중(정상)");
        const QString staff2 =
            QStringLiteral("2|1|2|staff1|김직원|") + at + QStringLiteral("|1|제상 운전 중(정상)");
        const QString already =
            QStringLiteral("이미 확인된 경보입니다. (확인자: 김직원, 2024-05-10 12:00)");

        // Alarm 2 is active on controller 1, so exactly one row is written by the administrator.
        QTest::newRow("administrator, one active record")
            << QList<Ack>{} << Ack{1, 1, {2, 1}} << "1|" << QStringList{admin2};
        // Controller 1 holds alarms 1 and 2, and alarm 1 has ended, so only alarm 2 gets a row.
        QTest::newRow("staff, every active record of a controller (the ended one stays)")
            << QList<Ack>{} << Ack{1, 2, {0, 1}} << "1|" << QStringList{staff2};
        // Named by its number, the ended alarm 1 is still written.
        QTest::newRow("an ended record on its own")
            << QList<Ack>{} << Ack{1, 1, {1, 1}} << "1|"
            << QStringList{QStringLiteral("1|1|1|ADMIN1|한빛냉동|") + at +
                           QStringLiteral("|1|제상 운전 중(정상)")};
        QTest::newRow("another owner's alarm: nothing written")
            << QList<Ack>{} << Ack{1, 1, {4, 15}} << QString("0|" + ackTexts::NothingToAcknowledge)
            << QStringList{};
        QTest::newRow("another owner's controller: nothing written")
            << QList<Ack>{} << Ack{1, 1, {0, 15}} << QString("0|" + ackTexts::NothingToAcknowledge)
            << QStringList{};
        // Account 3 belongs to owner 3, so it cannot acknowledge owner 1's alarm.
        QTest::newRow("an account of another owner: nothing written")
            << QList<Ack>{} << Ack{1, 3, {2, 1}} << QString("0|" + ackTexts::NothingToAcknowledge)
            << QStringList{};
        // The staff account acknowledged alarm 2 first. The refusal names 김직원 and the time to the
        // minute, and the stored row stays the staff's.
        QTest::newRow("second acknowledgement of a record tells who was first")
            << QList<Ack>{Ack{1, 2, {2, 1}}} << Ack{1, 1, {2, 1}} << QString("0|" + already)
            << QStringList{staff2};
        QTest::newRow("second acknowledgement of a controller tells who was first")
            << QList<Ack>{Ack{1, 2, {2, 1}}} << Ack{1, 1, {0, 1}} << QString("0|" + already)
            << QStringList{staff2};
        // With alarm 2 already acknowledged, controller 2's only active alarm is 5, which the
        // administrator writes.
        QTest::newRow("a controller with one record left writes that one")
            << QList<Ack>{Ack{1, 2, {2, 1}}} << Ack{1, 1, {0, 2}} << "1|"
            << QStringList{staff2, QStringLiteral("5|2|1|ADMIN1|한빛냉동|") + at +
                                       QStringLiteral("|1|제상 운전 중(정상)")};
    }
    void acknowledgementWritesOnlyTheOwnersFirstRow()
    {
        QFETCH(QList<Ack>, before);
        QFETCH(Ack, ack);
        for (const Ack &earlier : before)
            QCOMPARE(acknowledge(earlier).written, 1);
        const AckOutcome outcome = acknowledge(ack);
        // The outcome is compared as "written|refusal", so a written row with no refusal is "1|".
        QTEST(QString(QString::number(outcome.written) + u'|' + outcome.refusal()), "outcome");
        QTEST(ackRows(), "rows");
    }

    // A comment of one space makes the database refuse the write; the query throws and no row is
    // stored.
    void anEmptyCommentIsRefusedByTheDatabase()
    {
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 acknowledge(Ack{1, 1, {2, 1}, QStringLiteral(" ")}));
        QCOMPARE(ackRows(), QStringList{});
    }

    // Escalation after 10 minutes with the database clock at 12:00 (seed::Now). The seeded active
    // alarms 2 and 5 are ended first; alarm 10 of controller 1 is the one under test.
    void escalationPushesEachOverdueAlarmOnce_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("rounds"); // calls, each with a claim of its own (two consoles)
        QTest::addColumn<QStringList>("pushed");

        // %1 is the controller, %2 the start time and %3 the EndTime as SQL text.
        const QString alarmAt = QStringLiteral(
            "INSERT INTO Alarm(No, ControllerID, ErrCode, StartTime, EndTime) VALUES "
            "(10, %1, 'HIGH', '2024-05-10 %2', %3);");
        const QStringList one = {QStringLiteral(
            "tok|[경보 미확인] 냉동창고1|HIGH 경보가 10분 동안 확인되지 않았습니다.")};
        // 11:50:01 is 9 minutes 59 seconds before the 12:00 clock, one second short of due.
        QTest::newRow("10 minutes minus one second")
            << alarmAt.arg(1).arg("11:50:01.000", "NULL") << 1 << QStringList{};
        // Started exactly 10 minutes before the clock, so due.
        QTest::newRow("exactly 10 minutes")
            << alarmAt.arg(1).arg("11:50:00.000", "NULL") << 1 << one;
        // The end is '' rather than NULL and still counts as active. Two calls with different
        // claims produce a single push.
        QTest::newRow("two consoles, one row")
            << alarmAt.arg(1).arg("11:00:00.000", "''") << 2 << one;
        // Acknowledged at 11:55, before the check at 12:00, so there is no push.
        QTest::newRow("acknowledged")
            << alarmAt.arg(1).arg("11:00:00.000", "NULL") +
                   QStringLiteral("INSERT INTO AlarmAck(AlarmNo, ControllerID, UserID, AckTime, "
                                  "ReasonCode, Comment) VALUES (10, 1, 1, "
                                  "'2024-05-10 11:55:00.000', 1, 'x');")
            << 1 << QStringList{};
        QTest::newRow("ended") << alarmAt.arg(1).arg("11:00:00.000", "'2024-05-10 11:30:00'") << 1
                               << QStringList{};
        // A controller ID of -1.
        QTest::newRow("hidden") << alarmAt.arg(-1).arg("11:00:00.000", "NULL") << 1
                                << QStringList{};
        // Controller 15 belongs to owner 3.
        QTest::newRow("another owner's controller")
            << alarmAt.arg(15).arg("11:00:00.000", "NULL") << 1 << QStringList{};
        // UnackMinutes 0 turns escalation off.
        QTest::newRow("switched off")
            << alarmAt.arg(1).arg("11:00:00.000", "NULL") +
                   QStringLiteral("UPDATE AlarmSetting SET UnackMinutes = 0;")
            << 1 << QStringList{};
    }
    void escalationPushesEachOverdueAlarmOnce()
    {
        QFETCH(QString, setup);
        QFETCH(int, rounds);
        // Both owners are set to 10 minutes, so owner 3's alarm would be due if escalation for
        // owner 1 lost its owner filter.
        run(storeEscalationStatement(1, 10));
        run(storeEscalationStatement(3, 10)); // owner 3's alarms are never owner 1's pushes
        // Alarms 2 and 5 are ended first so that only alarm 10 can be overdue, then the row's
        // setup runs.
        run({{QStringLiteral(
                  "UPDATE Alarm SET EndTime = '2024-05-10 11:00:00' WHERE No In (2, 5);"),
              setup},
             {}});
        for (int round = 0; round < rounds; ++round) {
            // The round number gives each call its own claim, console-0 and console-1.
            escalate(1, QStringLiteral("console-%1").arg(round));
        }
        data::Query query(*m_connection, QStringLiteral("UniQueryCheck"));
        query.add(QStringLiteral("Select Token, Title, Msg From PushData Order by No"));
        query.open();
        QTEST(seed::rowsOf(query), "pushed");
    }

    void escalationChoicesStepRound()
    {
        QList<int> seen;
        // Starts at 0 and applies nextEscalation five times: 0, 10, 15, 30, 60, then back to 0.
        for (int minutes = 0, step = 0; step < 6; ++step, minutes = nextEscalation(minutes))
            seen << minutes;
        QCOMPARE(seen, (QList<int>{0, 10, 15, 30, 60, 0}));
        QCOMPARE(escalationCaption(0), QStringLiteral("경보 미확인 알림 OFF"));
        QCOMPARE(escalationCaption(15), QStringLiteral("경보 미확인 알림 15분"));
    }

    void choiceGivesCommentOrRefusal_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("refusal");

        // 100 characters is the limit; one more, as in the last row, gives TooLong.
        const QString hundred(100, QChar(u'가'));
        QTest::newRow("nothing chosen") << 0 << QString() << QString() << ackTexts::NothingChosen;
        QTest::newRow("preset") << 2 << QString() << "문 열림 - 닫음 조치" << QString();
        // The note is trimmed and added after the preset text with " - ".
        QTest::newRow("preset with a note") << 4 << " 냉매 보충 "
                                            << "설비 점검·수리 요청 - 냉매 보충" << QString();
        // Typed text of only spaces counts as nothing chosen, so it is trimmed before the empty
        // check.
        QTest::newRow("typed text without text")
            << TypedReasonCode << "  " << QString() << ackTexts::NothingChosen;
        QTest::newRow("typed text") << TypedReasonCode << "진열대 청소"
                                    << "진열대 청소" << QString();
        QTest::newRow("typed text of 100 characters")
            << TypedReasonCode << hundred << hundred << QString();
        QTest::newRow("typed text of 101 characters")
            << TypedReasonCode << QString(hundred + u'나') << QString() << ackTexts::TooLong;
    }
    void choiceGivesCommentOrRefusal()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        // Each row expects either a comment or a refusal, with the other left empty.
        const AckComment result = commentOf({code, text});
        QTEST(result.comment, "comment");
        QTEST(result.refusal, "refusal");
    }
};

QTEST_GUILESS_MAIN(AcknowledgementTest)
#include "tst_ack.moc"
