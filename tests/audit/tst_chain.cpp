// The audit chain as usp_Audit writes it and audit::verify checks it, on the seeded two-owner
// database: owner 1 (ADMIN1, controllers 1..13) and owner 3 (Owner3, controller 15).
#include "SeededDatabase.h"
#include "audit/AuditChain.h"
#include "audit/AuditRows.h"
#include "data/AuditTrail.h"
#include "data/CodePage949.h"
#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "data/EmbeddedDatabase.h"
#include "data/Query.h"

#include <QBuffer>
#include <QProcess>
#include <QtTest>
#include <sqlite3.h>
#include <thread>

namespace {

using data::audit::Author;
using data::audit::Change;

// Admin1 and Owner3 sign changes for owners 1 and 3 from different PC names.
const Author Admin1{1, 1, QStringLiteral("ADMIN1"), QStringLiteral("pc-front")};
const Author Owner3{3, 3, QStringLiteral("Owner3"), QStringLiteral("pc-back")};

// All lines run as one query, so a multi-line batch succeeds or fails together, which
// aFailingBatchWritesNeither relies on.
void execute(data::Connection &connection, const QStringList &lines)
{
    data::Query query(connection, QStringLiteral("UniQueryTest"));
    for (const QString &line : lines)
        query.add(line);
    query.execute();
}

// The new value is the old one plus 1: setPoint(-20) gives "-20.0" and "-19.0", as row 1 checks.
// The default controller 1 is owner 1's.
Change setPoint(int step, std::optional<qint32> controller = 1)
{
    return {QStringLiteral("SETPOINT"), controller, QString(), QString::number(step) + ".0",
            QString::number(step + 1) + ".0"};
}

void record(data::Connection &connection, const Author &author, const Change &change)
{
    // auditCall turns the author and change into the lines that call usp_Audit.
    execute(connection, data::audit::auditCall(author, change));
}

void raw(data::Connection &connection, const QString &sql)
{
    // Goes around Query, straight to the embedded SQLite handle, to tamper with rows; on failure
    // QCOMPARE returns only from this helper.
    QCOMPARE(sqlite3_exec(connection.embeddedHandle(), sql.toUtf8().constData(), nullptr, nullptr,
                          nullptr),
             SQLITE_OK);
}

qint64 count(data::Connection &connection, const QString &from)
{
    data::Query query(connection, QStringLiteral("UniQueryCount"));
    // from may be a table name or a parenthesised subquery, as in the distinct PrevHash count.
    query.add(QStringLiteral("Select Count(*) as N From ") + from);
    query.open();
    return query.asInteger(QStringLiteral("N"));
}

} // namespace

class AuditChainTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<data::Connection> m_connection;
    data::Connection &connection() { return *m_connection; }

