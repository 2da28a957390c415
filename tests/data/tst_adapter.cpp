// The T-SQL adapter: each construct of the console's statements and the SQLite text it becomes.
#include "data/TsqlAdapter.h"

#include <QtTest>

using data::TsqlAdapter;

// Data-driven checks of TsqlAdapter. render turns each T-SQL text into SQLite text, and adapt is
// checked for how it splits a text into statements and procedure calls.
class TsqlAdapterTest : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a console statement with the exact text render must return. QCOMPARE compares
    // whole strings, so the blanks, tabs, line breaks and letter case of the expected text all
    // count.
    void rewrites_data()
    {
        QTest::addColumn<QString>("tsql");
        QTest::addColumn<QString>("sqlite");

        // TOP n is removed from the select list and LIMIT n is appended at the very end, after
        // GROUP BY and ORDER BY. The trailing blank of the input is not kept before LIMIT.
        QTest::newRow("top n") << "select top 1 push_token, reg_date from tb_user_info as TUI\n"
                                  "Group by push_token, reg_date \nORDER BY reg_date desc "
                               << "select push_token, reg_date from tb_user_info as TUI\n"
                                  "Group by push_token, reg_date \nORDER BY reg_date desc LIMIT 1";
        QTest::newRow("top(n)") << "select Top(50) * from TempCheck\nOrder by CheckDate "
                                << "select * from TempCheck\nOrder by CheckDate LIMIT 50";
        // Top(3) is glued to the star with no blank between them. LIMIT still lands after the last
        // WHERE condition, on that condition's line.
        QTest::newRow("top(n) glued")
            << "select top(3) * from ModelDetail\nWhere ModelID = 410\nAnd K1 = 0"
            << "select * from ModelDetail\nWhere ModelID = 410\nAnd K1 = 0 LIMIT 3";
        // The statement's leading blank is dropped, and so is the tab right after TOP 1. The tabs
        // and blanks further on are kept.
        QTest::newRow("top with tabs")
            << " SELECT top 1\tCI.Serial\t\t\n   FROM\tControllerInfo as CI"
            << "SELECT CI.Serial\t\t\n   FROM\tControllerInfo as CI LIMIT 1";
        // Inside a parenthesised subquery, LIMIT goes before that subquery's closing parenthesis,
        // not at the end of the outer statement.
        QTest::newRow("top in subquery")
            << "select * from (select top 2 Name from Model order by Name) as X"
            << "select * from (select Name from Model order by Name LIMIT 2) as X";
        QTest::newRow("isnull") << "Select ISNULL(PowerState,0) as PowerState from TempState"
                                << "Select IFNULL(PowerState,0) as PowerState from TempState";
        // A number subtracted from GETDATE() becomes tsql_adddays with the count negated:
        // GETDATE() - 30 gives tsql_adddays(GETDATE(), -30). A bare GETDATE() stays as written, as
        // the next row shows.
        QTest::newRow("getdate - n") << "and TUI.reg_date >= GETDATE() - 30"
                                     << "and TUI.reg_date >= tsql_adddays(GETDATE(), -30)";
        QTest::newRow("getdate alone") << "Values('t', GETDATE(),GETDATE())"
                                       << "Values('t', GETDATE(),GETDATE())";
        // FORMAT is renamed to tsql_format and its pattern text passes unchanged.
        QTest::newRow("format")
            << "select Format(CheckDate,'yyyy-MM-dd HH:mm:ss') as CheckDate, Temp"
            << "select tsql_format(CheckDate,'yyyy-MM-dd HH:mm:ss') as CheckDate, Temp";
        // In UPDATE ... SET ... FROM, only the qualifier of the assigned column is stripped:
        // Alarm.ControllerID on the left becomes ControllerID. The qualified names on the right
        // side and in WHERE stay, and ISNULL in the same statement is still rewritten.
        QTest::newRow("update qualified set ... from")
            << "Update Alarm Set Alarm.ControllerID = Alarm.ControllerID * -1\n"
               "From ControllerInfo as C\nWhere C.MasterID = 7\n"
               "And Alarm.ControllerID = C.ControllerID\nAnd ISNULL(EndTime, '') <> ''"
            << "Update Alarm Set ControllerID = Alarm.ControllerID * -1\n"
               "From ControllerInfo as C\nWhere C.MasterID = 7\n"
               "And Alarm.ControllerID = C.ControllerID\nAnd IFNULL(EndTime, '') <> ''";
        // A date-time literal compared with a date column gains a ".000" fraction. A literal that
        // already has three decimals, as in the next row, is left alone.
        QTest::newRow("date-time literal")
            << "And CheckDate >= '2024-05-01 00:00:00'\nAnd CheckDate <= '2024-05-01 23:59:59'"
            << "And CheckDate >= '2024-05-01 00:00:00.000'\nAnd CheckDate <= '2024-05-01 "
               "23:59:59.000'";
        QTest::newRow("date-time literal with ms") << "Where CheckDate = '2024-05-01 10:11:12.345'"
                                                   << "Where CheckDate = '2024-05-01 10:11:12.345'";
        // Named parameters compared with a date column are wrapped in tsql_datetime, and both
        // operands of BETWEEN are wrapped. A literal on the left of a comparison with a date
        // column still gets ".000".
        QTest::newRow("date column between parameters, reversed comparison")
            << "and StartTime between :Start and :End and '2024-05-01 00:00:00' <= T.EndTime"
            << "and StartTime between tsql_datetime(:Start) and tsql_datetime(:End) and "
               "'2024-05-01 00:00:00.000' <= T.EndTime";
        // In an INSERT, only the value at the position of the date column is normalised; here that
        // is WritingDateTime, the third. The first two values look like date-times but go to text
        // columns, so they stay, and the single decimal of the second is kept.
        QTest::newRow("insert: only the date column's value")
            << "Insert Into MasterUser(LoginID, Password, WritingDateTime) "
               "Values('2024-05-01 10:00:00', '2024-05-01 10:00:00.5', '2024-05-01 10:00:00')"
            << "Insert Into MasterUser(LoginID, Password, WritingDateTime) "
               "Values('2024-05-01 10:00:00', '2024-05-01 10:00:00.5', '2024-05-01 10:00:00.000')";
        // Date-shaped literals assigned to or compared with text columns are untouched. :Name is
        // wrapped only where it is compared with ModifiedDateTime, not where it is assigned to
        // Name.
        QTest::newRow("date-shaped texts of other columns untouched")
            << "Update MasterUser Set Password = '2024-05-01 10:00:00', Name = :Name\n"
               "Where UPPER(LoginID) = '2024-05-01 10:00:00' and ModifiedDateTime < :Name"
            << "Update MasterUser Set Password = '2024-05-01 10:00:00', Name = :Name\n"
               "Where UPPER(LoginID) = '2024-05-01 10:00:00' and ModifiedDateTime < "
               "tsql_datetime(:Name)";
        // Literals inside an EXEC are never treated as date-times. Only the keyword changes, to
        // upper case EXEC.
        QTest::newRow("exec literal untouched")
            << "Exec usp_User @Option = 'E', @LoginID = 'a', @Password = '2024-05-01 10:00:00'"
            << "EXEC usp_User @Option = 'E', @LoginID = 'a', @Password = '2024-05-01 10:00:00'";
        // Keywords inside string literals and after a line comment are not rewritten.
        QTest::newRow("other texts untouched")
            << "select 'ISNULL(x) top 1 GETDATE() - 3' as T -- TOP 5"
            << "select 'ISNULL(x) top 1 GETDATE() - 3' as T -- TOP 5";
        // A batch with no separators is split where each new UPDATE or INSERT begins. The pieces
        // are joined with ";\n" and the last piece gets no semicolon. The blank after the INSERT's
        // closing parenthesis is dropped before its semicolon.
        QTest::newRow("staff batch")
            << "Update MasterUser Set ModifiedDateTime = GETDATE()\n, LoginID = 'a'\n"
               ", Password = 'p'\n, Name = 'n'\nWhere UserID = 5\n"
               "Insert Into MasterUser(MasterID, LoginID, Password,\n"
               "Name, Position, IsUsable, WritingDateTime)\nValues(1,\n'b',\n'q',\n'm',\n"
               "'직원',0,GETDATE() ) \n"
               "Update MasterUser Set ModifiedDateTime = GETDATE()\n, LoginID = 'c'\n"
               ", Password = 'r'\n, Name = 'o'\nWhere UserID = 6"
            << "Update MasterUser Set ModifiedDateTime = GETDATE()\n, LoginID = 'a'\n"
               ", Password = 'p'\n, Name = 'n'\nWhere UserID = 5;\n"
               "Insert Into MasterUser(MasterID, LoginID, Password,\n"
               "Name, Position, IsUsable, WritingDateTime)\nValues(1,\n'b',\n'q',\n'm',\n"
               "'직원',0,GETDATE() );\n"
               "Update MasterUser Set ModifiedDateTime = GETDATE()\n, LoginID = 'c'\n"
               ", Password = 'r'\n, Name = 'o'\nWhere UserID = 6";
        // An INSERT followed by SELECT ... UNION ALL SELECT is one statement, so it is not split
        // at either SELECT.
        QTest::newRow("insert select stays one")
            << "insert into X(a) select a from Y union all select b from Z"
            << "insert into X(a) select a from Y union all select b from Z";
        // Explicit semicolons split too. The empty statement after the final semicolon leaves
        // nothing, and the blank after the first separator is replaced by the newline of the join.
        QTest::newRow("semicolons") << "select 1; select 2;"
                                    << "select 1;\nselect 2";
        // An EXEC is rebuilt from its parsed arguments as "EXEC name @arg = value, ...". In the
        // rows that follow, the blanks, line breaks and leading commas between arguments collapse
        // to ", ".
        QTest::newRow("exec login") << "Exec usp_User @Option = 'O', @LoginID = :LoginID"
                                    << "EXEC usp_User @Option = 'O', @LoginID = :LoginID";
        QTest::newRow("exec sign-up, two lines")
            << "Exec usp_User @Option = 'E', @LoginID = :LoginID, @Password = :Password \n"
               ", @Name = :Name, @Position = :Position "
            << "EXEC usp_User @Option = 'E', @LoginID = :LoginID, @Password = :Password, "
               "@Name = :Name, @Position = :Position";
        QTest::newRow("exec page")
            << "Exec usp_Temp @Option = 'A', @MasterID = :MasterID, @Page = :Page, "
               "@PAGE_SIZE = :PAGE_SIZE "
            << "EXEC usp_Temp @Option = 'A', @MasterID = :MasterID, @Page = :Page, "
               "@PAGE_SIZE = :PAGE_SIZE";
        QTest::newRow("exec defrost, three lines")
            << "Exec usp_Controller @Option = 'P', @ControllerID = :ControllerID\n"
               ", @Defrost = :Defrost\n, @PowerState = :PowerState"
            << "EXEC usp_Controller @Option = 'P', @ControllerID = :ControllerID, "
               "@Defrost = :Defrost, @PowerState = :PowerState";
        // The rebuilt text puts back the missing blank before "=".
        QTest::newRow("exec no blank before =")
            << "Exec usp_Controller @Option = 'F', @MasterID = :MasterID, @Serial= :Serial"
            << "EXEC usp_Controller @Option = 'F', @MasterID = :MasterID, @Serial = :Serial";
        // EXECUTE becomes EXEC and the dbo. prefix is dropped. The positional argument keeps its
        // place, and the negative, decimal and NULL literals are copied as they are.
        QTest::newRow("exec literals, schema, positional")
            << "EXECUTE dbo.usp_Temp 'A', @MasterID = -3, @Page = 1.5, @X = NULL"
            << "EXEC usp_Temp 'A', @MasterID = -3, @Page = 1.5, @X = NULL";
        // The N prefix of Unicode texts is dropped, and a doubled quote inside a text stays
        // doubled.
        QTest::newRow("exec with Unicode texts")
            << "Exec usp_Audit @Action = N'SETPOINT', @Target = N'냉동''고', @ControllerID = NULL"
            << "EXEC usp_Audit @Action = 'SETPOINT', @Target = '냉동''고', @ControllerID = NULL";
        // An EXEC whose arguments cannot be parsed comes back exactly as given, including the
        // letter case of its keyword.
        QTest::newRow("not understood passes through") << "Exec (select 1)"
                                                       << "Exec (select 1)";
    }
    // Runs once per row of rewrites_data. render is called statically, so no adapter state carries
    // over from one row to the next.
    void rewrites()
    {
        QFETCH(QString, tsql);
        QFETCH(QString, sqlite);
        QCOMPARE(TsqlAdapter::render(tsql), sqlite);
    }

    // In the list that adapt returns, an EXEC statement carries a parsed ProcedureCall. A quoted
    // value ends up in literal without its quotes, a :name ends up in parameter without its colon,
    // and the @ is gone from each argument name.
    void execArgumentsKeepParameterAndLiteralApart()
    {
        const auto statements =
            TsqlAdapter::adapt(QStringLiteral("Exec usp_User @Option = 'O', @LoginID = :LoginID"));
        // One EXEC text gives exactly one statement.
        QCOMPARE(statements.size(), size_t(1));
        QVERIFY(statements[0].call.has_value());
        const data::ProcedureCall &call = *statements[0].call;
        QCOMPARE(call.procedure, QStringLiteral("usp_User"));
        QCOMPARE(call.arguments.size(), size_t(2));
        QCOMPARE(call.arguments[0].name, QStringLiteral("Option"));
        QCOMPARE(call.arguments[0].literal.toString(), QStringLiteral("O"));
        QCOMPARE(call.arguments[1].parameter, QStringLiteral("LoginID"));
    }

    // Blank lines and a lone line comment give an empty list, not a list holding one empty
    // statement.
    void emptyTextHasNoStatements()
    {
        QVERIFY(TsqlAdapter::adapt(QStringLiteral(" \n -- nothing\n")).empty());
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TsqlAdapterTest)
#include "tst_adapter.moc"
