// The dashboard's statements as its handlers build them, run on the seeded two-owner database:
// every owner-filtered statement also runs with the other owner's rows present.
#include "SeededDatabase.h"
#include "dashboard/Statements.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace dashboard;

// Runs the dashboard's SQL statements against a seeded database and checks the rows they return.
// Each statement is tested with the other owner's rows present, so a missing owner filter shows up
// as wrong counts.
class DashboardStatementsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Replaced in init() and released in cleanup(), so each test function and each data row works
    // on its own database.
    std::unique_ptr<data::Connection> m_connection;

private slots:
    // Qt Test calls init() before every test function and every data row. Rows that execute
    // updates therefore never see one another's changes.
    void init() { m_connection = seed::connectToNew(m_dir.path()); }
    // Closes the connection after each row, before the next init() opens a new one.
    void cleanup() { m_connection.reset(); }

    void statementGivesItsOwnersRows_data()
    {
        // Each row gives a statement, how to run it, an optional query that is read afterwards,
        // the comma-separated columns to read, and the expected rows with their fields joined by
        // '|'.
        seed::addStatementColumns();
        const auto open = seed::Run::Open;

        // Owner 1 has alarms 1, 2 and 5 (3 is hidden); owner 3 has alarm 4; owner 2 none.
        QTest::newRow("alarms of owner 1")
            << statements::alarmsExist(1) << open << QString() << "C" << QStringList{"1"};
        // Owner 3's one alarm still gives exactly "1", not a per-owner total.
        QTest::newRow("alarms of owner 3")
            << statements::alarmsExist(3) << open << QString() << "C" << QStringList{"1"};
        // An owner with no alarm records must give "0", not an empty result.
        QTest::newRow("no alarms of owner 2")
            << statements::alarmsExist(2) << open << QString() << "C" << QStringList{"0"};

        // Owner 1: controllers 1..13, 13 never reported; 14 removed; owner 3: controller 15.
        QTest::newRow("controller count of owner 1, the unreported one included")
            << statements::controllerCount(1) << open << QString() << "C" << QStringList{"13"};
        // Controller 15 is the only one owned by owner 3, so owner 1's thirteen must not leak in.
        QTest::newRow("controller count of owner 3")
            << statements::controllerCount(3) << open << QString() << "C" << QStringList{"1"};

        // A page holds twelve controllers, so page 1 of owner 1 lists IDs 1 to 12 in order.
        QStringList firstPage;
        for (int id = 1; id <= 12; ++id)
            firstPage << QString::number(id);
        QTest::newRow("page 1 of owner 1")
            << statements::page(1, 1) << open << QString() << "ControllerID" << firstPage;
        // Only controller 13 remains for page 2. This shows that removed controller 14 and owner
        // 3's controller 15 are both left out.
        QTest::newRow("page 2 of owner 1")
            << statements::page(1, 2) << open << QString() << "ControllerID,ControllerName,Serial"
            << QStringList{"13|창고13|SN0013"};
        QTest::newRow("page 1 of owner 3")
            << statements::page(3, 1) << open << QString() << "ControllerID" << QStringList{"15"};

        // The update runs with Execute, and the grouped query is read afterwards. A single "1|13"
        // row means only owner 1's thirteen controllers end up with Alarm = 0.
        QTest::newRow("alarm notification off for owner 1 only")
            << statements::alarmNotifyForAll(1, 0) << seed::Run::Execute
            << "select MasterID, count(*) as N from ControllerInfo where Alarm = 0 "
               "group by MasterID"
            << QString() << QStringList{"1|13"};

        QTest::newRow("newest version") << statements::newestVersion() << open << QString()
                                        << "VERSION" << QStringList{"v1.0.1"};
    }

    // Fetches the current data row and checks it against this test's fresh connection.
    void statementGivesItsOwnersRows() { seed::verifyStatementRow(*m_connection); }

    // The header lights up exactly when counting the owner's alarm records gives at least one,
    // also when only the other owner's or hidden records are left.
    void alarmsExistWhenCountingFindsOne()
    {
        // The reference check counts every Alarm row joined to the owner's controllers, with no
        // further condition. It is true when that count is at least one.
        const auto counted = [this](qint32 owner) {
            const data::Statement count{{QStringLiteral("Select Count(C.ControllerID) as C from "
                                                        "Alarm as A Inner Join ControllerInfo as C "
                                                        "On A.ControllerID = C.ControllerID Where "
                                                        "C.MasterID = %1")
                                             .arg(owner)},
                                        {}};
            // value(0) of an empty result is an empty string, which converts to 0, so "no rows"
            // counts as no alarm.
            return seed::rowsAfter(*m_connection, count, seed::Run::Open).value(0).toInt() >= 1;
        };
        // The statement under test must return exactly the text "1" in its first row to mean
        // "alarms exist".
        const auto exist = [this](qint32 owner) {
            return seed::rowsAfter(*m_connection, statements::alarmsExist(owner), seed::Run::Open)
                       .value(0) == QStringLiteral("1");
        };
        // The deletions accumulate within this one test function. The passes cover the seeded
        // data, then controller 1's alarms removed, then controller 2's removed as well.
        for (const QString &removal :
             {QString(), QStringLiteral("DELETE FROM Alarm WHERE ControllerID = 1"),
              QStringLiteral("DELETE FROM Alarm WHERE ControllerID = 2")}) {
            // The empty first entry runs the comparison on the data as seeded.
            if (!removal.isEmpty())
                seed::rowsAfter(*m_connection, {{removal}, {}}, seed::Run::Execute);
            // Owner -1 owns no controllers, so both checks must agree on false.
            for (qint32 owner : {1, 2, 3, -1})
                QCOMPARE(exist(owner), counted(owner));
        }
        // After both deletions owner 1 has nothing left that counts, while owner 3's alarm is
        // untouched.
        QVERIFY(!exist(1));
        QVERIFY(exist(3));
    }

    void pageRowsCarryEveryColumnATileReads()
    {
        // Every column a tile reads from a page row.
        const QStringList columns = {"ControllerID",
                                     "ControllerName",
                                     "ControllerModel",
                                     "Serial",
                                     "WDT",
                                     "TempName",
                                     "SetTempName",
                                     "InCount",
                                     "OutCount",
                                     "CheckDate",
                                     "HighTemp",
                                     "LowTemp",
                                     "DefrostMode",
                                     "DefrostState",
                                     "PowerState",
                                     "Temp",
                                     "SetTemp",
                                     "Err",
                                     "Alarm",
                                     "In5",
                                     "Out5",
                                     "DIn5",
                                     "DOut5",
                                     "K5Color2",
                                     "K5Index"};
        // Reading all these columns from page 1 of owner 1 must still yield its twelve rows.
        QCOMPARE(seed::rowsAfter(*m_connection, statements::page(1, 1), seed::Run::Open, {},
                                 columns.join(u','))
                     .size(),
                 12);
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(DashboardStatementsTest)
#include "tst_statements.moc"
