// The alarm list's statements against the embedded database with a second owner's rows present,
// and the compact row store.
#include "alarms/AlarmRows.h"
#include "alarms/AlarmStatements.h"
#include "data/Connection.h"
#include "data/Query.h"
#include "data/TsqlAdapter.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <memory>
#include <sqlite3.h>

using namespace alarms;

using ControllerIds = std::map<qint64, qint64>; // alarm No -> ControllerID
// Registering the map type lets it serve as a QTest data column and be read back with QFETCH,
// which the hiding test's rows need.
Q_DECLARE_METATYPE(ControllerIds)

class AlarmRules : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before and cleanup after every test function, so each test starts from the
    // same six alarms whatever the previous one hid.
    void init();
    void cleanup();

    void listShowsTheOwnersShownAlarmsNewestFirst();
    void pagesWalkTheStartTimeIndexWithoutSorting();
    void hidingTouchesOnlyTheOwnersEndedShownAlarms_data();
    void hidingTouchesOnlyTheOwnersEndedShownAlarms();
    void rowsKeepTheirTexts();

private:
    // Replaces the shared query's text with the given lines and executes it without opening a
    // result set; used for deletes, inserts and the hiding statements.
    void run(const QStringList &lines);
    // Reads every alarm's ControllerID keyed by No, so a test can compare the whole table and
    // catch changes to rows a statement was not meant to touch.
    ControllerIds controllerIds();

    // One directory serves every test; init deletes the database file inside it so each test opens
    // a new file.
    QTemporaryDir m_dir;
    // The query is built on this connection, so the query must go first; cleanup releases them in
    // that order.
    std::unique_ptr<data::Connection> m_connection;
    std::unique_ptr<data::Query> m_query;
};

// Owner 1 has controllers 1 and 2, owner 2 controller 3. Alarms:
//   1 ended (controller 1)            2 going on, EndTime NULL (1)   3 going on, EndTime '' (2)
//   4 ended, owner 2's (3)            5 ended, hidden already (-1)   6 ended (2), the newest
void AlarmRules::init()
{
    data::DatabaseEndpoint endpoint;
    endpoint.embeddedPath = QDir(m_dir.path()).filePath(QStringLiteral("Tarvine.db"));
    // Removing the previous test's file makes the connection open a new database instead of
    // reusing rows left behind.
    QFile::remove(endpoint.embeddedPath);
    m_connection = std::make_unique<data::Connection>(endpoint);
    m_query = std::make_unique<data::Query>(*m_connection, QStringLiteral("FixtureQuery"));
    // Clearing both tables makes the inserts below the only rows, whatever the new database starts
    // with.
    run({QStringLiteral("DELETE FROM Alarm; DELETE FROM ControllerInfo;")});
    run({QStringLiteral(
        "INSERT INTO ControllerInfo(ControllerID, SerialNo, MasterID, ControllerName) VALUES "
        "(1, 'S1', 1, '냉동창고1'), (2, 'S2', 1, '냉장고'), (3, 'S3', 2, 'Other owner')")});
    // Stored times carry a .000 fraction; the list test expects texts that end at the seconds.
    run({QStringLiteral("INSERT INTO Alarm(No, ControllerID, ErrCode, StartTime, EndTime) VALUES "
                        "(1, 1, 'HIGH', '2026-12-01 10:00:00.000', '2026-12-01 11:00:00.000'), "
                        "(2, 1, 'ER1', '2026-12-02 10:00:00.000', NULL), "
                        "(3, 2, 'LOW', '2026-12-03 10:00:00.000', ''), "
                        "(4, 3, 'HIGH', '2026-12-04 10:00:00.000', '2026-12-04 11:00:00.000'), "
                        "(5, -1, 'HIGH', '2026-12-05 10:00:00.000', '2026-12-05 11:00:00.000'), "
                        "(6, 2, 'ER10', '2026-12-06 10:00:00.000', '2026-12-06 11:00:00.000')")});
}

void AlarmRules::cleanup()
{
    // The query refers to the connection, so it is destroyed before the connection it uses.
    m_query.reset();
    m_connection.reset();
}

void AlarmRules::run(const QStringList &lines)
{
    // A result set left open by controllerIds or a test is closed before the text is replaced.
    m_query->close();
    m_query->clear();
    for (const QString &line : lines)
        m_query->add(line);
    m_query->execute();
}

