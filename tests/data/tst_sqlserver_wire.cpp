// The SQL Server back end on the wire: the real Connection, Query and SqlServerBackend through
// QODBC and FreeTDS against a scripted TDS peer on 127.0.0.1 (tds_peer.py).
#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "data/Query.h"
#include "data/SqlText.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

namespace {
#pragma GCC diagnostic ignored "-Wunused-function"

using Rule = QJsonObject;

Rule rule(const QString &match, const QJsonArray &reply, bool once = false)
{
    return {{"match", match}, {"reply", reply}, {"once", once}};
}

QJsonObject rows(const QJsonArray &columns, const QJsonArray &values)
{
    return {{"rows", QJsonObject{{"columns", columns}, {"rows", values}}}};
}

QJsonObject error(const QString &message, int number = 547)
{
    return {{"error", QJsonObject{{"number", number}, {"message", message}, {"class", 16}}}};
}

QJsonObject count(int n)
{
    return {{"count", n}};
}

QJsonObject delay(double seconds)
{
    return {{"delay", seconds}};
}

const QJsonObject Drop{{"drop", true}};

// One peer process: listens on 127.0.0.1, answers by its script, logs every request.
class TdsPeer {
public:
    TdsPeer(const QString &folder, const QJsonArray &rules)
        : m_log(folder + QStringLiteral("/peer-") + QString::number(++s_peers) + ".log")
    {
        const QString script = m_log + QStringLiteral(".json");
        QFile file(script);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the peer script");
        file.write(QJsonDocument(QJsonObject{{"password", "pw"}, {"rules", rules}}).toJson());
        file.close();
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral(TARVINE_TDS_PEER), script, m_log});
        if (m_process.waitForReadyRead(10000))
            m_port = m_process.readLine().trimmed().toInt();
    }
    ~TdsPeer() { stop(); }

    void stop()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    int port() const { return m_port; }
    QString address() const { return QStringLiteral("127.0.0.1:") + QString::number(m_port); }

    // The logged events of one kind ("login", "batch", "rpc", "tm"...), oldest first.
    QList<QJsonObject> events(const QString &kind) const
    {
        QList<QJsonObject> found;
        QFile file(m_log);
        if (file.open(QIODevice::ReadOnly))
            for (const QByteArray &line : file.readAll().split('\n')) {
                const QJsonObject event = QJsonDocument::fromJson(line).object();
                if (event.value("event").toString() == kind)
                    found << event;
            }
        return found;
    }
    // The statement texts that reached the peer, as batches or procedure calls.
    QStringList statements() const
    {
        QStringList texts;
        QFile file(m_log);
        if (file.open(QIODevice::ReadOnly))
            for (const QByteArray &line : file.readAll().split('\n')) {
                const QJsonObject event = QJsonDocument::fromJson(line).object();
                if (event.contains("sql") && !event.value("sql").toString().isEmpty())
                    texts << event.value("sql").toString();
            }
        return texts;
    }

private:
    static inline int s_peers = 0;
    QString m_log;
    QProcess m_process;
    int m_port = 0;
};

data::DatabaseEndpoint endpoint(const QString &primary, const QString &fallback = {},
                                int statementTimeout = 30)
{
    data::DatabaseEndpoint e;
    e.kind = data::DatabaseEndpoint::Kind::SqlServer;
    e.primaryHost = primary;
    e.fallbackHost = fallback;
    e.password = QStringLiteral("pw");
    e.connectTimeoutSeconds = 1;
    e.statementTimeoutSeconds = statementTimeout;
    return e;
}

QString closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return QStringLiteral("127.0.0.1:") + QString::number(probe.serverPort());
}

// The message of the failure of f, or a null string when it did not fail.
template <typename F> QString failureOf(F &&f)
{
    try {
        f();
    } catch (const data::DatabaseError &e) {
        return e.message();
    }
    return {};
}

const QJsonArray Probe{QJsonArray{"ControllerID", "int"}, QJsonArray{"Name", "nvarchar"}};

} // namespace

class SqlServerWireTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void probe()
    {
        TdsPeer peer(m_dir.path(),
                     {rule("select", {rows(Probe, {QJsonArray{1, "냉장고"}, QJsonArray{2, {}}})})});
        QVERIFY(peer.port() > 0);
        data::Connection connection(endpoint(peer.address()));
        data::Query query(connection, QStringLiteral("UniQueryProbe"));
        try {
        query.add(QStringLiteral("select * from x where a = :A"));
        query.setText(QStringLiteral("A"), QStringLiteral("한글"));
        query.open();
        while (!query.eof()) {
            qInfo() << query.asInteger("ControllerID") << query.asText("Name");
            query.next();
        }
        query.clear();
        query.add(QStringLiteral("update x set a = 1\ninsert into y values (2)"));
        query.execute();
        } catch (const data::DatabaseError &e) { qInfo() << e.message(); }
        QFile log(m_dir.path() + "/peer-1.log");
        log.open(QIODevice::ReadOnly);
        qInfo().noquote() << log.readAll();
    }
};

QTEST_GUILESS_MAIN(SqlServerWireTest)
#include "tst_sqlserver_wire.moc"
