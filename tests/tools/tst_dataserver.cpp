/*
 * Tests the simulator's seed and run commands against a new database file for each test, checking
 * the result by direct SQL and through the procedures the console calls. init seeds the file in a
 * temporary directory, then opens it two ways: m_db for raw queries through integer() and text(),
 * and m_connection for console procedures through procedure(). Each simulator call goes through
 * sim(), which waits for the child process to exit before returning its code, so every read
 * afterwards sees what that run wrote. cleanup releases the connection, then the database handle,
 * then the directory, which deletes the file.
 */
#include "SimProcess.h"
#include "sim/Statement.h"

#include "data/Connection.h"
#include "data/DateTimeText.h"
#include "data/EmbeddedDatabase.h"
#include "data/Query.h"

#include <QTemporaryDir>
#include <QtTest>

using sim::Statement;

namespace {

// Seed sizes passed in init; the history test derives its expected sample count from Days and
// IntervalMinutes, e.g. 2 days at 5 minutes gives 2 * 288 + 1 = 577 samples.
constexpr int Controllers = 12;
constexpr int Days = 2;
constexpr int IntervalMinutes = 5;

} // namespace

// tarvine-sim seed and run on a fresh embedded database, checked through the database itself and
// through the procedures the console calls.
class DataServerTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before and cleanup after every test function, so each test, and each data
    // row, starts from a freshly seeded database.
    void init();
    void cleanup();

    void seedCreatesTheDemoOwner();
    void seedWritesContinuousHistoryAndAlarms();
    void seedingAgainChangesNothing();
    void queuedCommandsAreAppliedAndLeaveTheQueue();
    void silentControllerStopsReporting();
    // Supplies one row per fault kind; QtTest runs alarmsOpenAndCloseWithFaults once per row.
    void alarmsOpenAndCloseWithFaults_data();
    void alarmsOpenAndCloseWithFaults();
    void newlyRegisteredSerialStartsReporting();
    void stopsCleanlyOnSigterm();

private:
    // Runs the simulator to completion and returns its exit code; when output is given it receives
    // standard output followed by standard error.
    int sim(const QStringList &arguments, QByteArray *output = nullptr);
    int runTicks(const QStringList &extra = {});
    qint64 integer(const QString &sql);
    QString text(const QString &sql);
    void procedure(const QStringList &lines, const QList<std::pair<QString, QVariant>> &params);
    // A controller of the owner with no fault at the end of the seeded history.
    qint64 quietController();

    // Declared before the database and connection, so default destruction also closes them before
    // the directory and its file are removed.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    std::unique_ptr<data::EmbeddedDatabase> m_db;
    std::unique_ptr<data::Connection> m_connection;
    // MasterID of the 'demo' owner, read once in init and used to scope queries and procedure
    // parameters.
    qint64 m_masterId = 0;
};

void DataServerTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(QStringLiteral("Tarvine.db"));
    QByteArray output;
    // Seeding must exit with 0 and report "created"; if init fails here, QtTest skips the test
    // function that follows.
    QCOMPARE(sim({"seed", "--db", m_path, "--controllers", QString::number(Controllers), "--days",
                  QString::number(Days), "--interval", QString::number(IntervalMinutes)},
                 &output),
             0);
    QVERIFY2(output.contains("created"), output.constData());
    // Opened only after the seed process has exited, so the whole seeded history is visible.
    m_db = data::EmbeddedDatabase::open(m_path);
    m_masterId = integer(QStringLiteral("SELECT MasterID FROM MasterUser WHERE LoginID = 'demo'"));
    data::DatabaseEndpoint endpoint;
    endpoint.kind = data::DatabaseEndpoint::Kind::Embedded;
    endpoint.embeddedPath = m_path;
    // A second path to the same file, used for the console's procedures.
    m_connection = std::make_unique<data::Connection>(endpoint);
}

void DataServerTest::cleanup()
{
    // Reverse order of creation: both handles on the file close before the temporary directory
    // deletes it.
    m_connection.reset();
    m_db.reset();
    m_dir.reset();
}