ControllerIds AlarmRules::controllerIds()
{
    ControllerIds ids;
    m_query->close();
    m_query->clear();
    m_query->add(QStringLiteral("SELECT No, ControllerID FROM Alarm"));
    m_query->open();
    // Walks the open result set to its end; the map's key order sorts the entries by No, whatever
    // order the rows came in.
    for (; !m_query->eof(); m_query->next())
        ids[m_query->asInteger(QStringLiteral("No"))] =
            m_query->asInteger(QStringLiteral("ControllerID"));
    return ids;
}

void AlarmRules::listShowsTheOwnersShownAlarmsNewestFirst()
{
    m_query->close();
    m_query->clear();
    // Owner 1's list, read row by row from the statement's lines.
    for (const QString &line : alarmListStatement(1, 100))
        m_query->add(line);
    m_query->open();
    QList<qint64> numbers;
    QStringList texts;
    for (; !m_query->eof(); m_query->next()) {
        numbers << m_query->asInteger(QStringLiteral("No"));
        texts << m_query->asText(QStringLiteral("ControllerName")) + QLatin1Char('|') +
                     m_query->asText(QStringLiteral("StartTime")) + QLatin1Char('|') +
                     m_query->asText(QStringLiteral("EndTime"));
    }
    // Traced: owner 1 has controllers 1 and 2, so alarms 1, 2, 3 and 6 qualify; 4 is controller
    // 3's and 5 has -1. Newest start first gives 6, 3, 2, 1, and both going-on alarms (EndTime
    // NULL and '') are listed.
    QCOMPARE(numbers, (QList<qint64>{6, 3, 2, 1}));
    // The name comes from ControllerInfo for controller 2.
    QCOMPARE(texts.first(), QStringLiteral("냉장고|2026-12-06 10:00:00|2026-12-06 11:00:00"));
    QCOMPARE(texts.last(), QStringLiteral("냉동창고1|2026-12-01 10:00:00|2026-12-01 11:00:00"));
}

// However many alarms there are, a page seeks its position in IX_Alarm_StartTime and reads rows
// in the index's order: a plan that sorts would read and sort every alarm of the owner.
void AlarmRules::pagesWalkTheStartTimeIndexWithoutSorting()
{
    // The first page and the page after alarm 3, whose position is its start time and No.
    const QList<QStringList> pages{
        alarmListStatement(1, 100),
        alarmListStatement(1, 100, AlarmListPosition{QStringLiteral("2026-12-03 10:00:00"), 3}),
    };
    for (const QStringList &page : pages) {
        // The statement is adapted for the embedded database and only its first statement is
        // planned; the EXPLAIN QUERY PLAN prefix makes SQLite return plan steps instead of alarms.
        const QByteArray sql =
            "EXPLAIN QUERY PLAN " + data::TsqlAdapter::adapt(page.join(u'\n')).front().sql.toUtf8();
        sqlite3_stmt *plan = nullptr;
        QCOMPARE(
            sqlite3_prepare_v2(m_connection->embeddedHandle(), sql.constData(), -1, &plan, nullptr),
            SQLITE_OK);
        QString steps;
        // Column 3 of each EXPLAIN QUERY PLAN row is its detail text, which names the index used
        // and any temporary sort.
        while (sqlite3_step(plan) == SQLITE_ROW)
            steps +=
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(plan, 3))) +
                u'\n';
        sqlite3_finalize(plan);
        QVERIFY2(steps.contains(QStringLiteral("IX_Alarm_StartTime")), qPrintable(steps));
        // SQLite reports a sort it cannot take from an index as a TEMP B-TREE step.
        QVERIFY2(!steps.contains(QStringLiteral("TEMP B-TREE")), qPrintable(steps));
    }

    // After alarm 3: from its start time on, alarm 3 again (the list drops it), 2 and 1.
    m_query->close();
    m_query->clear();
    for (const QString &line : pages.last())
        m_query->add(line);
    m_query->open();
    QList<qint64> numbers;
    for (; !m_query->eof(); m_query->next())
        numbers << m_query->asInteger(QStringLiteral("No"));
    QCOMPARE(numbers, (QList<qint64>{3, 2, 1}));
}

