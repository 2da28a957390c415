/*
 * Builds the shared seed database and the helpers for data-driven statement tests. fill writes
 * owners, phone registrations, controllers, current states, history and alarms in one transaction;
 * the dates that must have an age are computed from Now. connectToNew deletes any earlier
 * Tarvine.db with its journal files, creates and fills a new one, and returns a Connection whose
 * server clock is fixed at Now. StatementFixture calls connectToNew before each test function.
 * rowsAfter and rowsOf flatten the result rows to '|'-joined text, which verifyStatementRow
 * compares with the table built by addStatementColumns.
 */
#include "SeededDatabase.h"

#include "data/DateTimeText.h"
#include "data/EmbeddedDatabase.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTest>

namespace seed {

void fill(sqlite3 *db)
{
    // Turns Now minus the given days into stored date-time text. With Now at 2024-05-10 12:00,
    // daysAgo(30) is 2024-04-10 12:00, exactly 30 days before the server clock.
    auto daysAgo = [](int days) { return data::storedDateTime(Now.addDays(-days)); };
    QStringList sql;
    sql << QStringLiteral(
        "INSERT INTO MasterUser(UserID, MasterID, LoginID, Password, Name, Position, IsUsable, "
        "WritingDateTime) VALUES"
        "(1, 1, 'ADMIN1', 'pw1', '한빛냉동', '관리자', 1, '2024-01-01 00:00:00.000'),"
        "(2, 1, 'staff1', 'spw', '김직원', '직원', 0, '2024-01-02 00:00:00.000'),"
        "(3, 3, 'Owner3', 'pw3', '다른회사', '관리자', 1, '2024-01-03 00:00:00.000');");
    // The first registration's user_id is 'admin1' in lower case, while the others are 'ADMIN1'.
    sql << QStringLiteral("INSERT INTO tb_user_info(user_id, push_token, reg_date) VALUES"
                          "('admin1', 'tok-old', '%1'), ('ADMIN1', 'tok-mid', '%2'),"
                          "('ADMIN1', 'tok-new', '%3'), ('staff1', 'tok-staff', '%4'),"
                          "('Owner3', 'tok-30', '%5');")
               .arg(daysAgo(40), daysAgo(5), daysAgo(1), daysAgo(0), daysAgo(30));

    // Controller 2's SerialNo carries trailing blanks that its Serial lacks, and its In1, Out1 and
    // Out2 are NULL.
    sql << QStringLiteral(
        "INSERT INTO ControllerInfo(ControllerID, SerialNo, Serial, MasterID, ModelCODE, "
        "ControllerName, TempName, SetTempName, In1, Out1, Out2, HighTemp, LowTemp, Alarm, AlarmX, "
        "WritingDateTime) VALUES"
        "(1, 'SN0001', 'SN0001', 1, 'RZ410', '냉동창고1', '현재', '설정', '도어', '', 'My제상', "
        "-10.0, -25.0, 1, 0, '2024-01-15 09:30:00.000'),"
        "(2, 'SN0002  ', 'SN0002', 1, 'RZ730', '', '현재', '설정', NULL, NULL, NULL, 50.0, -10.0, "
        "1, 1, '2024-01-16 09:30:00.000');");
    for (int id = 3; id <= 15; ++id) {
        // Controller 14 gets MasterID -1 and 15 gets owner 3; every other ID from 3 to 13 belongs
        // to owner 1.
        const int owner = id == 14 ? -1 : (id == 15 ? 3 : 1);
        sql << QStringLiteral(
                   "INSERT INTO ControllerInfo(ControllerID, SerialNo, Serial, MasterID, "
                   "ModelCODE, ControllerName, WritingDateTime) VALUES(%1, 'SN%2', "
                   "'SN%2', %3, 'RC210', '창고%1', '2024-02-01 00:00:00.000');")
                   .arg(id)
                   .arg(id, 4, 10, QLatin1Char('0'))
                   .arg(owner);
    }
    for (int id = 1; id <= 15; ++id) {
        // Controller 13 gets no TempState row. All others get one at 11:59:30, thirty seconds
        // before Now.
        if (id == 13)
            continue; // never reported
        // Both non-NULL branches give "1", so only controller 2 differs. Its DefrostState is NULL
        // as well.
        const QString power = id == 1 ? QStringLiteral("1")
                                      : (id == 2 ? QStringLiteral("NULL") : QStringLiteral("1"));
        sql << QStringLiteral("INSERT INTO TempState(SerialNo, ControllerID, CheckDate, Temp, "
                              "SetTemp, DIn1, DOut1, DOut2, DOut3, DefrostMode, DefrostState, "
                              "PowerState, Err) VALUES('SN%1', %2, '2024-05-10 11:59:30.000', "
                              "-18.5, -20.0, 1, 1, 0, 1, 0, %3, %4, '000');")
                   .arg(id, 4, 10, QLatin1Char('0'))
                   .arg(id)
                   .arg(id == 2 ? QStringLiteral("NULL") : QStringLiteral("0"), power);
    }
    const char *history[] = {"2024-05-09 22:00:00.000", "2024-05-09 23:00:00.000",
                             "2024-05-10 00:00:00.000", "2024-05-10 01:00:00.000",
                             "2024-05-10 02:00:00.000", "2024-05-10 03:00:00.000",
                             "2024-05-10 04:00:00.000", "2024-05-10 05:00:00.000"};
    // Temp climbs from -20.0 by 0.5 an hour and reaches -16.5 at i = 7 (05:00). DOut1 alternates 0
    // and 1, starting at 0 at 22:00. DOut2, DefrostMode and DefrostState all take %4, which is 1
    // only at i = 4 (02:00). Err is '001' only at i = 5 (03:00).
    for (int i = 0; i < 8; ++i) {
        sql << QStringLiteral("INSERT INTO TempCheck(SerialNo, CheckDate, Temp, SetTemp, DOut1, "
                              "DOut2, DOut3, DOut4, DOut5, DefrostMode, DefrostState, Err) "
                              "VALUES('SN0001', '%1', %2, -20.0, %3, %4, 1, 0, 0, %4, %4, '%5');")
                   .arg(QLatin1StringView(history[i]))
                   .arg(-20.0 + i * 0.5, 0, 'f', 1)
                   .arg(i % 2)
                   .arg(i == 4 ? 1 : 0)
                   .arg(i == 5 ? QStringLiteral("001") : QStringLiteral("000"));
    }
    // Alarm 5's EndTime is an empty string, not NULL; alarm 2 has a NULL EndTime.
    sql << QStringLiteral(
        "INSERT INTO Alarm(No, ControllerID, ErrCode, StartTime, EndTime, CheckTime) VALUES"
        "(1, 1, 'HIGH', '2024-05-10 01:00:00.000', '2024-05-10 02:00:00.000', NULL),"
        "(2, 1, 'LOW', '2024-05-10 03:00:00.000', NULL, NULL),"
        "(3, -1, 'OLD', '2024-05-01 00:00:00.000', '2024-05-01 01:00:00.000', NULL),"
        "(4, 15, 'OTHER', '2024-05-10 04:00:00.000', '2024-05-10 05:00:00.000', NULL),"
        "(5, 2, 'ERR', '2024-05-09 10:00:00.000', '', NULL);");
    // Every statement runs as one script between BEGIN and COMMIT.
    data::execSql(db, QStringLiteral("BEGIN;") + sql.join(u'\n') + QStringLiteral("COMMIT;"));
}

void StatementFixture::init()
{
    // init fails if the temporary folder could not be created. Otherwise connectToNew replaces
    // Tarvine.db in m_dir before each test function.
    QVERIFY(m_dir.isValid());
    m_connection = connectToNew(m_dir.path());
}

void StatementFixture::cleanup()
{
    // Dropping the connection before the next init lets that init delete and recreate the file.
    m_connection.reset();
}

std::unique_ptr<data::Connection> connectToNew(const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("Tarvine.db"));
    // The -wal and -shm companions are removed too, so a leftover SQLite journal is not applied to
    // the new file.
    for (const char *suffix : {"", "-wal", "-shm"})
        QFile::remove(path + QLatin1StringView(suffix));
    // The same clock goes both to the database used for filling and to the returned endpoint, so
    // GETDATE reads Now in both.
    const auto serverClock = [] { return Now; };
    fill(data::EmbeddedDatabase::open(path, serverClock)->handle());
    data::DatabaseEndpoint endpoint;
    endpoint.embeddedPath = path;
    endpoint.serverClock = serverClock;
    return std::make_unique<data::Connection>(endpoint);
}