int DataServerTest::sim(const QStringList &arguments, QByteArray *output)
{
    SimProcess process;
    // run() waits up to 60 seconds and gives -1 on timeout or abnormal exit, so any comparison
    // with 0 fails in those cases.
    const int code = process.run(arguments);
    if (output)
        *output = process.output() + process.process().readAllStandardError();
    return code;
}

int DataServerTest::runTicks(const QStringList &extra)
{
    // --no-faults keeps the run free of faults the test did not ask for; 50 ms ticks keep runs
    // short; extra adds options such as --once or --ticks N.
    return sim(QStringList{"run", "--db", m_path, "--no-faults", "--tick-ms", "50"} + extra);
}

qint64 DataServerTest::integer(const QString &sql)
{
    return sim::queryInteger(m_db->handle(), sql.toUtf8().constData());
}

QString DataServerTest::text(const QString &sql)
{
    const QByteArray utf8 = sql.toUtf8();
    Statement s(m_db->handle(), utf8.constData());
    // Returns the first column of the first row, or an empty string when the query yields no row.
    return s.step() ? s.text(0) : QString();
}

void DataServerTest::procedure(const QStringList &lines,
                               const QList<std::pair<QString, QVariant>> &params)
{
    // A fresh query on the shared connection; close and clear reset it before the procedure text
    // is added line by line.
    data::Query query(*m_connection, QStringLiteral("UniQueryIOT"));
    query.close();
    query.clear();
    for (const QString &line : lines)
        query.add(line);
    for (const auto &[name, value] : params) {
        // The setter follows the QVariant type: a bool goes through setBoolean, a double such as
        // -18.5 or 7.0 through setFloat, a string through setText, and anything else, such as a
        // qint64 ControllerID, through setInteger.
        if (value.typeId() == QMetaType::Bool)
            query.setBoolean(name, value.toBool());
        else if (value.typeId() == QMetaType::Double)
            query.setFloat(name, value.toDouble());
        else if (value.typeId() == QMetaType::QString)
            query.setText(name, value.toString());
        else
            query.setInteger(name, value.toLongLong());
    }
    query.execute();
    // The connection is closed after every call, so none stays open between a procedure call and
    // the next simulator run.
    m_connection->close();
}

qint64 DataServerTest::quietController()
{
    // Picks a controller with outputs, powered on, without error, inside its limits and without an
    // open alarm, lowest ID first, so each test gets the same controller from the same seed.
    return integer(QStringLiteral(
        "SELECT C.ControllerID FROM ControllerInfo C JOIN TempState S "
        "ON S.ControllerID = C.ControllerID JOIN Model M ON M.Code = C.ModelCODE "
        "WHERE M.OutCount > 0 AND S.PowerState = 1 AND IFNULL(S.Err, '') = '' "
        "AND S.Temp BETWEEN C.LowTemp AND C.HighTemp AND NOT EXISTS (SELECT 1 FROM Alarm A "
        "WHERE A.ControllerID = C.ControllerID AND A.EndTime IS NULL) "
        "ORDER BY C.ControllerID LIMIT 1"));
}

