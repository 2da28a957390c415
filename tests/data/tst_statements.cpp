// The statements of the detail, history, alarm-list and registration screens, run on the seeded
// embedded database with the rows they must give (or, for a write, the rows a check query then
// finds). These screens have no statement builders yet; each screen's own statement test takes
// its rows over from here when the screen is built (as the accounts and the dashboard did).
#include "SeededDatabase.h"
#include "data/Connection.h"
#include "data/EmbeddedDatabase.h"
#include "data/Query.h"

#include <QTemporaryDir>
#include <QtTest>

using Params = QList<QPair<QString, QVariant>>;
// Registered as a metatype so that QTest::addColumn<Params> and QFETCH can carry each row's list
// of name and value bindings.
Q_DECLARE_METATYPE(Params)

class StatementsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Replaced in init and dropped in cleanup, so every data row starts from the seeded state. The
    // rows depend on this: "standby release" expects no controller with AlarmX = 1, which only
    // holds if the "standby" row's write to controller 1 is gone.
    std::unique_ptr<data::Connection> m_connection;

    // Streams one data row in the order the columns are declared in statementGivesItsRows_data:
    // lines, params, execute, check, columns, expected. Adding or reordering a column means
    // changing both this stream and the addColumn calls.
    static void row(const char *name, const QStringList &lines, const Params &params, bool execute,
                    const QString &check, const QString &columns, const QStringList &expected)
    {
        QTest::newRow(name) << lines << params << execute << check << columns << expected;
    }

