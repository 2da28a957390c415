// ControllerStatus on the embedded database: the triggers keep each controller's row as the state
// reports, controllers, alarm records and acknowledgements are written, and a file written before
// the table existed gets it filled when opened.
#include "data/EmbeddedDatabase.h"

#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>

namespace {

// The column order of every expected status text below: each text is these nine values joined with
// "|", with NULL for an SQL NULL. Latest, for example, reads MasterID 1, StateNo 3, InAlarm 0,
// PowerState 1, the 11:00 report as LastReport, AlarmX 0, AlarmOn 1, Active 0, Unacked 0.
const char *const StatusColumns =
    "MasterID, StateNo, InAlarm, PowerState, LastReport, AlarmX, AlarmOn, Active, Unacked";

// Controller 1 of owner 1 (limits -30..10) with an older and a latest report and an ended alarm;
// controller 2 of owner 2 in alarm with an unacknowledged active alarm.
const char *const Fixture = R"SQL(
INSERT INTO ControllerInfo(ControllerID, SerialNo, MasterID, HighTemp, LowTemp, Alarm, AlarmX)
VALUES (1, 'SN1', 1, 10.0, -30.0, 1, 0), (2, 'SN2', 2, 10.0, -30.0, 1, 0);
INSERT INTO TempState(No, SerialNo, ControllerID, CheckDate, Temp, PowerState, Err)
VALUES (1, 'SN1', 1, '2026-12-12 10:00:00.000', -20.0, 1, '000'),
       (2, 'SN2', 2, '2026-12-12 11:00:00.000', 15.0, 1, '000'),
       (3, 'SN1', 1, '2026-12-12 11:00:00.000', -18.0, 1, '000');
INSERT INTO Alarm(No, ControllerID, ErrCode, StartTime, EndTime)
VALUES (1, 1, 'HIGH', '2026-12-01 10:00:00.000', '2026-12-01 10:30:00'),
       (2, 2, 'HIGH', '2026-12-12 11:00:00.000', NULL);
)SQL";

// Runs a whole script through data::execSql. The Fixture and the two-statement acknowledgement row
// each pass through here as a single text.
void exec(sqlite3 *db, const QString &sql)
{
    data::execSql(db, sql);
}

// The first row of a statement as one text of its columns, "-" when there is none.
QString firstRow(sqlite3 *db, const QString &sql)
{
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr);
    QStringList values;
    // Only the first row is read, and each column is read as text. A NULL column is written as the
    // word NULL so it can be told apart from an empty text.
    if (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            values << (sqlite3_column_type(statement, c) == SQLITE_NULL
                           ? QStringLiteral("NULL")
                           : QString::fromUtf8(reinterpret_cast<const char *>(
                                 sqlite3_column_text(statement, c))));
    }
    sqlite3_finalize(statement);
    // "-" means the statement returned no row, as when the controller has been deleted.
    return values.isEmpty() ? QStringLiteral("-") : values.join(u'|');
}

// Selects the nine StatusColumns for one controller, with the id formatted straight into the
// statement text.
QString statusOf(sqlite3 *db, int controllerId)
{
    return firstRow(db, QStringLiteral("SELECT %1 FROM ControllerStatus WHERE ControllerID = %2")
                            .arg(QString::fromLatin1(StatusColumns))
                            .arg(controllerId));
}

// Latest is controller 1 after report No 3: -18.0 lies within -30..10, so InAlarm is 0, and its
// only alarm has ended, so Active is 0. Other is controller 2: its 15.0 report is above HighTemp
// 10, so InAlarm is 1, and alarm 2 has no EndTime and no acknowledgement, so Active is 1 and
// Unacked is 1.
const QString Latest = QStringLiteral("1|3|0|1|2026-12-12 11:00:00.000|0|1|0|0");
const QString Other = QStringLiteral("2|2|1|1|2026-12-12 11:00:00.000|0|1|1|1");

} // namespace