void DataServerTest::seedCreatesTheDemoOwner()
{
    QVERIFY(m_masterId > 0);
    // The demo owner is its own master: its UserID equals its MasterID.
    QCOMPARE(integer("SELECT UserID FROM MasterUser WHERE LoginID = 'demo'"), m_masterId);
    QCOMPARE(text("SELECT Password FROM MasterUser WHERE LoginID = 'demo'"),
             QStringLiteral("demo"));
    QCOMPARE(text("SELECT Position FROM MasterUser WHERE LoginID = 'demo'"),
             QStringLiteral("관리자"));
    // One concatenation checks the staff account's password, position and owner link at once, e.g.
    // "staff1/<position>/<MasterID of demo>".
    QCOMPARE(text("SELECT Password || '/' || Position || '/' || MasterID FROM MasterUser "
                  "WHERE LoginID = 'staff1'"),
             QStringLiteral("staff1/직원/%1").arg(m_masterId));

    // The administrator's phone registered yesterday: the sign-in finds its token.
    const QDateTime registered =
        data::parseDateTime(text("SELECT reg_date FROM tb_user_info WHERE user_id = 'demo'"));
    // The seed stamps the registration with the day before the run, so this holds whatever day the
    // test runs.
    QCOMPARE(registered.date(), QDate::currentDate().addDays(-1));
    QVERIFY(!text("SELECT push_token FROM tb_user_info WHERE user_id = 'demo'").isEmpty());

    QCOMPARE(integer(QStringLiteral("SELECT COUNT(*) FROM ControllerInfo WHERE MasterID = %1")
                         .arg(m_masterId)),
             qint64(Controllers));
    // Every model of the catalogue, some controllers without a name, serials of 12 characters.
    QCOMPARE(integer("SELECT COUNT(DISTINCT ModelCODE) FROM ControllerInfo"),
             integer("SELECT COUNT(*) FROM Model"));
    // Both an unnamed controller and one named with the given prefix must exist.
    QVERIFY(integer("SELECT COUNT(*) FROM ControllerInfo WHERE ControllerName = ''") > 0);
    QVERIFY(integer("SELECT COUNT(*) FROM ControllerInfo WHERE ControllerName LIKE '냉동창고%'") >
            0);
    QCOMPARE(integer("SELECT COUNT(*) FROM ControllerInfo WHERE LENGTH(Serial) <> 12"), 0);
    QCOMPARE(integer("SELECT COUNT(*) FROM ControllerInfo WHERE LowTemp >= HighTemp"), 0);

    // One state row per controller, with one of each fault of the demo's first page.
    QCOMPARE(integer("SELECT COUNT(DISTINCT ControllerID) FROM TempState"), qint64(Controllers));
    // Equal to the distinct count above, so no controller has two state rows.
    QCOMPARE(integer("SELECT COUNT(*) FROM TempState"), qint64(Controllers));
    QVERIFY(integer("SELECT COUNT(*) FROM TempState WHERE Err = '001'") >= 1);
    // Exactly one seeded controller is powered off.
    QCOMPARE(integer("SELECT COUNT(*) FROM TempState WHERE PowerState = 0"), 1);
    QVERIFY(integer("SELECT COUNT(*) FROM TempState S JOIN ControllerInfo C ON C.ControllerID = "
                    "S.ControllerID WHERE S.Temp > C.HighTemp AND S.PowerState = 1") >= 1);
    const QDateTime newest = data::parseDateTime(text("SELECT MAX(CheckDate) FROM TempState"));
    const QDateTime oldest = data::parseDateTime(text("SELECT MIN(CheckDate) FROM TempState"));
    // The seeded history ends at seed time, so the newest state is under two minutes old.
    QVERIFY(newest.secsTo(QDateTime::currentDateTime()) < 120);
    // At least 15 minutes separate oldest and newest, from the controller whose reports stopped
    // early.
    QVERIFY(oldest.secsTo(newest) >= 15 * 60); // the silent one
}

