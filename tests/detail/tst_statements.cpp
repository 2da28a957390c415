// The detail screen's statements as its handlers build them, run on the seeded two-owner database
// with the rows they must give (or, for a write, the rows a check query then finds).
#include "SeededDatabase.h"
#include "detail/DetailRules.h"
#include "detail/DetailStatements.h"

#include <QtTest>

using namespace detail;

namespace {

// Wraps statement lines that take no bound parameters.
data::Statement plain(const QStringList &lines)
{
    return {lines, {}};
}

// Wraps statement lines with named parameters, moved into the statement.
data::Statement bound(const QStringList &lines, std::vector<std::pair<QString, QVariant>> params)
{
    return {lines, std::move(params)};
}

} // namespace

// Each test row is run on the seeded database through the fixture's connection(); the row gives
// the statement, whether to open or execute it, an optional check query, an optional comma list of
// columns to compare, and the expected rows with fields joined by '|'.
class DetailStatementsTest : public seed::StatementFixture {
    Q_OBJECT

private slots:

    void statementGivesItsRows_data()
    {
        seed::addStatementColumns();
        // Open compares the rows the statement itself returns.
        const auto open = seed::Run::Open;
        // Execute runs a write, then compares the rows that the check query returns.
        const auto execute = seed::Run::Execute;

        // Reading the screen: the controller's own row, only for its owner.
        QTest::newRow("controller row")
            << plain(statements::controllerRow(1, 1)) << open << QString()
            << "ControllerID,ControllerName,ControllerModel,Out1,Out2,Temp,SetTemp,HighTemp,AlarmX,"
               "StateName"
            << QStringList{"1|냉동창고1|RZ410|압축기|My제상|-18.5|-20|-10|0|냉동 운전"};
        // Controller 2 of owner 1 has no name and is on standby (AlarmX 1), yet its row is still
        // returned.
        QTest::newRow("controller row of a standby controller without a name")
            << plain(statements::controllerRow(2, 1)) << open << QString()
            << "ControllerID,ControllerName,AlarmX" << QStringList{"2||1"};
        // Controller 13 never reported, so CheckDate, SetTemp and StateName all come back empty.
        QTest::newRow("controller row that never reported")
            << plain(statements::controllerRow(13, 1)) << open << QString()
            << "ControllerID,CheckDate,SetTemp,StateName" << QStringList{"13|||"};
        // Controller 15 belongs to owner 3, so reading it as owner 1 yields no row.
        QTest::newRow("controller row of another owner's controller")
            << plain(statements::controllerRow(15, 1)) << open << QString() << QString()
            << QStringList{};
        // A removed controller yields no row even for its former owner.
        QTest::newRow("controller row of a removed controller")
            << plain(statements::controllerRow(14, 1)) << open << QString() << QString()
            << QStringList{};
        // With no column list, the whole row is compared.
        QTest::newRow("detail information")
            << plain(statements::detailInfo(1)) << open << QString() << QString()
            << QStringList{"SN0001|2024-01-15 09:30:00|냉동창고1"};
        // An alarm still open has an empty EndTime, which leaves the last field blank.
        QTest::newRow("detail alarms")
            << plain(statements::detailAlarms(1)) << open << QString()
            << "ErrCode,StartTime,EndTime"
            << QStringList{"HIGH|2024-05-10 01:00:00|2024-05-10 02:00:00",
                           "LOW|2024-05-10 03:00:00|"};
        // The range is looked up by model name through the bound Name parameter; RZ410 gives 20
        // and -40.
        QTest::newRow("set-point range")
            << bound(statements::setPointRange(), {{"Name", QStringLiteral("RZ410")}}) << open
            << QString() << QString() << QStringList{"20|-40"};
        // An unknown model returns no row, so callers must handle a missing range.
        QTest::newRow("set-point range of an unknown model")
            << bound(statements::setPointRange(), {{"Name", QStringLiteral("XY999")}}) << open
            << QString() << QString() << QStringList{};
        QTest::newRow("power state") << plain(statements::powerState(2)) << open << QString()
                                     << QString() << QStringList{"0"};
        QTest::newRow("power and defrost state")
            << plain(statements::powerAndDefrostState(1)) << open << QString() << QString()
            << QStringList{"1|0"};
        // ownership returns the owner's MasterID, then the standby flag.
        QTest::newRow("ownership and standby of owner 1's controller")
            << plain(statements::ownership(2)) << open << QString() << QString()
            << QStringList{"1|1"};
        QTest::newRow("ownership of owner 3's controller")
            << plain(statements::ownership(15)) << open << QString() << QString()
            << QStringList{"3|0"};

        // Commands and the save
        const QString commands = QStringLiteral(
            "select ControllerID, SerialNo, Command, SetTemp, PowerState, Defrost, RequestTime, "
            "DoneTime from ControllerCommand");
        // The set-point command is stored as a T row with no DoneTime yet.
        QTest::newRow("set-point command")
            << plain(statements::setPointCommand(1, 1, -20.5)) << execute << commands
            << "ControllerID,SerialNo,Command,SetTemp,RequestTime,DoneTime"
            << QStringList{"1|SN0001|T|-20.5|2024-05-10 12:00:00|"};
        // Power commands are P rows with SetTemp left empty.
        QTest::newRow("power command")
            << bound(statements::powerCommand(), {{"ControllerID", 1},
                                                  {"MasterID", 1},
                                                  {"PowerState", false},
                                                  {"Defrost", false}})
            << execute << commands << "Command,PowerState,Defrost,SetTemp" << QStringList{"P|0|0|"};
        // Defrost reuses the P command with Defrost 1; the serial number keeps the trailing blanks
        // stored for controller 2.
        QTest::newRow("defrost command")
            << bound(
                   statements::defrostCommand(),
                   {{"ControllerID", 2}, {"MasterID", 1}, {"PowerState", true}, {"Defrost", true}})
            << execute << commands << "ControllerID,SerialNo,Command,PowerState,Defrost"
            << QStringList{"2|SN0002  |P|1|1"};
        // Only the first input and output are named; the others keep their empty defaults.
        statements::SavedNames names;
        names.controllerName = QStringLiteral("새이름");
        names.tempName = QStringLiteral("온도");
        names.setTempName = QStringLiteral("설정");
        names.inputs[0] = QStringLiteral("i1");
        names.outputs[0] = QStringLiteral("o1");
        names.highTemp = -5.0;
        names.lowTemp = -30.0;
        // The limits are read back as numbers, so -5.0 comes out as -5.
        QTest::newRow("detail names and limits")
            << plain(statements::detailSave(1, 1, names)) << execute
            << "select ControllerName, TempName, In1, Out1, HighTemp, LowTemp from ControllerInfo "
               "where ControllerID = 1"
            << QString() << QStringList{"새이름|온도|i1|o1|-5|-30"};
        // Passing false clears the Alarm flag of controller 1.
        QTest::newRow("controller alarm notification")
            << plain(statements::alarmNotification(1, 1, false)) << execute
            << "select ControllerID from ControllerInfo where Alarm = 0" << QString()
            << QStringList{"1"};

        // Standby and removal: one batch each, with the rows queued for the phone and the history.
        const statements::Notice notice{QStringLiteral("tok-new"),
                                        statements::pushTitle("ADMIN1", "냉동창고1")};
        // One removal batch is built once and checked from three sides: the owner counts, the push
        // row and the history row.
        const data::Statement removal = plain(statements::removalBatch(
            1, 1, notice, statements::removalAlarmText("ADMIN1", "냉동창고1")));
        // After removal two controllers are counted under MasterID -1, and owner 1 keeps 12.
        QTest::newRow("removal") << removal << execute
                                 << "select MasterID, count(*) as N from ControllerInfo "
                                    "group by MasterID order by MasterID"
                                 << QString() << QStringList{"-1|2", "1|12", "3|1"};
        QTest::newRow("removal push row")
            << removal << execute << "select Token, Title, Msg, InsertTime from PushData"
            << QString()
            << QStringList{"tok-new|[ADMIN1] : 냉동창고1|단말기가 삭제되었습니다.|2024-05-10 "
                           "12:00:00"};
        // typeof checks that ControllerID is stored as an integer, not as text; No > 5 skips the
        // five alarms the seed starts with.
        QTest::newRow("removal alarm row")
            << removal << execute
            << "select ControllerID, typeof(ControllerID), ErrCode, StartTime, EndTime from "
               "Alarm where No > 5"
            << QString()
            << QStringList{"1|integer|[ADMIN1] : 냉동창고1 단말기가 삭제되었습니다.|2024-05-10 "
                           "12:00:00|"};
        const QString onStandby =
            QStringLiteral("select ControllerID from ControllerInfo where AlarmX = 1");
        // Controller 2 was already on standby, so putting controller 1 there gives both.
        QTest::newRow("standby") << plain(statements::standbyBatch(1, 1, true, notice)) << execute
                                 << onStandby << QString() << QStringList{"1", "2"};
        QTest::newRow("standby push row")
            << plain(statements::standbyBatch(1, 1, true, notice)) << execute
            << "select Token, Msg from PushData" << QString()
            << QStringList{"tok-new|단말기가 사용 대기 되었습니다."};
        // Releasing controller 2 leaves none on standby; because controller 1 is not listed, each
        // row must start from the seeded state.
        QTest::newRow("standby release") << plain(statements::standbyBatch(2, 1, false, notice))
                                         << execute << onStandby << QString() << QStringList{};
    }