// Every data row gets a database file of its own, so no row sees another row's changes.
class ControllerStatusTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // Each row applies one change on top of the Fixture and gives the expected status of both
    // controllers. Where Other is repeated, controller 2 must be unaffected by the change.
    void statusFollowsTheWrites_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("controller1");
        QTest::addColumn<QString>("controller2");

        QTest::newRow("as seeded") << QString() << Latest << Other;
        // A new SN1 report of 15.0 is inserted without No or ControllerID. StateNo becomes 4, the
        // next row number, and 15.0 exceeds HighTemp 10, so InAlarm becomes 1.
        QTest::newRow("newer report in alarm")
            << "INSERT INTO TempState(SerialNo, CheckDate, Temp, PowerState, Err) "
               "VALUES ('SN1', '2026-12-12 11:01:00.000', 15.0, 1, '000')"
            << "1|4|1|1|2026-12-12 11:01:00.000|0|1|0|0" << Other;
        // 'SN1 ' with a trailing blank still matches SN1. Its -20.0 is within the limits, but Err
        // '001' sets InAlarm all the same.
        QTest::newRow("newer report, sensor error, serial with a trailing blank")
            << "INSERT INTO TempState(SerialNo, CheckDate, Temp, PowerState, Err) "
               "VALUES ('SN1 ', '2026-12-12 11:01:00.000', -20.0, 1, '001')"
            << "1|4|1|1|2026-12-12 11:01:00.000|0|1|0|0" << Other;
        // With PowerState 0 on the newest report, both PowerState and InAlarm read 0.
        QTest::newRow("newer report switched off")
            << "INSERT INTO TempState(SerialNo, CheckDate, Temp, PowerState, Err) "
               "VALUES ('SN1', '2026-12-12 11:01:00.000', -20.0, 0, '000')"
            << "1|4|0|0|2026-12-12 11:01:00.000|0|1|0|0" << Other;
        // Updating the latest report re-evaluates it: -31.0 is below LowTemp -30, so InAlarm
        // becomes 1, and LastReport follows the new CheckDate.
        QTest::newRow("latest report updated")
            << "UPDATE TempState SET Temp = -31.0, CheckDate = '2026-12-12 11:02:00.000' "
               "WHERE No = 3"
            << "1|3|1|1|2026-12-12 11:02:00.000|0|1|0|0" << Other;
        // Report No 1 is older than No 3, so changing it leaves the status as it was.
        QTest::newRow("older report updated: nothing changes")
            << "UPDATE TempState SET Temp = 40.0, PowerState = 0 WHERE No = 1" << Latest << Other;
        // With report 3 gone, controller 1 falls back to report 1, taking its StateNo 1 and its
        // 10:00 time.
        QTest::newRow("latest report deleted: the one before it counts")
            << "DELETE FROM TempState WHERE No = 3"
            << "1|1|0|1|2026-12-12 10:00:00.000|0|1|0|0" << Other;
        // Moving report 3 to another serial number affects controller 1 the same way as deleting
        // the report.
        QTest::newRow("report moved to another serial number")
            << "UPDATE TempState SET SerialNo = 'SN9' WHERE No = 3"
            << "1|1|0|1|2026-12-12 10:00:00.000|0|1|0|0" << Other;
        QTest::newRow("moved to another owner")
            << "UPDATE ControllerInfo SET MasterID = 2 WHERE ControllerID = 1"
            << "2|3|0|1|2026-12-12 11:00:00.000|0|1|0|0" << Other;
        // Lowering HighTemp to -19 puts the -18.0 report above the limit. A ControllerInfo write
        // alone is therefore enough to recompute InAlarm.
        QTest::newRow("upper limit lowered below the report")
            << "UPDATE ControllerInfo SET HighTemp = -19.0 WHERE ControllerID = 1"
            << "1|3|1|1|2026-12-12 11:00:00.000|0|1|0|0" << Other;
        // AlarmX and Alarm are copied from ControllerInfo into the AlarmX and AlarmOn columns.
        QTest::newRow("standby, notification off")
            << "UPDATE ControllerInfo SET AlarmX = 1, Alarm = 0 WHERE ControllerID = 1"
            << "1|3|0|1|2026-12-12 11:00:00.000|1|0|0|0" << Other;
        // Once it has serial SN2, controller 1 follows controller 2's report No 2 (15.0, so
        // InAlarm 1), while controller 2's own row is unchanged.
        QTest::newRow("given the other controller's serial number")
            << "UPDATE ControllerInfo SET SerialNo = 'SN2' WHERE ControllerID = 1"
            << "1|2|1|1|2026-12-12 11:00:00.000|0|1|0|0" << Other;
        // Removing the controller removes its status row, so firstRow gives "-".
        QTest::newRow("removed") << "DELETE FROM ControllerInfo WHERE ControllerID = 1"
                                 << QStringLiteral("-") << Other;
        // With no report left, StateNo is NULL, PowerState is 0 and LastReport is the 1900 text
        // shown, yet the controller keeps its row.
        QTest::newRow("registered without a report")
            << "DELETE FROM TempState WHERE SerialNo = 'SN1'"
            << "1|NULL|0|0|1900-01-01 00:00:00.000|0|1|0|0" << Other;
        // A new alarm without EndTime sets Active and Unacked to 1. InAlarm stays 0 because it
        // follows the report, not the alarm records.
        QTest::newRow("alarm started") << "INSERT INTO Alarm(ControllerID, ErrCode, StartTime) "
                                          "VALUES (1, 'HIGH', '2026-12-12 11:00:00.000')"
                                       << "1|3|0|1|2026-12-12 11:00:00.000|0|1|1|1" << Other;
        // An alarm that is inserted already ended leaves Active and Unacked at 0.
        QTest::newRow("ended alarm written") << "INSERT INTO Alarm(ControllerID, ErrCode, "
                                                "StartTime, EndTime) VALUES (1, 'HIGH', "
                                                "'2026-12-12 09:00:00.000', '2026-12-12 09:30:00')"
                                             << Latest << Other;
        // Ending alarm 2 clears controller 2's Active and Unacked, while its InAlarm stays 1
        // because of its report.
        QTest::newRow("alarm ended") << "UPDATE Alarm SET EndTime = '2026-12-12 11:30:00' "
                                        "WHERE No = 2"
                                     << Latest << "2|2|1|1|2026-12-12 11:00:00.000|0|1|0|0";
        // An empty EndTime counts as not ended, just as NULL does.
        QTest::newRow("ended alarm made active again")
            << "UPDATE Alarm SET EndTime = '' WHERE No = 1"
            << "1|3|0|1|2026-12-12 11:00:00.000|0|1|1|1" << Other;
        // Moving alarm 2 to the negative ControllerID takes it off controller 2.
        QTest::newRow("alarm hidden") << "UPDATE Alarm SET ControllerID = -2 WHERE No = 2" << Latest
                                      << "2|2|1|1|2026-12-12 11:00:00.000|0|1|0|0";
        QTest::newRow("alarm deleted") << "DELETE FROM Alarm WHERE No = 2" << Latest
                                       << "2|2|1|1|2026-12-12 11:00:00.000|0|1|0|0";
        // Acknowledging alarm 2 clears Unacked, but Active stays 1.
        QTest::newRow("alarm acknowledged")
            << "INSERT INTO AlarmAck(AlarmNo, ControllerID, UserID, AckTime, ReasonCode, "
               "Comment) VALUES (2, 2, 1, '2026-12-12 11:05:00', 1, 'x')"
            << Latest << "2|2|1|1|2026-12-12 11:00:00.000|0|1|1|0";
        // Both statements run in one exec. Removing the acknowledgement brings Unacked back to 1.
        QTest::newRow("acknowledgement removed")
            << "INSERT INTO AlarmAck(AlarmNo, ControllerID, UserID, AckTime, ReasonCode, "
               "Comment) VALUES (2, 2, 1, '2026-12-12 11:05:00', 1, 'x'); "
               "DELETE FROM AlarmAck"
            << Latest << Other;
    }

    void statusFollowsTheWrites()
    {
        QFETCH(QString, change);
        QFETCH(QString, controller1);
        QFETCH(QString, controller2);
        // The file is named after the row tag, with blanks turned into underscores, inside the
        // shared temporary folder. Every row therefore opens a new file with the schema and
        // triggers that open creates.
        auto database = data::EmbeddedDatabase::open(
            m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_') +
                           QStringLiteral(".db")));
        sqlite3 *db = database->handle();
        // The Fixture is written before the change, so the triggers have already filled both rows
        // and the change has to update them.
        exec(db, QString::fromUtf8(Fixture));
        if (!change.isEmpty())
            exec(db, change);
        QCOMPARE(statusOf(db, 1), controller1);
        QCOMPARE(statusOf(db, 2), controller2);
    }

    // A file written by a console of an earlier version (no table, no triggers) gets the rows of
    // the controllers it holds when opened.
    void existingFileIsFilledWhenOpened()
    {
        const QString path = m_dir.filePath(QStringLiteral("Earlier.db"));
        {
            auto database = data::EmbeddedDatabase::open(path);
            sqlite3 *db = database->handle();
            // The table, its view and its triggers, as a file of an earlier version lacks them.
            exec(db, firstRow(db, QStringLiteral(
                                      "SELECT group_concat('DROP ' || type || ' ' || name, '; ') "
                                      "FROM sqlite_master WHERE type = 'trigger' OR "
                                      "name IN ('ControllerStatus', 'ControllerStatusSource')")));
            // These rows are written while no triggers exist, so no status is kept for them.
            // Leaving this scope closes the file.
            exec(db, QString::fromUtf8(Fixture));
        }
        // Reopening must rebuild the table and triggers and fill the rows from the data already in
        // the file, giving the same texts as the triggered path.
        auto database = data::EmbeddedDatabase::open(path);
        QCOMPARE(statusOf(database->handle(), 1), Latest);
        QCOMPARE(statusOf(database->handle(), 2), Other);
        // The rebuilt triggers are live: making alarm 1 active again sets Active and Unacked for
        // controller 1.
        exec(database->handle(), QStringLiteral("UPDATE Alarm SET EndTime = '' WHERE No = 1"));
        QCOMPARE(statusOf(database->handle(), 1),
                 QStringLiteral("1|3|0|1|2026-12-12 11:00:00.000|0|1|1|1"));
    }
};

QTEST_GUILESS_MAIN(ControllerStatusTest)
#include "tst_controller_status.moc"