void DataServerTest::seedWritesContinuousHistoryAndAlarms()
{
    // Per controller: ordered, no two samples at the same time, no gap above the interval.
    const QString gaps = QStringLiteral(
        "SELECT MIN(gap), MAX(gap) FROM (SELECT (julianday(CheckDate) - julianday(LAG(CheckDate) "
        "OVER (PARTITION BY SerialNo ORDER BY CheckDate))) * 86400 AS gap FROM TempCheck)");
    Statement s(m_db->handle(), gaps.toUtf8().constData());
    QVERIFY(s.step());
    // A positive smallest gap means samples are strictly ordered with no duplicate times.
    QVERIFY(s.real(0) > 0.0);
    // The half second absorbs floating-point error in the julianday differences.
    QVERIFY2(s.real(1) <= IntervalMinutes * 60 + 0.5, qPrintable(QString::number(s.real(1))));
    // 24 * 60 / 5 = 288 samples per day; two days plus the sample at the closing end make 577 for
    // a full history.
    const qint64 perDay = 24 * 60 / IntervalMinutes;
    QCOMPARE(integer("SELECT MAX(n) FROM (SELECT COUNT(*) AS n FROM TempCheck GROUP BY SerialNo)"),
             Days * perDay + 1);
    QCOMPARE(integer("SELECT COUNT(DISTINCT SerialNo) FROM TempCheck"), qint64(Controllers));
    // Samples carry the sensor error and the defrost flags of the defrost models.
    QVERIFY(integer("SELECT COUNT(*) FROM TempCheck WHERE Err = '001'") > 0);
    // Defrost flags appear on RZ models and, by the next check, only on them.
    QVERIFY(integer("SELECT COUNT(*) FROM TempCheck T JOIN ControllerInfo C ON C.SerialNo = "
                    "T.SerialNo WHERE T.DefrostState = 1 AND C.ModelCODE LIKE 'RZ%'") > 0);
    QCOMPARE(integer("SELECT COUNT(*) FROM TempCheck T JOIN ControllerInfo C ON C.SerialNo = "
                     "T.SerialNo WHERE T.DefrostState = 1 AND C.ModelCODE NOT LIKE 'RZ%'"),
             0);

    // Alarms: ended ones, a few still active, all of the owner's controllers, ends after starts.
    QVERIFY(integer("SELECT COUNT(*) FROM Alarm WHERE EndTime IS NOT NULL") > 0);
    const qint64 active = integer("SELECT COUNT(*) FROM Alarm WHERE EndTime IS NULL");
    // Seeding leaves between four and eight alarms open.
    QVERIFY2(active >= 4 && active <= 8, qPrintable(QString::number(active)));
    // The LEFT JOIN with IS NOT also counts alarms whose controller row is missing, since a NULL
    // MasterID is not equal to the owner's.
    QCOMPARE(integer(QStringLiteral("SELECT COUNT(*) FROM Alarm A LEFT JOIN ControllerInfo C ON "
                                    "C.ControllerID = A.ControllerID WHERE C.MasterID IS NOT %1")
                         .arg(m_masterId)),
             0);
    QCOMPARE(integer("SELECT COUNT(*) FROM Alarm WHERE EndTime <= StartTime"), 0);
    // Seeded alarms use exactly four distinct error codes.
    QCOMPARE(integer("SELECT COUNT(DISTINCT ErrCode) FROM Alarm"), 4);
}

void DataServerTest::seedingAgainChangesNothing()
{
    // Concatenates row counts, the temperature total and the latest dates of every seeded table
    // into one string, so any added, removed or changed sample or alarm changes it.
    const QString fingerprint = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM MasterUser) || '/' || (SELECT COUNT(*) FROM tb_user_info) "
        "|| '/' || (SELECT COUNT(*) FROM ControllerInfo) || '/' || (SELECT COUNT(*) FROM "
        "TempState) || '/' || (SELECT COUNT(*) || ':' || TOTAL(Temp) || ':' || MAX(CheckDate) "
        "FROM TempCheck) || '/' || (SELECT COUNT(*) || ':' || MAX(StartTime) FROM Alarm)");
    const QString before = text(fingerprint);
    QByteArray output;
    // Seeding an owner that already exists, even with another controller count, reports "nothing
    // to do" and writes nothing.
    QCOMPARE(sim({"seed", "--db", m_path, "--controllers", "5"}, &output), 0);
    QVERIFY2(output.contains("nothing to do"), output.constData());
    QCOMPARE(text(fingerprint), before);
    // --check exits with 0 for the seeded owner and with 3 for an owner that does not exist.
    QCOMPARE(sim({"seed", "--db", m_path, "--check"}), 0);
    QCOMPARE(sim({"seed", "--db", m_path, "--check", "--owner", "nobody"}), 3);

    // A second owner in the same database gets its own staff account and serial numbers.
    QCOMPARE(
        sim({"seed", "--db", m_path, "--owner", "second", "--controllers", "3", "--days", "1"}), 0);
    QCOMPARE(integer("SELECT COUNT(*) FROM MasterUser WHERE LoginID IN ('second', "
                     "'second.staff1')"),
             2);
    QCOMPARE(integer("SELECT COUNT(*) FROM ControllerInfo"), qint64(Controllers + 3));
    // Serial numbers stay distinct across both owners, 12 + 3 = 15 of them.
    QCOMPARE(integer("SELECT COUNT(DISTINCT SerialNo) FROM ControllerInfo"),
             qint64(Controllers + 3));
}

