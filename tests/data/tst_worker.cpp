// The worker connection: jobs run off the posting thread on a connection of their own and hand
// their value or failure back through the posting thread's event loop, only to a live receiver.
// Both back ends: the embedded file (WAL: a writer holding the lock does not hold a read) and
// SQL Server through FreeTDS against a scripted peer on 127.0.0.1 that delays its answers.
#include "LoopbackSqlServer.h"
#include "TdsPeer.h"
#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "data/Query.h"
#include "data/Worker.h"

#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <optional>

namespace {

data::DatabaseEndpoint embedded(const QString &path)
{
    data::DatabaseEndpoint endpoint;
    endpoint.embeddedPath = path;
    return endpoint;
}

qint64 countOf(data::Connection &connection, const QString &sql)
{
    data::Query query(connection, QStringLiteral("WorkerQuery"));
    query.add(sql);
    query.open();
    return query.asInteger(QStringLiteral("C"));
}

void run(data::Connection &connection, const QString &sql)
{
    data::Query query(connection, QStringLiteral("FixtureQuery"));
    query.add(sql);
    query.execute();
}

// What came back for one job.
struct Answer {
    std::optional<qint64> value;
    QString failure;
    QThread *jobThread = nullptr;
    QThread *answerThread = nullptr;
    bool arrived() const { return value || !failure.isEmpty(); }
};

void postCount(data::Worker &worker, QObject *receiver, const QString &sql, Answer &answer)
{
    worker.post<qint64>(
        receiver,
        [&answer, sql](data::Connection &connection) {
            answer.jobThread = QThread::currentThread();
            return countOf(connection, sql);
        },
        [&answer](qint64 value) {
            answer.answerThread = QThread::currentThread();
            answer.value = value;
        },
        [&answer](const std::exception &error) {
            const auto *database = dynamic_cast<const data::DatabaseError *>(&error);
            answer.failure = database ? database->message() : QStringLiteral("?");
        });
}

} // namespace

class WorkerTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("Tarvine.db"));
        m_console = std::make_unique<data::Connection>(embedded(m_path));
        run(*m_console, QStringLiteral("INSERT INTO PC_VERSION(VERSION) VALUES ('v1')"));
    }
    void cleanup() { m_console.reset(); }

    // Values and failures come back on the posting thread, in the order the jobs were posted;
    // the jobs ran on another thread.
    void answersComeBackOnThePostingThreadInOrder()
    {
        data::Worker worker(embedded(m_path));
        QObject receiver;
        Answer first, broken, last;
        const QString versions = QStringLiteral("Select Count(*) as C From PC_VERSION");
        postCount(worker, &receiver, versions, first);
        postCount(worker, &receiver, QStringLiteral("Select Count(*) as C From Nowhere"), broken);
        postCount(worker, &receiver, QStringLiteral("Select 7 as C"), last);
        QCOMPARE(worker.pending(), 3);
        QVERIFY(!first.arrived()); // never before the event loop runs
        QTRY_COMPARE(worker.pending(), 0);
        QCOMPARE(first.failure, QString());
        QCOMPARE(first.value, countOf(*m_console, versions));
        QVERIFY2(broken.failure.contains(QStringLiteral("no such table")),
                 qPrintable(broken.failure));
        QCOMPARE(last.value, 7);
        QVERIFY(first.jobThread != QThread::currentThread());
        QCOMPARE(first.answerThread, QThread::currentThread());
    }

    // The receiver went away (the screen was closed) while its job ran: the answer is dropped.
    void answerForAGoneReceiverIsDropped()
    {
        data::Worker worker(embedded(m_path));
        Answer answer;
        auto receiver = std::make_unique<QObject>();
        postCount(worker, receiver.get(), QStringLiteral("Select 1 as C"), answer);
        receiver.reset();
        QTRY_COMPARE(worker.pending(), 0);
        QVERIFY(!answer.arrived());
        QVERIFY(answer.jobThread); // the job itself ran
    }

    // The embedded file is shared in WAL mode: another connection in the middle of a write (the
    // data server's, a writer holding the lock) does not hold up the worker's read, which sees
    // what was committed.
    void writerHoldingTheLockDoesNotHoldARead()
    {
        const QString versions = QStringLiteral("Select Count(*) as C From PC_VERSION");
        data::Worker worker(embedded(m_path));
        QObject receiver;
        Answer opened, answer;
        postCount(worker, &receiver, versions, opened); // the worker's connection is open
        QTRY_COMPARE(worker.pending(), 0);
        data::Connection writer(embedded(m_path));
        run(writer, QStringLiteral("BEGIN IMMEDIATE"));
        run(writer, QStringLiteral("INSERT INTO PC_VERSION(VERSION) VALUES ('v2')"));
        postCount(worker, &receiver, versions, answer);
        QTRY_COMPARE(worker.pending(), 0);
        QCOMPARE(answer.failure, QString());
        QCOMPARE(answer.value, opened.value);
        run(writer, QStringLiteral("COMMIT"));
    }

    // A SQL Server that takes its time: the posting thread's event loop keeps running (a timer
    // fires) while the statement waits on the peer, and the rows come when the peer answers. A
    // statement past the time-out fails.
    void slowServerKeepsThePostingThreadLive()
    {
        using testing::delay;
        using testing::rows;
        using testing::rule;
        testing::TdsPeer peer(m_dir.path(),
                              {rule("Count(", {delay(3), rows({{"C", "int"}}, {QJsonArray{42}})}),
                               rule("Never", {delay(8)})});
        QVERIFY(peer.port() > 0);
        data::Worker worker(testing::sqlServerEndpoint(peer.address(), {}, 5));
        QObject receiver;
        Answer slow, late;
        postCount(worker, &receiver, QStringLiteral("Select Count(*) as C From Alarm"), slow);
        postCount(worker, &receiver, QStringLiteral("Select Never as C"), late);
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&] { ++ticks; });
        timer.start(10);
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= 5, 5000);
        QVERIFY(!slow.arrived()); // still waiting on the peer while the timer ran
        QTRY_VERIFY_WITH_TIMEOUT(slow.arrived(), 10000);
        QCOMPARE(slow.failure, QString());
        QCOMPARE(slow.value, 42);
        QTRY_VERIFY_WITH_TIMEOUT(late.arrived(), 10000);
        QVERIFY(!late.value);
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<data::Connection> m_console;
};

QTEST_GUILESS_MAIN(WorkerTest)
#include "tst_worker.moc"
