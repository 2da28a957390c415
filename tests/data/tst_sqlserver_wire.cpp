// The SQL Server back end on the wire: the real Connection, Query and SqlServerBackend through
// QODBC and FreeTDS against a scripted TDS peer on 127.0.0.1 (tds_peer.py).
#include "LoopbackSqlServer.h"
#include "TdsPeer.h"
#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "data/Query.h"
#include "data/RowReader.h"
#include "data/SqlText.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <array>
#include <optional>

namespace {

using testing::count;
using testing::delay;
using testing::Drop;
using testing::error;
using testing::rows;
using testing::rule;
using testing::TdsPeer;

using testing::sqlServerEndpoint;

// The failure of f, or none when it did not fail.
template <typename F> std::optional<data::DatabaseError> errorOf(F &&f)
{
    try {
        f();
    } catch (const data::DatabaseError &e) {
        return e;
    }
    return std::nullopt;
}

// The message (the driver's or server's text) of the failure of f, or a null string.
template <typename F> QString failureOf(F &&f)
{
    const std::optional<data::DatabaseError> e = errorOf(std::forward<F>(f));
    return e ? e->message() : QString();
}

// The operator's text of the failure of f, or a null string.
template <typename F> QString operatorTextOf(F &&f)
{
    const std::optional<data::DatabaseError> e = errorOf(std::forward<F>(f));
    return e ? e->operatorText() : QString();
}

// How a failure case reaches the server: a statement the peer answers, a login with a wrong
// password, or a port where no server listens.
enum class Trouble { Statement, WrongPassword, NoServer };

// A result of two columns, ControllerID and Name, with the given rows.
QJsonObject probeRows(std::initializer_list<QJsonArray> values)
{
    return rows({{"ControllerID", "int"}, {"Name", "nvarchar"}}, values);
}

} // namespace

class SqlServerWireTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // Every column type the console reads, Korean text, and NULL read as "" / 0 / 0.0 / false.
    void rowsReadByTypeWithKoreanAndNulls()
    {
        TdsPeer peer(m_dir.path(),
                     {rule("from ControllerInfo",
                           {rows({{"ControllerID", "int"},
                                  {"Temp", "float"},
                                  {"ControllerName", "nvarchar"},
                                  {"CheckDate", "datetime"},
                                  {"Alarm", "bit"}},
                                 {QJsonArray{7, -18.5, "냉동창고 1호", "2026-12-01 08:30:15", true},
                                  QJsonArray{{}, {}, {}, {}, {}}})})});
        data::Connection connection(sqlServerEndpoint(peer.address()));
        data::Query query(connection, QStringLiteral("UniQueryTempCheck"));
        query.add(QStringLiteral("Select * from ControllerInfo"));
        query.open();
        QCOMPARE(query.fieldNames(),
                 QStringList({"ControllerID", "Temp", "ControllerName", "CheckDate", "Alarm"}));
        QCOMPARE(query.asInteger("ControllerID"), 7);
        QCOMPARE(query.asFloat("Temp"), -18.5);
        QCOMPARE(query.asText("ControllerName"), QStringLiteral("냉동창고 1호"));
        QCOMPARE(query.asText("CheckDate"), QStringLiteral("2026-12-01 08:30:15"));
        QCOMPARE(query.asDateTime("CheckDate"), QDateTime(QDate(2026, 12, 1), QTime(8, 30, 15)));
        QVERIFY(query.asBoolean("Alarm"));
        query.next();
        QVERIFY(!query.eof());
        QVERIFY(query.isNull("ControllerName"));
        for (const char *field : {"ControllerID", "Temp", "ControllerName", "CheckDate", "Alarm"})
            QCOMPARE(query.asText(field), QString());
        QCOMPARE(query.asInteger("ControllerID"), 0);
        QCOMPARE(query.asFloat("Temp"), 0.0);
        QVERIFY(!query.asBoolean("Alarm"));
        QVERIFY(!query.asDateTime("CheckDate").isValid());
        query.next();
        QVERIFY(query.eof());
        QCOMPARE(query.recordCount(), 2);
    }

    // Rows read a block at a time (the history's long reads) hold what the typed reads give,
    // NULLs and code texts included.
    void rowReaderReadsLikeTypedReads()
    {
        TdsPeer peer(
            m_dir.path(),
            {rule("from TempCheck", {rows({{"CheckDate", "datetime"},
                                           {"Temp", "float"},
                                           {"Err", "nvarchar"},
                                           {"DOut1", "bit"}},
                                          {QJsonArray{"2026-12-01 08:30:15", -18.5, "010", true},
                                           QJsonArray{{}, {}, {}, {}},
                                           QJsonArray{"2026-12-01 08:31:15", 2.25, "", false}})})});
        data::Connection connection(sqlServerEndpoint(peer.address()));
        data::Query query(connection, QStringLiteral("UniQueryGraph"));
        query.add(QStringLiteral("Select CheckDate, Temp, Err, DOut1 from TempCheck"));
        query.open();
        std::vector<std::array<double, 4>> expected;
        for (; !query.eof(); query.next())
            expected.push_back({query.asDayNumber("CheckDate"), query.asFloat("Temp"),
                                double(query.asInteger("Err")),
                                query.asBoolean("DOut1") ? 1.0 : 0.0});
        QCOMPARE(expected.size(), 3u);
        QCOMPARE(expected[0][2], 10.0);

        query.open();
        using data::ReadAs;
        data::RowReader reader(query, {{query.field("CheckDate"), ReadAs::DayNumber},
                                       {query.field("Temp"), ReadAs::Real},
                                       {query.field("Err"), ReadAs::Integer},
                                       {query.field("DOut1"), ReadAs::Boolean}});
        std::size_t row = 0;
        while (const double *values = reader.next()) {
            QVERIFY(row < expected.size());
            QCOMPARE((std::array<double, 4>{values[0], values[1], values[2], values[3]}),
                     expected[row]);
            ++row;
        }
        QCOMPARE(row, expected.size());
        QVERIFY(query.eof());
    }

    // What the console writes reaches the server as typed: Korean texts, a quote, NULL for a
    // parameter without a value, numbers with '.', and a time in quotes is no parameter.
    void valuesReachTheServerAsTyped()
    {
        TdsPeer peer(m_dir.path(), {});
        data::Connection connection(sqlServerEndpoint(peer.address()));
        data::Query query(connection, QStringLiteral("UniQueryDetailSave"));
        query.add(QStringLiteral("Exec usp_Controller @Option = 'T', @ControllerID = :ControllerID,"
                                 " @SetTemp = :SetTemp, @Name = :Name, @Note = :Note, @On = :On"));
        query.setInteger(QStringLiteral("ControllerID"), 12);
        query.setFloat(QStringLiteral("SetTemp"), -2.5);
        query.setText(QStringLiteral("Name"), QStringLiteral("쇼케이스 '2'"));
        query.setBoolean(QStringLiteral("On"), true);
        query.execute();
        query.close();
        query.clear();
        query.add(QStringLiteral("Update ControllerInfo Set ControllerName = ") +
                  data::sqlText(QStringLiteral("정육 냉장")) +
                  QStringLiteral(" Where WDT > '10:30' and ControllerID = :ID"));
        query.setInteger(QStringLiteral("ID"), 12);
        query.execute();
        const QString expected[] = {
            QStringLiteral("Exec usp_Controller @Option = 'T', @ControllerID = 12, @SetTemp = "
                           "-2.5, @Name = N'쇼케이스 ''2''', @Note = NULL, @On = 1"),
            QStringLiteral("Update ControllerInfo Set ControllerName = N'정육 냉장' Where WDT > "
                           "'10:30' and ControllerID = 12")};
        QCOMPARE(peer.statements(), QStringList(std::begin(expected), std::end(expected)));
    }

    // Rows are fetched as the caller moves: the rows sent before the link broke are read, and
    // the break shows when the reading reaches it.
    void rowsArriveAsTheCallerMoves()
    {
        TdsPeer peer(m_dir.path(),
                     {rule("TempCheck",
                           {rows({{"Temp", "float"}}, {QJsonArray{1.5}, QJsonArray{2.5}}), Drop})});
        data::Connection connection(sqlServerEndpoint(peer.address()));
        data::Query query(connection, QStringLiteral("UniQueryGraph"));
        query.add(QStringLiteral("Select Temp from TempCheck"));
        query.open();
        QCOMPARE(query.asFloat("Temp"), 1.5);
        query.next();
        QCOMPARE(query.asFloat("Temp"), 2.5);
        const QString message = operatorTextOf([&] {
            query.next();
            query.next();
        });
        QVERIFY2(message.contains(QStringLiteral("연결이 끊어졌습니다")), qPrintable(message));
        QVERIFY(query.eof());
    }

    // A batch fails with the first error of any of its statements and runs in a transaction,
    // rolled back then; a batch without an error is committed.
    void batchFailsOnTheErrorOfAnyStatement_data()
    {
        QTest::addColumn<QJsonArray>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("second fails")
            << QJsonArray{count(1), error("INSERT conflicted")} << "INSERT conflicted";
        QTest::newRow("first fails")
            << QJsonArray{error("UPDATE failed"), count(1)} << "UPDATE failed";
        QTest::newRow("all written") << QJsonArray{count(1), count(1)} << QString();
    }
    void batchFailsOnTheErrorOfAnyStatement()
    {
        QFETCH(QJsonArray, reply);
        QFETCH(QString, message);
        TdsPeer peer(m_dir.path(), {rule("Update MasterUser", reply)});
        data::Connection connection(sqlServerEndpoint(peer.address()));
        data::Query query(connection, QStringLiteral("UniQueryMember"));
        query.add(QStringLiteral("Update MasterUser Set Name = '홍길동' Where UserID = 3"));
        query.add(QStringLiteral("Insert Into PushData (Token, Title) Values ('t', '직원')"));
        const QString failure = failureOf([&] { query.execute(); });
        if (message.isEmpty())
            QCOMPARE(failure, QString());
        else
            QVERIFY2(failure.contains(message), qPrintable(failure));
        QStringList steps;
        for (const QJsonObject &tm : peer.events(QStringLiteral("tm")))
            steps << tm.value("request").toString();
        QCOMPARE(steps.mid(0, 2),
                 QStringList({"begin", message.isEmpty() ? "commit" : "rollback"}));
        QVERIFY(connection.connected());
    }

    // An error after the first result (a later statement of a procedure) fails the read once it
    // passes the rows; a single statement opens no transaction.
    void errorAfterTheRowsFailsTheRead()
    {
        TdsPeer peer(m_dir.path(), {rule("usp_User", {probeRows({QJsonArray{1, "관리자"}}),
                                                      error("usp_User: failed late")})});
        data::Connection connection(sqlServerEndpoint(peer.address()));
        data::Query query(connection, QStringLiteral("UniQueryLogin"));
        query.add(QStringLiteral("Exec usp_User @Option = 'O', @LoginID = :LoginID"));
        query.setText(QStringLiteral("LoginID"), QStringLiteral("ADMIN"));
        const QString message = failureOf([&] {
            query.execute();
            QCOMPARE(query.asText("Name"), QStringLiteral("관리자"));
            query.next();
        });
        QVERIFY2(message.contains(QStringLiteral("failed late")), qPrintable(message));
        QVERIFY(peer.events(QStringLiteral("tm")).isEmpty());
    }

    // The login time-out stays 1 s and statements have a time-out of their own: a 3 s statement
    // succeeds; one past the statement time-out fails with a Korean message, and the next
    // statement works.
    void statementTimeOut_data()
    {
        QTest::addColumn<int>("timeout");
        QTest::addColumn<bool>("fails");
        QTest::newRow("3 s within 30 s") << 30 << false;
        QTest::newRow("3 s past 2 s") << 2 << true;
    }
    void statementTimeOut()
    {
        QFETCH(int, timeout);
        QFETCH(bool, fails);
        TdsPeer peer(m_dir.path(),
                     {rule("Count(", {delay(3), rows({{"C", "int"}}, {QJsonArray{4}})}),
                      rule("VERSION", {probeRows({QJsonArray{1, "v1.0.1"}})})});
        data::Connection connection(sqlServerEndpoint(peer.address(), {}, timeout));
        data::Query query(connection, QStringLiteral("UniQueryAllSearch"));
        query.add(QStringLiteral("Select Count(T.No) as C FROM TempState as T"));
        QElapsedTimer elapsed;
        elapsed.start();
        const QString message = operatorTextOf([&] { query.open(); });
        if (fails) {
            QCOMPARE(message, QStringLiteral("데이터베이스 서버가 2초 안에 응답하지 않아 작업을 "
                                             "취소했습니다."));
            QVERIFY2(elapsed.elapsed() < 2900, qPrintable(QString::number(elapsed.elapsed())));
        } else {
            QCOMPARE(message, QString());
            QCOMPARE(query.asInteger("C"), 4);
        }
        query.close();
        query.clear();
        query.add(QStringLiteral("select VERSION from PC_VERSION"));
        query.open();
        QCOMPARE(query.asText("Name"), QStringLiteral("v1.0.1"));
    }

    // Every failure gets a kind and a Korean text for the operator; the server's or driver's own
    // text stays the message, for the log memo.
    void failureHasItsKindAndOperatorText_data()
    {
        using data::FailureKind;
        QTest::addColumn<Trouble>("trouble");
        QTest::addColumn<QJsonArray>("reply");
        QTest::addColumn<FailureKind>("kind");
        QTest::addColumn<QString>("shown"); // the first line of the operator's text
        const auto statement = [](const char *name, const QJsonArray &reply, FailureKind kind,
                                  const QString &shown) {
            QTest::newRow(name) << Trouble::Statement << reply << kind << shown;
        };
        statement("unique key (2627)", {error("Violation of PRIMARY KEY constraint", 2627)},
                  FailureKind::Refused, data::failureText(FailureKind::Refused));
        statement("deadlock victim (1205)", {error("was deadlocked on lock resources", 1205)},
                  FailureKind::Busy, data::failureText(FailureKind::Busy));
        statement("transaction log full (9002)", {error("The transaction log is full", 9002)},
                  FailureKind::Full, data::failureText(FailureKind::Full));
        statement("page checksum (824)", {error("logical consistency-based I/O error", 824)},
                  FailureKind::Damaged, data::failureText(FailureKind::Damaged));
        statement("invalid object name (208)", {error("Invalid object name 'X'.", 208)},
                  FailureKind::Other, data::failureText(FailureKind::Other));
        statement("a procedure's refusal for the operator (50007)",
                  {error("이미 다른 계정에 등록된 온도컨트롤러입니다 : SN0001", 50007)},
                  FailureKind::Other, "이미 다른 계정에 등록된 온도컨트롤러입니다 : SN0001");
        statement("lost link", {Drop}, FailureKind::Unreachable,
                  "데이터베이스 서버와의 연결이 끊어졌습니다. 다음 작업에서 다시 연결합니다.");
        statement("statement time-out", {delay(2)}, FailureKind::Busy,
                  "데이터베이스 서버가 1초 안에 응답하지 않아 작업을 취소했습니다.");
        QTest::newRow("refused login")
            << Trouble::WrongPassword << QJsonArray() << FailureKind::Unreachable
            << data::failureText(FailureKind::Unreachable);
        QTest::newRow("no server") << Trouble::NoServer << QJsonArray() << FailureKind::Unreachable
                                   << data::failureText(FailureKind::Unreachable);
    }
    void failureHasItsKindAndOperatorText()
    {
        QFETCH(Trouble, trouble);
        QFETCH(QJsonArray, reply);
        QFETCH(data::FailureKind, kind);
        QFETCH(QString, shown);
        TdsPeer peer(m_dir.path(), {rule("Select V", reply)});
        data::DatabaseEndpoint endpoint = sqlServerEndpoint(
            trouble == Trouble::NoServer ? testing::closedLoopbackPort() : peer.address(), {}, 1);
        if (trouble == Trouble::WrongPassword)
            endpoint.password = QStringLiteral("wrong");
        data::Connection connection(endpoint);
        data::Query query(connection, QStringLiteral("UniQueryProbe"));
        query.add(QStringLiteral("Select V from T"));
        const std::optional<data::DatabaseError> failure = errorOf([&] { query.open(); });
        QVERIFY(failure);
        QCOMPARE(failure->kind(), kind);
        QCOMPARE(failure->operatorText().section(u'\n', 0, 0), shown);
        QVERIFY(!failure->message().isEmpty());
        QVERIFY(failure->message() != failure->operatorText());
    }

    // A link that drops mid-session: the statement fails with a Korean message, the connection
    // still counts as connected, and the next statement logs in again and runs.
    void dropMidSessionReconnectsOnNextUse()
    {
        TdsPeer peer(m_dir.path(), {rule("usp_Temp", {Drop}, true),
                                    rule("usp_Temp", {probeRows({QJsonArray{5, "냉장"}})})});
        data::Connection connection(sqlServerEndpoint(peer.address()));
        data::Query query(connection, QStringLiteral("UniQueryTempCheck"));
        query.add(QStringLiteral("Exec usp_Temp @Option = 'A'"));
        connection.open();
        const QString message = operatorTextOf([&] { query.open(); });
        QVERIFY2(message.startsWith(QStringLiteral("데이터베이스 서버와의 연결이 끊어졌습니다.")),
                 qPrintable(message));
        QVERIFY(connection.connected()); // the dashboard's tick keeps trying
        query.open();
        QCOMPARE(query.asText("Name"), QStringLiteral("냉장"));
        QCOMPARE(peer.events(QStringLiteral("login")).size(), 2);
        QCOMPARE(connection.server(), peer.address());
        // Closing on purpose is not a lost link.
        connection.close();
        QVERIFY(!connection.connected());
    }

    // The fallback host on the first connect and on a reconnect; with no fallback host the
    // primary is tried again (never an empty host name).
    void fallbackHostOnConnectAndReconnect()
    {
        const QString closed = testing::closedLoopbackPort();
        TdsPeer fallback(m_dir.path(), {rule("select 1", {Drop}, true),
                                        rule("select 1", {probeRows({QJsonArray{1, "ok"}})})});
        data::Connection connection(sqlServerEndpoint(closed, fallback.address()));
        data::Query query(connection, QStringLiteral("UniQueryProbe"));
        query.add(QStringLiteral("select 1"));
        connection.open();
        QCOMPARE(connection.server(), fallback.address());
        QVERIFY(!failureOf([&] { query.open(); }).isNull());
        query.open(); // reconnects: the primary is still down
        QCOMPARE(query.asText("Name"), QStringLiteral("ok"));
        QCOMPARE(connection.server(), fallback.address());
        QCOMPARE(fallback.events(QStringLiteral("login")).size(), 2);

        data::Connection alone(sqlServerEndpoint(closed));
        QVERIFY(!failureOf([&] { alone.open(); }).isNull());
        QCOMPARE(alone.server(), closed);
        QVERIFY(!alone.connected());
    }

    // A reconnect starts with the primary host: once it answers again, the console is back on it.
    void reconnectPrefersThePrimaryAgain()
    {
        const QJsonArray primaryRules{rule("select 1", {probeRows({QJsonArray{1, "primary"}})})};
        TdsPeer primary(m_dir.path(), primaryRules);
        TdsPeer fallback(m_dir.path(), {rule("select 1", {Drop}, true)});
        const QString primaryAddress = primary.address();
        primary.stop();
        data::Connection connection(sqlServerEndpoint(primaryAddress, fallback.address()));
        data::Query query(connection, QStringLiteral("UniQueryProbe"));
        query.add(QStringLiteral("select 1"));
        connection.open();
        QCOMPARE(connection.server(), fallback.address());
        TdsPeer again(m_dir.path(), primaryRules, primary.port());
        QVERIFY(again.port() == primary.port());
        QVERIFY(!failureOf([&] { query.open(); }).isNull()); // the fallback drops
        query.open();
        QCOMPARE(query.asText("Name"), QStringLiteral("primary"));
        QCOMPARE(connection.server(), primaryAddress);
    }

    // The login carries the endpoint's login, database and TDS 7.4; a refused one is reported
    // with the server's message and leaves nothing connected.
    void loginCarriesTheSettings()
    {
        TdsPeer peer(m_dir.path(), {});
        data::DatabaseEndpoint e = sqlServerEndpoint(peer.address());
        data::Connection connection(e);
        connection.open();
        const QJsonObject login = peer.events(QStringLiteral("login")).value(0);
        QCOMPARE(login.value("user").toString(), QStringLiteral("TARVINE"));
        QCOMPARE(login.value("database").toString(), QStringLiteral("TARVINE"));
        QCOMPARE(login.value("tds_version").toString(), QStringLiteral("74000004"));
        connection.close();

        e.password = QStringLiteral("wrong");
        data::Connection refused(e);
        const QString message = failureOf([&] { refused.open(); });
        QVERIFY2(message.contains(QStringLiteral("Login failed")), qPrintable(message));
        QVERIFY(!refused.connected());
    }

    // What the console asks FreeTDS to encrypt reaches the server in the first packet; against
    // a server without encryption (this peer), "require" refuses to connect at all rather than
    // send the login and the data in clear.
    void encryptionFollowsTheSetting_data()
    {
        QTest::addColumn<QString>("encryption");
        QTest::addColumn<int>("asked");
        QTest::addColumn<bool>("connects");
        QTest::newRow("off") << QStringLiteral("off") << 2 << true;
        QTest::newRow("request") << QStringLiteral("request") << 0 << true;
        QTest::newRow("require") << QStringLiteral("require") << 1 << false;
    }

    void encryptionFollowsTheSetting()
    {
        QFETCH(QString, encryption);
        QFETCH(int, asked);
        QFETCH(bool, connects);
        TdsPeer peer(m_dir.path(), {});
        data::DatabaseEndpoint e = sqlServerEndpoint(peer.address());
        e.encryption = encryption;
        data::Connection connection(e);
        const QString message = failureOf([&] { connection.open(); });
        QCOMPARE(peer.events(QStringLiteral("prelogin")).value(0).value("encryption").toInt(-1),
                 asked);
        QCOMPARE(message.isEmpty(), connects);
        QCOMPARE(connection.connected(), connects);
        QCOMPARE(peer.events(QStringLiteral("login")).isEmpty(), !connects);
    }
};

QTEST_GUILESS_MAIN(SqlServerWireTest)
#include "tst_sqlserver_wire.moc"