void DataServerTest::queuedCommandsAreAppliedAndLeaveTheQueue()
{
    // Three different controllers: the quiet one for a set point, another powered one to switch
    // off, and an RZ410 for defrost.
    const qint64 setPoint = quietController();
    const qint64 powerOff = integer(
        QStringLiteral(
            "SELECT ControllerID FROM TempState WHERE PowerState = 1 AND ControllerID <> %1 "
            "ORDER BY ControllerID LIMIT 1")
            .arg(setPoint));
    const qint64 defrost =
        integer("SELECT ControllerID FROM ControllerInfo WHERE ModelCODE = 'RZ410' LIMIT 1");
    QVERIFY(setPoint > 0 && powerOff > 0 && defrost > 0);

    // Each call queues one row in ControllerCommand; the third lists its parameters in another
    // order, which gives the same kind of command.
    procedure({"Exec usp_Controller @Option = 'T', @ControllerID = :ControllerID",
               ", @SetTemp = :SetTemp"},
              {{"ControllerID", setPoint}, {"SetTemp", -18.5}});
    procedure({"Exec usp_Controller @Option = 'P', @ControllerID = :ControllerID",
               ", @PowerState = :PowerState, @Defrost = :Defrost"},
              {{"ControllerID", powerOff}, {"PowerState", false}, {"Defrost", false}});
    procedure({"Exec usp_Controller @Option = 'P', @ControllerID = :ControllerID",
               ", @Defrost = :Defrost", ", @PowerState = :PowerState"},
              {{"ControllerID", defrost}, {"PowerState", true}, {"Defrost", true}});
    QCOMPARE(integer("SELECT COUNT(*) FROM ControllerCommand WHERE DoneTime IS NULL"), 3);

    // A single tick applies and completes all three queued commands.
    QCOMPARE(runTicks({"--once"}), 0);
    QCOMPARE(integer("SELECT COUNT(*) FROM ControllerCommand WHERE DoneTime IS NULL"), 0);
    // Compared as text, so the stored value must read exactly "-18.5".
    QCOMPARE(
        text(QStringLiteral("SELECT SetTemp FROM TempState WHERE ControllerID = %1").arg(setPoint)),
        QStringLiteral("-18.5"));
    QCOMPARE(integer(QStringLiteral("SELECT PowerState FROM TempState WHERE ControllerID = %1")
                         .arg(powerOff)),
             0);
    // DefrostState and DefrostMode concatenated: "11" means both are 1.
    QCOMPARE(text(QStringLiteral("SELECT DefrostState || DefrostMode FROM TempState WHERE "
                                 "ControllerID = %1")
                      .arg(defrost)),
             QStringLiteral("11"));

    // The console's dashboard procedure shows the new values.
    data::Query page(*m_connection, QStringLiteral("UniQueryTempCheck"));
    // Page 1 with 12 rows covers all 12 seeded controllers, so the powered-off one has to appear.
    page.add(QStringLiteral("Exec usp_Temp @Option = 'A', @MasterID = :MasterID, @Page = :Page, "
                            "@PAGE_SIZE = :PAGE_SIZE"));
    page.setInteger(QStringLiteral("MasterID"), m_masterId);
    page.setInteger(QStringLiteral("Page"), 1);
    page.setInteger(QStringLiteral("PAGE_SIZE"), 12);
    page.open();
    bool seen = false;
    for (; !page.eof(); page.next()) {
        if (page.asInteger(QStringLiteral("ControllerID")) == powerOff) {
            QVERIFY(!page.asBoolean(QStringLiteral("PowerState")));
            seen = true;
        }
    }
    // Guards against the loop passing without ever meeting the controller.
    QVERIFY(seen);
}

