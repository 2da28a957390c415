// The SQL Server back end's connection step against 127.0.0.1 ports where no server answers, and
// the database endpoint read from TARVINE_DB and the build settings.
#include "LoopbackSqlServer.h"
#include "app/ConsoleError.h"
#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "data/Endpoint.h"
#include "data/SqlServerBackend.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

class SqlServerTest : public QObject {
    Q_OBJECT

    // How long a failing open takes; it must fail.
    static qint64 failingOpen(data::Connection &connection, QString *message)
    {
        QElapsedTimer timer;
        timer.start();
        try {
            connection.open();
        } catch (const data::DatabaseError &e) {
            *message = e.message();
            return timer.elapsed();
        }
        return -1;
    }

private slots:
    void openFailsQuicklyOnPrimaryAndFallback()
    {
        // Primary: a port where a socket accepts (the kernel completes the handshake) and nothing
        // ever answers. Fallback: a port where nothing listens.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        const QString primary = QStringLiteral("127.0.0.1:") + QString::number(silent.serverPort());
        const QString fallback = testing::closedLoopbackPort();
        data::Connection connection(testing::sqlServerEndpoint(primary, fallback));
        QCOMPARE(connection.server(), primary);

        // One open tries both hosts.
        QString message;
        const qint64 elapsed = failingOpen(connection, &message);
        QVERIFY2(elapsed >= 0, "the open did not fail");
        // One-second login time-out; the default of the driver would be a minute.
        QVERIFY2(elapsed < 3000, qPrintable(QString::number(elapsed)));
        QVERIFY(!message.isEmpty());
        QVERIFY(!connection.connected());
        QCOMPARE(connection.server(), fallback);
        qInfo().noquote() << "failed after" << elapsed << "ms:" << message;
    }

    // Without its module a SQL Server connection fails at once with the message to start the
    // program again, the module's file being the technical text; once the module is back, the
    // same connection opens (and fails on the closed port as usual).
    void openWithoutTheModule()
    {
        QTemporaryDir empty;
        qputenv("TARVINE_MODULES", QFile::encodeName(empty.path()));
        const auto restore = qScopeGuard([] { qunsetenv("TARVINE_MODULES"); });
        data::Connection connection(
            testing::sqlServerEndpoint(testing::closedLoopbackPort(), QString()));
        try {
            connection.open();
            QFAIL("the open did not fail");
        } catch (const app::ConsoleError &e) {
            QCOMPARE(e.message(), QStringLiteral("프로그램을 재 실행하여 시도해주세요."));
            QVERIFY2(e.technical().contains(QStringLiteral("tarvine_sqlserver")),
                     qPrintable(e.technical()));
        }
        QVERIFY(!connection.connected());
        qunsetenv("TARVINE_MODULES");
        QString message;
        QVERIFY(failingOpen(connection, &message) >= 0);
    }

    void connectionStringCarriesTheSettings()
    {
        data::DatabaseEndpoint e = testing::sqlServerEndpoint(QStringLiteral("db.example"));
        e.password = QStringLiteral("a;b}c");
        const QString text =
            data::SqlServerBackend::connectionString(e, QStringLiteral("db.example"));
        QVERIFY(text.startsWith(QStringLiteral("DRIVER={FreeTDS};SERVER=db.example;PORT=18068;")));
        QVERIFY(text.contains(QStringLiteral("DATABASE=TARVINE;UID={TARVINE};PWD={a;b}}c};")));
        // FreeTDS's Timeout is the statement time-out; the login has its own 1 s.
        QVERIFY(text.contains(QStringLiteral(";Timeout=30;")));
        // FreeTDS's default unless the build says otherwise: the login encrypted when it can.
        QVERIFY(text.contains(QStringLiteral(";Encryption=request;")));
        QVERIFY(data::SqlServerBackend::connectionString(e, QStringLiteral("h:1433"))
                    .contains(QStringLiteral("SERVER=h;PORT=1433;")));
    }