private slots:

    // QtTest calls init before each data row's run of the test, so each row gets a connection of
    // its own from seed::connectToNew on the temporary directory.
    void init() { m_connection = seed::connectToNew(m_dir.path()); }
    // Releases the row's connection before the next init makes a new one.
    void cleanup() { m_connection.reset(); }

    // Each row lists a statement's lines, its bindings, and whether it is executed as a write or
    // opened as a read. It also gives an optional check query, the columns compared and the
    // expected rows. Each expected row joins its compared fields with '|', and an empty field
    // leaves nothing between the bars.
    void statementGivesItsRows_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<Params>("params");
        QTest::addColumn<bool>("execute");
        QTest::addColumn<QString>("check");   // run after the statement; empty: its own rows
        QTest::addColumn<QString>("columns"); // columns compared; empty: all
        QTest::addColumn<QStringList>("expected");
        // Used by every row whose statement has no parameters.
        const Params none;
        // Turns the UTF-8 literals, several of them with non-ASCII names and messages, into
        // QString.
        auto S = [](const char *s) { return QString::fromUtf8(s); };

        // Detail screen
        row("detail model data",
            {S("select M.ModelID, M.OutCount, M.DetailCount, C.AlarmX from ControllerInfo as C"),
             S("Inner Join Model as M"), S("On C.ModelCODE = M.Code"),
             S("Where C.ControllerID = 1")},
            none, false, {}, {}, {S("410|3|4|0")});
        // The K1, K2 and K3 filters pick the ModelDetail row for one output combination of model
        // 410; only its Name is compared.
        row("model detail text",
            {S("select top(4) * from ModelDetail"), S("Where ModelID = 410"), S("And K1 = 1"),
             S("And K2 = 0"), S("And K3 = 1")},
            none, false, {}, S("Name"), {S("냉동 운전")});
        // The tabs and padding spaces inside the lines are kept as they are; the row checks that
        // the statement still gives its one row with them.
        row("detail information",
            {S(" SELECT top 1\tCI.Serial\t\t\t\t    "), S(" \t   ,CI.WritingDateTime \t\t\t    "),
             S(" \t   ,CI.ControllerName\t\t\t      "), S("   FROM\tControllerInfo as CI\t    "),
             S(" Left Outer Join MasterUser as M\t  "), S(" \tOn CI.MasterID = M.UserID\t    \t"),
             S(" where ControllerID = 1")},
            none, false, {}, {}, {S("SN0001|2024-01-15 09:30:00|냉동창고1")});
        // Of controller 1's two alarms, the second has not ended, so its EndTime field comes back
        // empty and the row ends in a bare bar.
        row("detail alarms", {S("SELECT * FROM ALARM "), S("Where ControllerID = 1")}, none, false,
            {}, S("ErrCode,StartTime,EndTime"),
            {S("HIGH|2024-05-10 01:00:00|2024-05-10 02:00:00"), S("LOW|2024-05-10 03:00:00|")});
        // :Name is bound from the row's params; the range comes back high then low, 20 and -40 for
        // RZ410.
        row("set-point range",
            {S("select SetCountHigh,SetCountLow from model where  Name = :Name")},
            {{S("Name"), S("RZ410")}}, false, {}, {}, {S("20|-40")});
        // An unknown model gives no row at all, so the expected list is empty rather than a row of
        // blanks.
        row("set-point range of an unknown model",
            {S("select SetCountHigh,SetCountLow from model where  Name = :Name")},
            {{S("Name"), S("XY999")}}, false, {}, {}, {});
        // The procedure is executed, so the check query reads ControllerCommand afterwards. The
        // written command has option T and the bound -20.5, with PowerState and DoneTime empty.
        // Its request time, 2024-05-10 12:00:00, is the same time GETDATE gives in the push and
        // alarm rows below.
        row("set-point command",
            {S("Exec usp_Controller @Option = 'T', @ControllerID = :ControllerID"),
             S(", @SetTemp = :SetTemp")},
            {{S("ControllerID"), 1}, {S("SetTemp"), -20.5}}, true,
            S("select ControllerID, SerialNo, Command, SetTemp, PowerState, RequestTime, DoneTime "
              "from ControllerCommand"),
            {}, {S("1|SN0001|T|-20.5||2024-05-10 12:00:00|")});
        // HighTemp and LowTemp are written as the texts '-5.0' and '-30.0' and read back by the
        // check as -5 and -30.
        row("detail names and limits",
            {S("Update ControllerInfo"), S("Set ControllerName = '새이름'"),
             S(", TempName = '온도'"), S(", SetTempName = '설정'"), S(", In1 = 'i1'"),
             S(", In2 = ''"), S(", In3 = ''"), S(", In4 = ''"), S(", In5 = ''"), S(", Out1 = 'o1'"),
             S(", Out2 = ''"), S(", Out3 = ''"), S(", Out4 = ''"), S(", Out5 = ''"),
             S(", HighTemp = '-5.0'"), S(", LowTemp = '-30.0'"), S("Where ControllerID = 1")},
            none, true,
            S("select ControllerName, TempName, In1, Out1, HighTemp, LowTemp from ControllerInfo "
              "where ControllerID = 1"),
            {}, {S("새이름|온도|i1|o1|-5|-30")});
        // ISNULL turns a missing power state into 0; controller 2 gives 0.
        row("power state",
            {S("Select ISNULL(PowerState,0) as PowerState from TempState"),
             S("WHERE ControllerID = 2")},
            none, false, {}, {}, {S("0")});
        // Controller 1 comes back as powered on (1) and not defrosting (0).
        row("power and defrost state",
            {S("Select ISNULL(PowerState,0) as PowerState,"),
             S("ISNULL(DefrostState,0) as DefrostState from TempState"),
             S("WHERE ControllerID = 1")},
            none, false, {}, {}, {S("1|0")});
        // The bound false values read back as 0, and a P command leaves SetTemp empty.
        row("power command",
            {S("Exec usp_Controller @Option = 'P', @ControllerID = :ControllerID"),
             S(", @PowerState = :PowerState, @Defrost = :Defrost")},
            {{S("ControllerID"), 1}, {S("PowerState"), false}, {S("Defrost"), false}}, true,
            S("select Command, PowerState, Defrost, SetTemp from ControllerCommand"), {},
            {S("P|0|0|")});
        // The Defrost and PowerState lines come in the other order than in the power command; the
        // values are bound by name. The check shows controller 2's serial with its two trailing
        // spaces as stored, and both true bindings as 1.
        row("defrost command",
            {S("Exec usp_Controller @Option = 'P', @ControllerID = :ControllerID"),
             S(", @Defrost = :Defrost"), S(", @PowerState = :PowerState")},
            {{S("ControllerID"), 2}, {S("PowerState"), true}, {S("Defrost"), true}}, true,
            S("select ControllerID, SerialNo, Command, PowerState, Defrost from ControllerCommand"),
            {}, {S("2|SN0002  |P|1|1")});
        // After the update, controller 1 is the only controller with Alarm = 0.
        row("controller alarm notification",
            {S("update ControllerInfo Set Alarm = 0"), S("where ControllerID = 1")}, none, true,
            S("select ControllerID from ControllerInfo where Alarm = 0"), {}, {S("1")});

        // Standby and removal
        row("removal", {S("Update ControllerInfo Set MasterID = -1"), S("Where ControllerID = 1")},
            none, true, S("select count(*) from ControllerInfo where MasterID = 1"), {}, {S("12")});
        // GETDATE reads back as 2024-05-10 12:00:00. The check has no filter and expects one row,
        // so this insert is the table's only push row.
        row("removal push row",
            {S("Insert Into PushData(Token, Title, Msg, InsertTime)"), S("Values('tok-new'"),
             S(",'[ADMIN1] : 냉동창고1','단말기가 삭제되었습니다.', GETDATE())")},
            none, true, S("select Token, Title, Msg, InsertTime from PushData"), {},
            {S("tok-new|[ADMIN1] : 냉동창고1|단말기가 삭제되었습니다.|2024-05-10 12:00:00")});
        // The ControllerID given as the text '1' is stored as an integer, which the check's typeof
        // shows. "No > 5" skips the five alarms the seed holds.
        row("removal alarm row",
            {S("Insert Into Alarm(ControllerID, ErrCode, StartTime, CheckTime)"), S("Values('1'"),
             S(",'[ADMIN1] : 냉동창고1 단말기가 삭제되었습니다.'") + S(", GETDATE(),GETDATE())")},
            none, true,
            S("select ControllerID, typeof(ControllerID), ErrCode, StartTime, EndTime from Alarm "
              "where No > 5"),
            {},
            {S("1|integer|[ADMIN1] : 냉동창고1 단말기가 삭제되었습니다.|2024-05-10 12:00:00|")});
        // The check finds controllers 1 and 2, so controller 2 is already in standby in the seed.
        row("standby", {S("Update ControllerInfo Set AlarmX = 1"), S("Where ControllerID = 1")},
            none, true, S("select ControllerID from ControllerInfo where AlarmX = 1"), {},
            {S("1"), S("2")});
        // Once controller 2 is cleared, no controller is left with AlarmX = 1 in this row's fresh
        // database.
        row("standby release",
            {S("Update ControllerInfo Set AlarmX = 0"), S("Where ControllerID = 2")}, none, true,
            S("select ControllerID from ControllerInfo where AlarmX = 1"), {}, {});

        // History
        const QString outputNames[] = {
            S("( CASE WHEN ISNULL(C.Out1,'') = '' THEN M.K1Name ELSE C.Out1 END ) as K1,"),
            S("( CASE WHEN ISNULL(C.Out2,'') = '' THEN M.K2Name ELSE C.Out2 END ) as K2,"),
            S("( CASE WHEN ISNULL(C.Out3,'') = '' THEN M.K3Name ELSE C.Out3 END ) as K3,"),
            S("( CASE WHEN ISNULL(C.Out4,'') = '' THEN M.K4Name ELSE C.Out4 END ) as K4,")};
        // outputNames is shared by the output-name, point and export statements. Each CASE takes
        // the controller's own Out name when it is set and not empty, and otherwise the model's K
        // name.
        QStringList marks = {S("select top(1) M.OutCount,")};
        for (const QString &line : outputNames)
            marks << line;
        marks << S("( CASE WHEN ISNULL(C.Out5,'') = '' THEN M.K5Name ELSE C.Out5 END ) as K5  "
                   "from ControllerInfo as C")
              << S("Left Outer Join Model as M") << S("On C.ModelCODE = M.Code")
              << S("Where C.ControllerID = 1");
        // Controller 1 has three outputs, and the fourth and fifth names come back empty.
        row("output names", marks, none, false, {}, {}, {S("3|압축기|My제상|팬||")});
        // Controller 2's SerialNo keeps its trailing blanks, and the comparison includes them.
        row("history serial", {S("select * from ControllerInfo"), S("Where ControllerID = 2")},
            none, false, {}, S("SerialNo"), {S("SN0002  ")});
        // Both bounds are inclusive: the samples at exactly 03:00 and 05:00 are returned along
        // with 04:00.
        row("history",
            {S("select * from TempCheck"), S("Where SerialNo = 'SN0001'"),
             S("And CheckDate >= '2024-05-10 03:00:00'"),
             S("And CheckDate <= '2024-05-10 05:00:00'"), S("Order by CheckDate ")},
            none, false, {}, S("CheckDate,TEMP,DOut1,DOut2"),
            {S("2024-05-10 03:00:00|-17.5|1|0"), S("2024-05-10 04:00:00|-17|0|0"),
             S("2024-05-10 05:00:00|-16.5|1|0")});
        // When the window has no samples, this takes up to 50 samples up to the given time; the
        // seed has two on the day before, at 22:00 and 23:00.
        row("history fallback",
            {S("select Top(50) * from TempCheck"), S("Where SerialNo = 'SN0001'"),
             S("And CheckDate <= '2024-05-09 23:30:00'"), S("Order by CheckDate ")},
            none, false, {}, S("CheckDate"), {S("2024-05-09 22:00:00"), S("2024-05-09 23:00:00")});
        // Over 00:00 to 02:00 the warmest sample is -18 and the coldest -19.
        row("minimum and maximum",
            {S("select Max(Temp) as Mx, Min(Temp) as Mn from TempCheck"),
             S("Where SerialNo = 'SN0001'"), S("And CheckDate >= '2024-05-10 00:00:00'"),
             S("And CheckDate <= '2024-05-10 02:00:00'")},
            none, false, {}, {}, {S("-18|-19")});
        // The aggregates still give one row when no sample falls in the window, with both fields
        // empty, hence "|".
        row("minimum and maximum of a window without samples",
            {S("select Max(Temp) as Mx, Min(Temp) as Mn from TempCheck"),
             S("Where SerialNo = 'SN0001'"), S("And CheckDate >= '2024-05-11 00:00:00'"),
             S("And CheckDate <= '2024-05-11 02:00:00'")},
            none, false, {}, {}, {S("|")});
        // Joins each sample through its serial to the controller and on to the model. The filter's
        // ".000" milliseconds still matches the sample stored at 02:00:00.
        QStringList point = {S("select top(1) T.DOut1, T.DOut2, T.DOut3, T.DOut4, T.DOut5, "
                               "M.OutCount, T.DefrostMode, T.DefrostState,")};
        for (const QString &line : outputNames)
            point << line;
        point << S("( CASE WHEN ISNULL(C.Out5,'') = '' THEN M.K5Name ELSE C.Out5 END ) as K5  "
                   "from TempCheck as T")
              << S("Left Outer Join ControllerInfo as C") << S("On T.SerialNo = C.SerialNo")
              << S("Left Outer Join Model as M") << S("On C.ModelCODE = M.Code")
              << S("Where CheckDate = '2024-05-10 02:00:00.000'");
        // Only the first three outputs and their names are compared, because the model has an
        // OutCount of 3.
        row("point details", point, none, false, {},
            S("DOut1,DOut2,DOut3,OutCount,DefrostMode,DefrostState,K1,K2,K3"),
            {S("0|1|1|3|1|1|압축기|My제상|팬")});
        // The upper bound of 23:59:59 takes in the rest of the day. Err is compared as the text
        // 000.
        row("history table",
            {S("select t.* from TempCheck as T"), S("left join ControllerInfo as c "),
             S("on c.SerialNo = t.SerialNo    "), S("where ControllerID = 1"),
             S("and CheckDate >= '2024-05-10 04:00:00'"),
             S("and CheckDate <= '2024-05-10 23:59:59'"), S("Order by CheckDate")},
            none, false, {}, S("CheckDate,Temp,SetTemp,Err"),
            {S("2024-05-10 04:00:00|-17|-20|000"), S("2024-05-10 05:00:00|-16.5|-20|000")});
        // between includes its bounds: LOW starts at 03:00:00, exactly :End, and is still
        // returned.
        row("history table alarms",
            {S("SELECT * FROM ALARM "), S("Where ControllerID = 1"),
             S("and StartTime between :Start and :End ")},
            {{S("Start"), S("2024-05-10 00:00:00")}, {S("End"), S("2024-05-10 03:00:00")}}, false,
            {}, S("ErrCode"), {S("HIGH"), S("LOW")});
        // Format gives CheckDate as plain "yyyy-MM-dd HH:mm:ss" text, so the expected rows carry
        // no milliseconds.
        QStringList exportLines = {
            S("select Format(CheckDate,'yyyy-MM-dd HH:mm:ss') as CheckDate, Temp,"),
            S("T.DOut1, T.DOut2, T.DOut3, T.DOut4, T.DOut5, M.OutCount, "
              "T.DefrostMode, T.DefrostState,")};
        for (const QString &line : outputNames)
            exportLines << line;
        exportLines << S("( CASE WHEN ISNULL(C.Out5,'') = '' THEN M.K5Name ELSE C.Out5 END ) as "
                         "K5  from TempCheck as T")
                    << S("Left Outer Join ControllerInfo as C") << S("On T.SerialNo = C.SerialNo")
                    << S("Left Outer Join Model as M") << S("On C.ModelCODE = M.Code")
                    << S("Where T.SerialNo = 'SN0001'")
                    << S("And CheckDate >= '2024-05-10 04:00:00'")
                    << S("And CheckDate <= '2024-05-10 05:00:00'");
        // Only the time, the temperature, the first output and the first two names are compared
        // for each exported sample.
        row("export history", exportLines, none, false, {}, S("CheckDate,Temp,DOut1,K1,K2"),
            {S("2024-05-10 04:00:00|-17|0|압축기|My제상"),
             S("2024-05-10 05:00:00|-16.5|1|압축기|My제상")});

        // Alarm list
        row("alarm list",
            {S("Select * from Alarm as A"), S("Inner Join ControllerInfo as C"),
             S("On A.ControllerID = C.ControllerID"), S("Where C.MasterID = 1"),
             S("Order by A.StartTime desc")},
            none, false, {}, S("No,ErrCode,EndTime"),
            {S("2|LOW|"), S("1|HIGH|2024-05-10 02:00:00"), S("5|ERR|")});
        // Hiding an alarm negates its ControllerID. The check also finds No 3, so that alarm is
        // already hidden in the seed.
        row("hide one alarm",
            {S("Update Alarm Set ControllerID = ControllerID * -1"), S("Where No = 1")}, none, true,
            S("select No, ControllerID from Alarm where ControllerID < 0 order by No"), {},
            {S("1|-1"), S("3|-1")});
        // The update only negates ended alarms of master 1's controllers. No 1 has an EndTime and
        // becomes -1, while Nos 2 and 5 have none and stay. No 3 is already negative and so
        // matches no controller. No 4 belongs to controller 15 and is left as it is.
        row("hide all ended alarms",
            {S("Update Alarm Set Alarm.ControllerID = Alarm.ControllerID * -1"),
             S("From ControllerInfo as C"), S("Where C.MasterID = 1"),
             S("And Alarm.ControllerID = C.ControllerID"), S("And ISNULL(EndTime, '') <> ''")},
            none, true, S("select No, ControllerID from Alarm order by No"), {},
            {S("1|-1"), S("2|1"), S("3|-1"), S("4|15"), S("5|2")});

        // Registration
        row("controller registration",
            {S("Exec usp_Controller @Option = 'F', @MasterID = :MasterID, @Serial= :Serial")},
            {{S("MasterID"), 1}, {S("Serial"), S("A1B2C3D4E5F6")}}, true,
            S("select SerialNo, Serial, MasterID, ModelCODE, WritingDateTime from ControllerInfo "
              "where ControllerID > 15"),
            {}, {S("A1B2C3D4E5F6|A1B2C3D4E5F6|1|RZ410|2024-05-10 12:00:00")});
    }

    // The same body serves every row: it builds the statement, runs it, and compares the rows that
    // seed::rowsAfter returns.
    void statementGivesItsRows()
    {
        QFETCH(QStringList, lines);
        QFETCH(Params, params);
        QFETCH(bool, execute);
        QFETCH(QString, check);
        QFETCH(QString, columns);
        QFETCH(QStringList, expected);

        // The statement starts with no bindings; each row's pairs are then appended in their
        // listed order.
        data::Statement statement{lines, {}};
        for (const auto &[name, value] : params)
            statement.params.emplace_back(name, value);
        // Write rows execute and read rows open. An empty check compares the statement's own rows,
        // and an empty columns value compares all fields.
        QCOMPARE(seed::rowsAfter(*m_connection, statement,
                                 execute ? seed::Run::Execute : seed::Run::Open, check, columns),
                 expected);
    }
};

// Runs the test without a GUI application object; these rows only touch the database.
QTEST_GUILESS_MAIN(StatementsTest)
#include "tst_statements.moc"