void DataServerTest::silentControllerStopsReporting()
{
    const qint64 silent = quietController();
    const QString serial = text(
        QStringLiteral("SELECT SerialNo FROM ControllerInfo WHERE ControllerID = %1").arg(silent));
    const QString checkDate =
        QStringLiteral("SELECT CheckDate FROM TempState WHERE ControllerID = %1").arg(silent);
    const QString newest = QStringLiteral("SELECT MAX(CheckDate) FROM TempState");

    // One tick first makes this controller's CheckDate equal the newest of all.
    QCOMPARE(runTicks({"--once"}), 0);
    const QString before = text(checkDate);
    QCOMPARE(before, text(newest));

    // While silent, its state stands still and a command for it waits in the queue.
    procedure({"Exec usp_Controller @Option = 'T', @ControllerID = :ControllerID",
               ", @SetTemp = :SetTemp"},
              {{"ControllerID", silent}, {"SetTemp", 7.0}});
    // The fault spec names the serial and ticks 1 to 3, so the controller is silent for the whole
    // three-tick run.
    QCOMPARE(runTicks({"--ticks", "3", "--fault", QStringLiteral("silent:%1:1:3").arg(serial)}), 0);
    QCOMPARE(text(checkDate), before);
    // The others kept reporting; the dates are compared as text.
    QVERIFY(text(newest) > before);
    // The set-point command stays queued while its controller is silent.
    QCOMPARE(integer("SELECT COUNT(*) FROM ControllerCommand WHERE DoneTime IS NULL"), 1);

    // Back again: it reports, and gets its command.
    QCOMPARE(runTicks({"--once"}), 0);
    QVERIFY(text(checkDate) > before);
    QCOMPARE(integer("SELECT COUNT(*) FROM ControllerCommand WHERE DoneTime IS NULL"), 0);
    QCOMPARE(
        text(QStringLiteral("SELECT SetTemp FROM TempState WHERE ControllerID = %1").arg(silent)),
        QStringLiteral("7.0"));
}

void DataServerTest::alarmsOpenAndCloseWithFaults_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("errCode");
    QTest::addColumn<QString>("stateCheck"); // holds while the fault is on
    // Each row gives the fault name for --fault, the ErrCode written to Alarm and the log, and an
    // SQL condition on the aliases S and C.
    QTest::newRow("sensor error") << "sensor"
                                  << "센서 이상 (ER1)"
                                  << "S.Err = '001'";
    QTest::newRow("above the upper limit") << "high"
                                           << "온도과도상승"
                                           << "S.Temp > C.HighTemp";
    QTest::newRow("below the lower limit") << "low"
                                           << "온도과도하강"
                                           << "S.Temp < C.LowTemp";
}