    void passwordCipherRoundTrips()
    {
        // The form scripts/encipher-password prints.
        QCOMPARE(data::encipherPassword(QStringLiteral("Tarvine#2024")),
                 QStringLiteral("AAAAAAAAAA5xX1xH"));
        QCOMPARE(data::decipherPassword(QStringLiteral("AAAAAAAAAA5xX1xH")),
                 QStringLiteral("Tarvine#2024"));
        const QString korean = QStringLiteral("비밀번호;=}");
        QCOMPARE(data::decipherPassword(data::encipherPassword(korean)), korean);
    }

    // The password given at run time takes the place of the compiled-in one; a password file
    // that others may read is not used.
    void loginPasswordAtRunTime_data()
    {
        QTest::addColumn<QString>("fileContent"); // empty: no file
        QTest::addColumn<bool>("ownerOnly");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("expected"); // empty: the build's password
        QTest::addColumn<bool>("problem");
        QTest::newRow("build only") << "" << true << ""
                                    << "" << false;
        QTest::newRow("environment") << "" << true << "env-pw"
                                     << "env-pw" << false;
        QTest::newRow("owner-only file") << "file-pw\nsecond line" << true << "env-pw"
                                         << "file-pw" << false;
        QTest::newRow("file readable by all") << "file-pw\n"
                                              << false << "env-pw"
                                              << "env-pw" << true;
    }
    void loginPasswordAtRunTime()
    {
        QFETCH(QString, fileContent);
        QFETCH(bool, ownerOnly);
        QFETCH(QString, environment);
        QFETCH(QString, expected);
        QFETCH(bool, problem);
        QTemporaryDir dir;
        QString path;
        if (!fileContent.isEmpty()) {
            path = dir.filePath(QStringLiteral("db-password"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(fileContent.toUtf8());
            file.close();
            QVERIFY(file.setPermissions(ownerOnly ? QFile::ReadOwner | QFile::WriteOwner
                                                  : QFile::ReadOwner | QFile::WriteOwner |
                                                        QFile::ReadOther));
        }
        QString refusal;
        const QString password = data::loginPassword(path, environment, &refusal);
        QCOMPARE(password, expected.isEmpty() ? data::loginPassword({}, {}) : expected);
        QVERIFY(!password.isEmpty());
        QCOMPARE(!refusal.isEmpty(), problem);
    }

    void endpointFromSetting_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("embedded");
        QTest::addColumn<QString>("server"); // embedded path or primary host
        QTest::addColumn<QString>("fallback");
        QTest::newRow("sqlite") << "sqlite:/tmp/x/Other.db" << true << "/tmp/x/Other.db"
                                << "";
        QTest::newRow("sqlserver")
            << "sqlserver:127.0.0.1:1433,127.0.0.1:1434" << false << "127.0.0.1:1433"
            << "127.0.0.1:1434";
        QTest::newRow("sqlserver alone") << "sqlserver:dbhost" << false << "dbhost"
                                         << "";
        // No override and no host in the build settings: the embedded file in Documents.
        QTest::newRow("nothing") << "" << true << "/docs/Tarvine.db"
                                 << "";
        QTest::newRow("unreadable") << "mysql:x" << true << "/docs/Tarvine.db"
                                    << "";
    }
    void endpointFromSetting()
    {
        QFETCH(QString, setting);
        QFETCH(bool, embedded);
        QFETCH(QString, server);
        QFETCH(QString, fallback);
        if (setting.startsWith(QStringLiteral("mysql")))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("TARVINE_DB")));
        const data::DatabaseEndpoint e =
            data::endpointFromSetting(setting, QStringLiteral("/docs"));
        QCOMPARE(e.kind == data::DatabaseEndpoint::Kind::Embedded, embedded);
        QCOMPARE(embedded ? e.embeddedPath : e.primaryHost, server);
        QCOMPARE(e.fallbackHost, fallback);
        if (!embedded) {
            QCOMPARE(e.port, 18068);
            QCOMPARE(e.database, QStringLiteral("TARVINE"));
            QCOMPARE(e.connectTimeoutSeconds, 1);
            QCOMPARE(e.statementTimeoutSeconds, 30);
            QVERIFY(!e.password.isEmpty());
        }
        data::Connection connection(e);
        QCOMPARE(connection.server(), server);
    }
};

QTEST_GUILESS_MAIN(SqlServerTest)
#include "tst_sqlserver.moc"