    // Runs the statement and check query of the current data row and compares the result.
    void statementGivesItsRows() { seed::verifyStatementRow(connection()); }

    // A stale screen or a crafted ControllerID: every write for owner 1 that names owner 3's
    // controller (or a removed one) changes nothing and queues nothing.
    void writesForAnotherOwnersControllerChangeNothing_data()
    {
        QTest::addColumn<int>("controller");
        QTest::newRow("owner 3's") << 15;
        QTest::newRow("removed") << 14;
    }
    void writesForAnotherOwnersControllerChangeNothing()
    {
        QFETCH(int, controller);
        // Joins the fields that any of the writes could touch into one line, so a single row
        // compares the whole state.
        const QString state = QStringLiteral("select MasterID || '|' || AlarmX || '|' || Alarm || "
                                             "'|' || ControllerName || '|' || "
                                             "HighTemp from ControllerInfo where ControllerID = %1")
                                  .arg(controller);
        // The state is taken before any write so that it can be compared afterwards.
        const QStringList before = seed::rowsAfter(connection(), {{state}, {}}, seed::Run::Open);
        statements::SavedNames names;
        names.controllerName = QStringLiteral("훔친이름");
        const statements::Notice notice{QStringLiteral("tok"), QStringLiteral("title")};
        // Every write claims owner 1 for a controller that owner 1 does not own.
        const std::vector<data::Statement> writes{
            plain(statements::setPointCommand(controller, 1, 5.0)),
            bound(statements::powerCommand(), {{"ControllerID", controller},
                                               {"MasterID", 1},
                                               {"PowerState", false},
                                               {"Defrost", false}}),
            plain(statements::detailSave(controller, 1, names)),
            plain(statements::alarmNotification(controller, 1, false)),
            plain(statements::standbyBatch(controller, 1, true, notice)),
            plain(statements::removalBatch(controller, 1, notice, QStringLiteral("x")))};
        for (const data::Statement &write : writes) {
            // A write that throws counts the same as one that changes nothing; only the state
            // after all the writes is judged.
            try {
                seed::rowsAfter(connection(), write, seed::Run::Execute);
            } catch (const std::exception &) {
                // The commands are refused with an error; the other writes find no row.
            }
        }
        // The controller's row must match the state taken before the writes.
        QCOMPARE(seed::rowsAfter(connection(), {{state}, {}}, seed::Run::Open), before);
        // No command or push row may be queued, and the Alarm table keeps only its five seeded
        // rows.
        QCOMPARE(seed::rowsAfter(connection(),
                                 {{QStringLiteral("select (select count(*) from ControllerCommand) "
                                                  "|| '|' || (select count(*) from PushData) || "
                                                  "'|' || (select count(*) from Alarm)")},
                                  {}},
                                 seed::Run::Open),
                 QStringList{"0|0|5"});
    }
};

// A GUI-less main is enough, since these tests touch only the database.
QTEST_GUILESS_MAIN(DetailStatementsTest)
#include "tst_statements.moc"
