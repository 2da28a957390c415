// The texts the SQL Server back end makes: a statement with its parameter values written in, and
// the texts and the kind of a failure.
#include "data/SqlServerBackend.h"

#include <QSqlError>
#include <QtTest>

// Data-driven checks of two static functions of SqlServerBackend, with no server involved:
// statementText, which writes parameter values into a statement, and failure, which turns a
// QSqlError, its SQL state and native number into a DatabaseError.
class SqlServerTextTest : public QObject {
    Q_OBJECT

private slots:
    void statementText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantList>("values"); // for the parameters A and B
        QTest::addColumn<QString>("sent");
        // A default-constructed QVariant is null; the rows expect it written as NULL.
        const QVariant null;
        QTest::newRow("typed values") << "Exec p @A = :A, @B = :B" << QVariantList{qint64(-7), 2.5}
                                      << "Exec p @A = -7, @B = 2.5";
        QTest::newRow("texts as N literals, quotes doubled")
            << "Exec p @A = :A, @B = :B" << QVariantList{"냉동 '1'", ""}
            << "Exec p @A = N'냉동 ''1''', @B = N''";
        QTest::newRow("NULL and Booleans")
            << "Exec p @A = :A, @B = :B" << QVariantList{null, true} << "Exec p @A = NULL, @B = 1";
        // Parameter names match whatever their letter case, so ":a" and ":A" both take A's value;
        // false is written as 0.
        QTest::newRow("every occurrence, any letter case")
            << "Select :a, :A, :B" << QVariantList{1, false} << "Select 1, 1, 0";
        // Only the bare :B is replaced; the single-quoted text, the double-quoted name and
        // everything after "--" on that line stay as typed.
        QTest::newRow("quoted texts, names and comments are left alone")
            << "Select ':A', \"x:A\", :B -- :A\nfrom t where d > '10:30'" << QVariantList{1, 2}
            << "Select ':A', \"x:A\", 2 -- :A\nfrom t where d > '10:30'";
        QTest::newRow("a quote doubled inside a text")
            << "Select 'it''s :A', :A" << QVariantList{3, null} << "Select 'it''s :A', 3";
        // C has no entry in the parameters, so it is written as NULL.
        QTest::newRow("no value set")
            << "Select :C, :A" << QVariantList{5, null} << "Select NULL, 5";
        // The float is written with 17 significant digits, enough to read back as the same double.
        QTest::newRow("a float keeps its digits")
            << "Select :A" << QVariantList{0.1, null} << "Select 0.10000000000000001";
        QTest::newRow("not a number is NULL")
            << "Select :A" << QVariantList{qQNaN(), null} << "Select NULL";
        // The milliseconds are kept, and the date-time goes as an N text literal.
        QTest::newRow("a date-time")
            << "Select :A" << QVariantList{QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 6)), null}
            << "Select N'2026-01-02 03:04:05.006'";
    }
    void statementText()
    {
        QFETCH(QString, text);
        QFETCH(QVariantList, values);
        QFETCH(QString, sent);
        // Only A and B are ever set, so each row's values list holds exactly two entries, one per
        // parameter.
        const data::Parameters params = {{QStringLiteral("A"), values.at(0)},
                                         {QStringLiteral("B"), values.at(1)}};
        QCOMPARE(data::SqlServerBackend::statementText(text, params), sent);
    }

    // The texts of a failure: the driver's for the log memo, the operator's in Korean (the
    // server's error numbers reaching the driver are checked on the wire).
    void failureTexts_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("sqlState");
        QTest::addColumn<int>("native");
        // Whether the link to the server was lost when the failure happened.
        QTest::addColumn<bool>("lost");
        QTest::addColumn<data::FailureKind>("kind");
        QTest::addColumn<QString>("shown");
        using data::FailureKind;
        QTest::newRow("server message") << "[FreeTDS][SQL Server]Invalid column name 'X'."
                                        << "42S22" << 207 << false << FailureKind::Other
                                        << data::failureText(FailureKind::Other);
        // The state HYT00 makes a Busy failure whose text quotes the time-out given to failure,
        // here 30 seconds.
        QTest::newRow("time-out")
            << "[FreeTDS][SQL Server]Timeout expired"
            << "HYT00" << 0 << false << FailureKind::Busy
            << "데이터베이스 서버가 30초 안에 응답하지 않아 작업을 취소했습니다.";
        // With no SQL state, the driver's "Timeout expired" alone marks the time-out.
        QTest::newRow("time-out known by its text alone")
            << "[FreeTDS][SQL Server]Timeout expired" << QString() << 0 << false
            << FailureKind::Busy
            << "데이터베이스 서버가 30초 안에 응답하지 않아 작업을 취소했습니다.";
        // A lost link makes the failure Unreachable.
        QTest::newRow("lost link")
            << "[FreeTDS][SQL Server]Write to the server failed"
            << "08S01" << 0 << true << FailureKind::Unreachable
            << "데이터베이스 서버와의 연결이 끊어졌습니다. 다음 작업에서 다시 연결합니다.";
        // The driver's words go to the log memo only, whatever state it gives them.
        QTest::newRow("driver's unknown error")
            << "[FreeTDS][SQL Server]Unknown error"
            << "HY000" << 0 << false << FailureKind::Other << data::failureText(FailureKind::Other);
        // For native number 50007 the operator sees the server's words without the driver's
        // bracketed prefix.
        QTest::newRow("refusal a procedure wrote for the operator")
            << "[FreeTDS][SQL Server]이미 다른 계정에 등록된 온도컨트롤러입니다 : SN0001"
            << "42000" << 50007 << false << FailureKind::Other
            << "이미 다른 계정에 등록된 온도컨트롤러입니다 : SN0001";
    }
    void failureTexts()
    {
        QFETCH(QString, driver);
        QFETCH(QString, sqlState);
        QFETCH(int, native);
        QFETCH(bool, lost);
        QFETCH(data::FailureKind, kind);
        QFETCH(QString, shown);
        // The server's words go in as the QSqlError's database text; message() must equal them
        // exactly, so the "QODBC:" driver text is not expected in it.
        const QSqlError error(QStringLiteral("QODBC: Unable to execute statement"), driver,
                              QSqlError::StatementError);
        // The last argument is the statement time-out in seconds, the number the time-out rows
        // quote in Korean.
        const data::DatabaseError failure =
            data::SqlServerBackend::failure(error, {sqlState, native}, lost, 30);
        QCOMPARE(failure.kind(), kind);
        QCOMPARE(failure.operatorText(), shown);
        QCOMPARE(failure.message(), driver);
    }
};

QTEST_GUILESS_MAIN(SqlServerTextTest)
#include "tst_sqlserver_text.moc"