private slots:
    // Each test gets a newly seeded database; cleanup closes its connection.
    void init() { m_connection = seed::connectToNew(m_dir.path()); }
    void cleanup() { m_connection.reset(); }

    // The stored rows are what the fields say, checked by a program that shares no code with the
    // console: Python's hashlib over the UTF-16LE text of the fields.
    void rowHashesMatchAnIndependentRecomputation()
    {
        record(connection(), Admin1, setPoint(-20));
        // The apostrophe and the non-ASCII text must reach the stored row unchanged, since the
        // script hashes the stored text.
        record(connection(), Owner3,
               {QStringLiteral("STAFF_ADD"), std::nullopt, QStringLiteral("직원'1"), QString(),
                QStringLiteral("홍길동")});
        record(connection(), Admin1,
               {QStringLiteral("NAMES"), 2, QStringLiteral("단말기 이름"),
                QStringLiteral("냉동,창고 \"A\""), QStringLiteral("😀 냉장")});
        QCOMPARE(count(connection(), QStringLiteral("AuditLog")), 3);
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     QStringList{QStringLiteral(TARVINE_AUDIT_HASH),
                                 connection().embeddedDatabase()->path()});
        QVERIFY(python.waitForFinished(30000));
        // The script prints "ok" and the number of rows whose hashes it recomputed.
        QCOMPARE(QString::fromUtf8(python.readAllStandardOutput()).trimmed(),
                 QStringLiteral("ok 3"));
        QCOMPARE(python.exitCode(), 0);

        // The stored row holds what was asked, and the server's time to the second.
        data::Query row(connection(), QStringLiteral("UniQueryRow"));
        row.add(QStringLiteral("Select * From AuditLog Where No = 1"));
        row.open();
        QCOMPARE(row.asText(QStringLiteral("EventTime")), QStringLiteral("2024-05-10 12:00:00"));
        QCOMPARE(row.asText(QStringLiteral("LoginID")), QStringLiteral("ADMIN1"));
        QCOMPARE(row.asText(QStringLiteral("PCName")), QStringLiteral("pc-front"));
        QCOMPARE(row.asText(QStringLiteral("OldValue")), QStringLiteral("-20.0"));
        QCOMPARE(row.asText(QStringLiteral("NewValue")), QStringLiteral("-19.0"));
        // An owner's first row links to 64 zeros.
        QCOMPARE(row.asText(QStringLiteral("PrevHash")), QString(64, u'0'));
    }

    void verifyNamesTheFirstRowThatNoLongerMatches_data()
    {
        QTest::addColumn<QString>("tampering");
        QTest::addColumn<qint64>("named"); // 0: the chain is whole
        // Rows 1..5 of owner 1.
        QTest::newRow("untouched") << QString() << qint64(0);
        QTest::newRow("a new value edited")
            << "UPDATE AuditLog SET NewValue = '-30.0' WHERE No = 3" << qint64(3);
        QTest::newRow("a time edited")
            << "UPDATE AuditLog SET EventTime = '2024-05-10 11:00:00.000' WHERE No = 2"
            << qint64(2);
        // With row 3 gone, row 4's PrevHash points at a row that no longer exists, so row 4 is
        // named.
        QTest::newRow("a middle row deleted") << "DELETE FROM AuditLog WHERE No = 3" << qint64(4);
        // With row 1 gone, row 2 is the chain's first row, but its PrevHash is not zeros.
        QTest::newRow("the first row deleted") << "DELETE FROM AuditLog WHERE No = 1" << qint64(2);
        QTest::newRow("a row moved to another owner")
            << "UPDATE AuditLog SET MasterID = 3 WHERE No = 2" << qint64(3);
    }
    void verifyNamesTheFirstRowThatNoLongerMatches()
    {
        QFETCH(QString, tampering);
        QFETCH(qint64, named);
        for (int i = 0; i < 5; ++i)
            record(connection(), Admin1, setPoint(i));
        if (!tampering.isEmpty())
            raw(connection(), tampering);
        // nullopt means the chain is whole; value_or(0) maps it to the data's 0.
        const std::optional<qint64> broken = audit::verify(connection(), 1);
        QCOMPARE(broken.value_or(0), named);
    }

    // Interleaved owners: each chain starts from zeros and links only its own rows, so what
    // happens to one owner's rows never shows in another's check.
    void ownersChainsAreIndependent()
    {
        // Alternating writers put owner 3 at odd numbers and owner 1 at even ones, so No 2 is
        // owner 1's first row and No 3 owner 3's second.
        for (int i = 0; i < 3; ++i) {
            record(connection(), Owner3, setPoint(i, 15));
            record(connection(), Admin1, setPoint(i));
        }
        data::Query first(connection(), QStringLiteral("UniQueryFirst"));
        first.add(QStringLiteral("Select PrevHash From AuditLog Where No = 2")); // owner 1's first
        first.open();
        QCOMPARE(first.asText(QStringLiteral("PrevHash")), QString(64, u'0'));

        raw(connection(), QStringLiteral("UPDATE AuditLog SET NewValue = 'x' WHERE No = 3"));
        // Row 3 is named in owner 3's chain, while owner 1's chain is unaffected.
        QCOMPARE(audit::verify(connection(), 3).value_or(0), 3);
        QVERIFY(!audit::verify(connection(), 1));
        raw(connection(), QStringLiteral("DELETE FROM AuditLog WHERE MasterID = 3"));
        // Removing every owner 3 row leaves owner 1's chain whole.
        QVERIFY(!audit::verify(connection(), 1));
        record(connection(), Owner3, setPoint(9, 15)); // starts again from zeros
        // With no owner 3 rows left, the new row links to zeros and the chain verifies.
        QVERIFY(!audit::verify(connection(), 3));
    }

    // A change of a controller that is not the owner's writes no audit row, and a batch that
    // fails writes neither its change nor its audit row.
    void aFailingBatchWritesNeither()
    {
        // Controller 15 belongs to owner 3, so this change signed for owner 1 writes no row.
        record(connection(), Admin1, setPoint(1, 15)); // owner 3's controller
        QCOMPARE(count(connection(), QStringLiteral("AuditLog")), 0);

        // The first line sends a command for owner 3's controller on owner 1's behalf; the audit
        // call follows in the same query.
        const QStringList batch =
            QStringList{QStringLiteral("Exec usp_Controller @Option = 'T', @ControllerID = 15, "
                                       "@MasterID = 1, @SetTemp = 4")} +
            data::audit::auditCall(Admin1, setPoint(3));
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError, execute(connection(), batch));
        QCOMPARE(count(connection(), QStringLiteral("AuditLog")), 0);
        // Neither the command nor the audit row is kept.
        QCOMPARE(count(connection(), QStringLiteral("ControllerCommand")), 0);
    }

    // Two consoles (two connections, two threads) writing changes with their audit rows at once:
    // every row is written, each to its own predecessor.
    void twoConsolesWritingAtOnceKeepOneChain()
    {
        const QString path = m_dir.filePath(QStringLiteral("Tarvine.db"));
        constexpr int PerConsole = 40;
        // Atomic, because either thread may count a failure.
        std::atomic<int> failures = 0;
        auto console = [&](const Author &author) {
            try {
                data::DatabaseEndpoint endpoint;
                endpoint.embeddedPath = path;
                // Each thread opens its own connection to the same database file.
                data::Connection own(endpoint);
                for (int i = 0; i < PerConsole; ++i) {
                    const QStringList change{QStringLiteral("Update ControllerInfo Set Alarm = ") +
                                             QString::number(i % 2) +
                                             QStringLiteral(" Where ControllerID = 1")};
                    const QStringList row = data::audit::auditCall(author, setPoint(i));
                    // The audit row before the change (as a removal writes it) reads the last
                    // hash before anything is written.
                    execute(own, i % 2 ? row + change : change + row);
                }
            } catch (const std::exception &) {
                ++failures;
            }
        };
        Author second = Admin1;
        second.pcName = QStringLiteral("pc-office");
        std::thread a(console, Admin1);
        std::thread b(console, second);
        a.join();
        b.join();
        QCOMPARE(failures.load(), 0);
        // Both consoles' rows, 80 in all, are written.
        QCOMPARE(count(connection(), QStringLiteral("AuditLog")), 2 * PerConsole);
        // 80 distinct PrevHash values mean no two rows link to the same predecessor, so concurrent
        // writes never forked the chain.
        QCOMPARE(count(connection(), QStringLiteral("(Select Distinct PrevHash From AuditLog)")),
                 2 * PerConsole);
        // Both authors sign for owner 1, so all 80 rows form the one chain that verify checks.
        QVERIFY(!audit::verify(connection(), 1));
    }

    // The screen's model reads a page at a time, newest first, the owner's rows only.
    void theModelPagesThroughTheOwnersRowsNewestFirst()
    {
        // Odd steps use controller 1 and even steps none; owner 3's extra row must be left out of
        // owner 1's pages.
        for (int i = 0; i < 450; ++i)
            record(connection(), Admin1,
                   setPoint(i, i % 2 ? std::optional<qint32>(1) : std::nullopt));
        record(connection(), Owner3, setPoint(0, 15));
        audit::AuditLogModel model;
        int reads = 0;
        // The reader receives the last No already read (nullopt at first) and a page size;
        // counting calls shows how many pages were read.
        model.reload([&](std::optional<qint64> before, int n) {
            ++reads;
            return audit::readAuditPage(connection(), 1, before, n);
        });
        QCOMPARE(model.rowCount(), audit::AuditLogModel::PageSize);
        // entry(0) is step 449: row 450, controller 1 with its name, change "449.0 → 450.0".
        // entry(1) is step 448, which has no controller, so its name is empty.
        QCOMPARE(model.entry(0).no, 450);
        QCOMPARE(model.entry(0).controller, QStringLiteral("냉동창고1"));
        QCOMPARE(model.entry(1).controller, QString());
        QCOMPARE(model.index(0, audit::AuditLogModel::Change).data().toString(),
                 QStringLiteral("449.0 → 450.0"));
        while (model.canFetchMore())
            model.fetchMore();
        QCOMPARE(model.rowCount(), 450);
        QCOMPARE(model.entry(449).no, 1);
        // Three page reads fetch all 450 of owner 1's rows, the oldest, No 1, last.
        QCOMPARE(reads, 3);
    }

    void theExportIsKoreanExcelCsv()
    {
        record(connection(), Admin1,
               {QStringLiteral("NAMES"), 1, QStringLiteral("단말기 이름"),
                QStringLiteral("냉동,창고"), QStringLiteral("=냉장")});
        record(connection(), Owner3, setPoint(0, 15));
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        audit::writeAuditCsv(connection(), 1, out);
        // No UTF-8 byte-order mark is written.
        QVERIFY(!out.data().startsWith("\xEF\xBB\xBF"));
        bool ok = false;
        // The bytes must decode as code page 949.
        const QString text = data::fromCodePage949(out.data(), &ok);
        QVERIFY(ok);
        // Lines end in CRLF, and the value with a comma is quoted. The value starting with "="
        // gets a leading apostrophe so a spreadsheet does not take it as a formula, and owner 3's
        // row is absent.
        QCOMPARE(text, QStringLiteral("번호,시간,아이디,PC,단말기,작업,대상,이전값,변경값\r\n"
                                      "1,2024-05-10 12:00:00,ADMIN1,pc-front,냉동창고1,이름,"
                                      "단말기 이름,\"냉동,창고\",'=냉장\r\n"));
    }
};

QTEST_GUILESS_MAIN(AuditChainTest)
#include "tst_chain.moc"