void DataServerTest::alarmsOpenAndCloseWithFaults()
{
    QFETCH(QString, fault);
    QFETCH(QString, errCode);
    QFETCH(QString, stateCheck);
    const qint64 id = quietController();
    const QString serial =
        text(QStringLiteral("SELECT SerialNo FROM ControllerInfo WHERE ControllerID = %1").arg(id));
    // stateCheck goes into the WHERE clause as written, so it must use the S and C aliases of this
    // join.
    const QString state = QStringLiteral("SELECT COUNT(*) FROM TempState S JOIN ControllerInfo C "
                                         "ON C.ControllerID = S.ControllerID WHERE %1 AND "
                                         "S.ControllerID = %2")
                              .arg(stateCheck)
                              .arg(id);
    const QString openAlarms =
        QStringLiteral("SELECT COUNT(*) FROM Alarm WHERE ControllerID = %1 AND ErrCode = '%2' "
                       "AND EndTime IS NULL")
            .arg(id)
            .arg(errCode);
    const QString endedAlarms =
        QStringLiteral("SELECT COUNT(*) FROM Alarm WHERE ControllerID = %1 AND ErrCode = '%2' "
                       "AND EndTime > StartTime")
            .arg(id)
            .arg(errCode);
    // Counted first because the seeded history may already hold ended alarms of this code for this
    // controller.
    const qint64 endedBefore = integer(endedAlarms);

    // The fault for ticks 1 and 2: its alarm opens at tick 1 and closes at tick 3.
    QByteArray output;
    // The spec "<fault>:<serial>:1:2" turns the fault on for ticks 1 and 2 of the three.
    QCOMPARE(sim({"run", "--db", m_path, "--no-faults", "--tick-ms", "50", "--ticks", "3",
                  "--fault", QStringLiteral("%1:%2:1:2").arg(fault, serial)},
                 &output),
             0);
    const qsizetype opened = output.indexOf(("alarm opened " + serial + ": " + errCode).toUtf8());
    const qsizetype closed = output.indexOf(("alarm closed " + serial + ": " + errCode).toUtf8());
    // The closing log line must come after the opening one.
    QVERIFY2(opened >= 0 && closed > opened, output.constData());
    QCOMPARE(integer(state), 0);
    QCOMPARE(integer(openAlarms), 0);
    // Exactly one more ended alarm, the one this run opened and closed.
    QCOMPARE(integer(endedAlarms), endedBefore + 1);

    // Still on when the run ends: the state shows it and exactly one row stays open.
    QCOMPARE(runTicks({"--ticks", "2", "--fault", QStringLiteral("%1:%2:1:5").arg(fault, serial)}),
             0);
    QCOMPARE(integer(state), 1);
    QCOMPARE(integer(openAlarms), 1);
}

void DataServerTest::newlyRegisteredSerialStartsReporting()
{
    // Option 'F' registers a new serial under the owner; no state row exists until the simulator
    // reports for it.
    procedure({"Exec usp_Controller @Option = 'F', @MasterID = :MasterID, @Serial= :Serial"},
              {{"MasterID", m_masterId}, {"Serial", QStringLiteral("TVNEW0000001")}});
    const qint64 id =
        integer("SELECT ControllerID FROM ControllerInfo WHERE Serial = 'TVNEW0000001'");
    QVERIFY(id > 0);
    QCOMPARE(
        integer(QStringLiteral("SELECT COUNT(*) FROM TempState WHERE ControllerID = %1").arg(id)),
        0);

    // After two ticks the new controller has exactly one state row, powered on, and one sample.
    QCOMPARE(runTicks({"--ticks", "2"}), 0);
    QCOMPARE(integer(QStringLiteral("SELECT COUNT(*) FROM TempState WHERE ControllerID = %1 AND "
                                    "PowerState = 1")
                         .arg(id)),
             1);
    QCOMPARE(integer("SELECT COUNT(*) FROM TempCheck WHERE SerialNo = 'TVNEW0000001'"), 1);
}

void DataServerTest::stopsCleanlyOnSigterm()
{
    SimProcess server;
    // No --no-faults and no tick limit: it runs until signalled.
    server.start({"run", "--db", m_path, "--tick-ms", "100"});
    // The whole phrase is capture 1, so a non-empty result means the line appeared.
    QVERIFY(!server.waitForLine(QRegularExpression(QStringLiteral("(data server on)"))).isEmpty());
    // Lets a few 100 ms ticks pass before the signal.
    QTest::qWait(300);
    // stop() sends SIGTERM; 0 means a normal exit with code 0 within five seconds.
    QCOMPARE(server.stop(), 0);
    QVERIFY(server.output().contains("stopped after"));
}

QTEST_GUILESS_MAIN(DataServerTest)
#include "tst_dataserver.moc"