void AlarmRules::hidingTouchesOnlyTheOwnersEndedShownAlarms_data()
{
    QTest::addColumn<QStringList>("statement");
    QTest::addColumn<ControllerIds>("expected");
    // The fixture's ControllerIDs as init inserts them.
    const ControllerIds before{{1, 1}, {2, 1}, {3, 2}, {4, 3}, {5, -1}, {6, 2}};
    // Copies the fixture and overwrites only the listed alarms, so each row states just what its
    // statement should change.
    auto with = [&](std::initializer_list<std::pair<const qint64, qint64>> changes) {
        ControllerIds ids = before;
        for (const auto &[no, id] : changes)
            ids[no] = id;
        return ids;
    };
    // Hiding negates the ControllerID: alarm 1 of controller 1 becomes -1.
    QTest::newRow("one ended alarm") << hideAlarmStatement(1, 1) << with({{1, -1}});
    // Both forms of a going-on alarm, NULL and empty EndTime, are left as they are.
    QTest::newRow("one alarm going on (EndTime NULL)") << hideAlarmStatement(2, 1) << before;
    QTest::newRow("one alarm going on (EndTime empty)") << hideAlarmStatement(3, 1) << before;
    // A list loaded before another console hid it: negating again would show it again.
    QTest::newRow("one alarm hidden already") << hideAlarmStatement(5, 1) << before;
    // Alarm 4 is controller 3's, which belongs to owner 2, so owner 1's statement leaves it.
    QTest::newRow("another owner's alarm") << hideAlarmStatement(4, 1) << before;
    // Traced for owner 1: alarm 1 (controller 1) becomes -1 and 6 (controller 2) becomes -2; 2 and
    // 3 are going on, 5 is hidden already and 4 is owner 2's.
    QTest::newRow("every ended alarm") << hideEndedAlarmsStatement(1) << with({{1, -1}, {6, -2}});
    // Owner 2 has only controller 3, so only alarm 4 changes, to -3.
    QTest::newRow("every ended alarm of owner 2") << hideEndedAlarmsStatement(2) << with({{4, -3}});
}

void AlarmRules::hidingTouchesOnlyTheOwnersEndedShownAlarms()
{
    QFETCH(QStringList, statement);
    QFETCH(ControllerIds, expected);
    run(statement);
    // Comparing the whole table also proves that no other row changed.
    QCOMPARE(controllerIds(), expected);
}

void AlarmRules::rowsKeepTheirTexts()
{
    // Korean text, an apostrophe, a start time with milliseconds, empty fields and a No beyond 32
    // bits test that every field comes back unchanged.
    const QList<AlarmRow> alarms{
        {7, QStringLiteral("냉동창고1"), QStringLiteral("2026-12-06 10:00:00"),
         QStringLiteral("온도과도상승"), QStringLiteral("2026-12-06 11:00:00"), QString()},
        {6, QStringLiteral("냉동창고1"), QStringLiteral("2026-12-05 10:00:00.250"),
         QStringLiteral("HIGH"), QString(),
         QStringLiteral("확인 김직원 12-05 10:03 · 온도 센서 점검")},
        {5, QString(), QStringLiteral("2026-12-04 10:00:00"), QStringLiteral("온도과도상승"),
         QStringLiteral("it's over"), QString()},
        {9'000'000'000LL, QStringLiteral("O'Neil"), QString(), QString(), QString(), QString()},
    };
    AlarmRows rows;
    for (const AlarmRow &alarm : alarms)
        rows.append(alarm);
    QCOMPARE(rows.size(), alarms.size());
    for (int i = 0; i < rows.size(); ++i) {
        const AlarmRow row = rows.at(i);
        QCOMPARE(row.no, alarms[i].no);
        QCOMPARE(row.controllerName, alarms[i].controllerName);
        QCOMPARE(row.startTime, alarms[i].startTime);
        QCOMPARE(row.errCode, alarms[i].errCode);
        QCOMPARE(row.endTime, alarms[i].endTime);
        QCOMPARE(row.ack, alarms[i].ack);
        // ended follows a non-empty EndTime and acknowledged a non-empty ack text.
        QCOMPARE(rows.ended(i), !alarms[i].endTime.isEmpty());
        QCOMPARE(rows.acknowledged(i), !alarms[i].ack.isEmpty());
    }
    QCOMPARE(endTimeCaption(rows.at(0).endTime), QStringLiteral("~ 2026-12-06 11:00:00"));
    // An empty end time still gets the "~ " prefix.
    QCOMPARE(endTimeCaption(rows.at(1).endTime), QStringLiteral("~ "));
    // After clear the store is appended to again; the first row read back must be the new one, not
    // a stale entry.
    rows.clear();
    QCOMPARE(rows.size(), 0);
    rows.append(alarms[1]);
    QCOMPARE(rows.at(0).controllerName, alarms[1].controllerName);
    QVERIFY(!rows.ended(0));
}

QTEST_GUILESS_MAIN(AlarmRules)
#include "tst_rules.moc"
