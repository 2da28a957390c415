#pragma once

// A scripted SQL Server peer (tds_peer.py) on 127.0.0.1 for the tests and benchmarks that take
// the SQL Server back end through FreeTDS: the script's rules and the peer process.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

#ifndef TARVINE_TDS_PEER
#error "TARVINE_TDS_PEER must name tests/data/tds_peer.py"
#endif

namespace testing {

using Rule = QJsonObject;

Rule rule(const QString &match, const QJsonArray &reply, bool once = false)
{
    return {{"match", match}, {"reply", reply}, {"once", once}};
}

// Columns as (name, type) pairs and rows of values; null is NULL.
QJsonObject rows(std::initializer_list<std::pair<const char *, const char *>> columns,
                 std::initializer_list<QJsonArray> values)
{
    QJsonArray names, table;
    for (const auto &[name, type] : columns)
        names.append(QJsonArray{name, type});
    for (const QJsonArray &row : values)
        table.append(row);
    return {{"rows", QJsonObject{{"columns", names}, {"rows", table}}}};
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
    TdsPeer(const QString &folder, const QJsonArray &rules, int port = 0)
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
                        {QStringLiteral(TARVINE_TDS_PEER), script, m_log, QString::number(port)});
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
    // The statement texts that reached the peer, as batches or procedure calls (the session
    // settings of a login left out).
    QStringList statements() const
    {
        QStringList texts;
        QFile file(m_log);
        if (file.open(QIODevice::ReadOnly))
            for (const QByteArray &line : file.readAll().split('\n')) {
                const QJsonObject event = QJsonDocument::fromJson(line).object();
                const QString sql = event.value("sql").toString();
                if (!sql.isEmpty() && !sql.startsWith(QLatin1StringView("SET ")))
                    texts << sql;
            }
        return texts;
    }

private:
    static inline int s_peers = 0;
    QString m_log;
    QProcess m_process;
    int m_port = 0;
};

} // namespace testing