QStringList rowsOf(data::Query &query, const QStringList &columns)
{
    // Empty columns stand for all field names, in query order.
    const QStringList names = columns.isEmpty() ? query.fieldNames() : columns;
    QStringList rows;
    // An empty result gives an empty list. Columns {"A","B"} holding 1 and x give the row "1|x".
    for (; !query.eof(); query.next()) {
        QStringList values;
        for (const QString &name : names)
            values << query.asText(name);
        rows << values.join(u'|');
    }
    return rows;
}

QStringList rowsAfter(data::Connection &connection, const data::Statement &statement, Run run,
                      const QString &check, const QString &columns)
{
    data::Query query(connection, QStringLiteral("UniQueryUnderTest"));
    data::load(query, statement);
    // Execute suits statements without a result; Open leaves the result to be read.
    run == Run::Execute ? query.execute() : query.open();
    // With a check query, the same query object is closed, cleared and reused, so the rows
    // returned are those of the check.
    if (!check.isEmpty()) {
        query.close();
        query.clear();
        query.add(check);
        query.open();
    }
    // Names are split on commas without trimming, so spaces around a name become part of it.
    return rowsOf(query, columns.isEmpty() ? QStringList() : columns.split(u','));
}

void addStatementColumns()
{
    // These names must match the QFETCH names and the "expected" column used in
    // verifyStatementRow.
    QTest::addColumn<data::Statement>("statement");
    QTest::addColumn<Run>("run");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QStringList>("expected");
}

void verifyStatementRow(data::Connection &connection)
{
    QFETCH(data::Statement, statement);
    QFETCH(Run, run);
    QFETCH(QString, check);
    QFETCH(QString, columns);
    // QTEST compares the flattened rows with the current row's "expected" list and reports both on
    // a mismatch.
    QTEST(rowsAfter(connection, statement, run, check, columns), "expected");
}

} // namespace seed
