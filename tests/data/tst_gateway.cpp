// The query gateway on the embedded database: statement runs, reads, NULLs, errors, implicit
// connect, quoting of typed texts.
#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "data/DateTimeText.h"
#include "data/EmbeddedDatabase.h"
#include "data/Query.h"
#include "data/RowReader.h"
#include "data/SqlText.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <array>
#include <sqlite3.h>

using data::Query;

// Checks Query and Connection against an embedded database. init gives every test a fresh
// Connection to a new file of the same name in the shared temporary folder.
class GatewayTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<data::Connection> m_connection;

    // The one file name every test uses; init deletes any file or folder left at this path first.
    QString path() const { return m_dir.filePath(QStringLiteral("Tarvine.db")); }

    // Reuses a Query for a new statement. close drops the current result, clear drops the
    // statement text, and each line is appended with add. open then reads rows, while execute runs
    // the statement without a result; writes pass open = false.
    void run(Query &q, const QStringList &lines, bool open = true)
    {
        q.close();
        q.clear();
        for (const QString &line : lines)
            q.add(line);
        open ? q.open() : q.execute();
    }

private slots:
    void init()
    {
        // The failure test can leave a folder at this path. QFile::remove does not delete folders,
        // so a folder is removed recursively first.
        if (QFileInfo(path()).isDir())
            QDir(path()).removeRecursively();
        QFile::remove(path());
        // Only embeddedPath is set. The connection is not opened here, which is why
        // implicitConnectAfterClose finds connected() false before its first query.
        data::DatabaseEndpoint endpoint;
        endpoint.embeddedPath = path();
        m_connection = std::make_unique<data::Connection>(endpoint);
    }
    // Destroys the connection after each test, so no handle of it remains on the file that the
    // next init deletes.
    void cleanup() { m_connection.reset(); }

    // The first query on a new file finds the schema, the PC_VERSION row and the Model catalogue
    // already in place.
    void newFileGetsSchemaCatalogueAndVersion()
    {
        Query q(*m_connection, QStringLiteral("UniQuery_Update"));
        run(q, {QStringLiteral("select VERSION from PC_VERSION")});
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.asText(QStringLiteral("VERSION")), QStringLiteral("v1.0.1"));

        // Five named models must exist, and each must have at least 3 outputs, a K1 name and a low
        // count below its high count.
        run(q,
            {QStringLiteral("select Name, OutCount, K1Name, SetCountLow, SetCountHigh from Model "
                            "where Name in ('RZ410','RZ520','RZ610','RZ620','RZ730')")});
        QCOMPARE(q.recordCount(), 5);
        // The iteration pattern used throughout: eof() is checked before each read, and next()
        // moves one row on.
        for (; !q.eof(); q.next()) {
            QVERIFY(q.asInteger(QStringLiteral("OutCount")) >= 3);
            QVERIFY(!q.asText(QStringLiteral("K1Name")).isEmpty());
            QVERIFY(q.asFloat(QStringLiteral("SetCountLow")) <
                    q.asFloat(QStringLiteral("SetCountHigh")));
        }
        // WAL, so the simulator can write while the console reads.
        Query mode(*m_connection, QStringLiteral("mode"));
        run(mode, {QStringLiteral("PRAGMA journal_mode")});
        QCOMPARE(mode.asText(QStringLiteral("journal_mode")), QStringLiteral("wal"));
    }

    // GETDATE() is the clock of the connection's endpoint: two connections, two clocks.
    void serverTimeIsTheConnectionsOwnClock()
    {
        data::DatabaseEndpoint endpoint;
        endpoint.embeddedPath = m_dir.filePath(QStringLiteral("Other.db"));
        // serverClock replaces the clock that GETDATE() reads, for this endpoint only. The adapter
        // turns GETDATE() - 1 into tsql_adddays, so Yesterday is one calendar day earlier at the
        // same time of day.
        endpoint.serverClock = [] { return QDateTime(QDate(2030, 1, 2), QTime(3, 4, 5)); };
        data::Connection fixed(endpoint);
        Query atFixed(fixed, QStringLiteral("q1"));
        run(atFixed, {QStringLiteral("select GETDATE() as Now, GETDATE() - 1 as Yesterday")});
        QCOMPARE(atFixed.asText(QStringLiteral("Now")), QStringLiteral("2030-01-02 03:04:05"));
        QCOMPARE(atFixed.asText(QStringLiteral("Yesterday")),
                 QStringLiteral("2030-01-01 03:04:05"));

        // The default connection sets no serverClock, so its GETDATE() must fall within a minute
        // of the local clock.
        Query atPc(*m_connection, QStringLiteral("q2"));
        run(atPc, {QStringLiteral("select GETDATE() as Now")});
        QVERIFY(qAbs(atPc.asDateTime(QStringLiteral("Now")).secsTo(QDateTime::currentDateTime())) <
                60);
    }

    // Each typed read gives its type's default for NULL: empty text, 0, 0.0, false and an invalid
    // QDateTime. Only isNull tells a NULL apart from those values.
    void nullsReadAsDefaults()
    {
        Query q(*m_connection, QStringLiteral("q"));
        run(q, {QStringLiteral("select NULL as T, NULL as I, NULL as F, NULL as B, NULL as D")});
        QCOMPARE(q.asText(QStringLiteral("T")), QString());
        QCOMPARE(q.asInteger(QStringLiteral("I")), 0);
        QCOMPARE(q.asFloat(QStringLiteral("F")), 0.0);
        QCOMPARE(q.asBoolean(QStringLiteral("B")), false);
        QVERIFY(!q.asDateTime(QStringLiteral("D")).isValid());
        QVERIFY(q.isNull(QStringLiteral("t"))); // letter case of field names is ignored
    }

    // asText drops a ".000" fraction but keeps a nonzero one. asDayNumber counts days since
    // 1899-12-30 and adds the time as a fraction of a day: 07:08:09 is 25689 seconds, so it adds
    // 25689/86400.
    void dateTimesReadAsTextAndValue()
    {
        Query q(*m_connection, QStringLiteral("q"));
        run(q, {QStringLiteral(
                   "select '2024-03-05 07:08:09.000' as A, '2024-03-05 07:08:09.120' as B")});
        QCOMPARE(q.asText(QStringLiteral("A")), QStringLiteral("2024-03-05 07:08:09"));
        QCOMPARE(q.asText(QStringLiteral("B")), QStringLiteral("2024-03-05 07:08:09.120"));
        QCOMPARE(q.asDateTime(QStringLiteral("B")),
                 QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9, 120)));
        // 2024-03-05 is day 45356 after 1899-12-30.
        QCOMPARE(q.asDayNumber(QStringLiteral("A")), 45356.0 + (7 * 3600 + 8 * 60 + 9) / 86400.0);
    }

    // The calendar arithmetic of long reads against QDate's: leap days, days before 1899-12-30,
    // fractions of a second, and texts that are not a date-time.
    void dayNumbersFollowTheCalendar_data()
    {
        // Each row's text goes through dayNumberOf and is compared with toDayNumber of expected,
        // so both sides use one conversion.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QDateTime>("expected"); // invalid: read as 0
        const auto at = [](int y, int mo, int d, int h, int mi, int s, int ms) {
            return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
        };
        QTest::newRow("stored") << QByteArray("2024-03-05 07:08:09.000")
                                << at(2024, 3, 5, 7, 8, 9, 0);
        QTest::newRow("leap day") << QByteArray("2024-02-29 23:59:59.999")
                                  << at(2024, 2, 29, 23, 59, 59, 999);
        // 2000 is divisible by 400, so it has a 29 February. Decimals are read as fractions of a
        // second: .5 is 500 ms and .05 is 50 ms, not 5 ms.
        QTest::newRow("400-year leap")
            << QByteArray("2000-02-29 12:00:00.5") << at(2000, 2, 29, 12, 0, 0, 500);
        // Dates before the epoch must give negative day numbers that still agree with QDate.
        QTest::newRow("before the epoch")
            << QByteArray("1899-12-29 06:00:00.05") << at(1899, 12, 29, 6, 0, 0, 50);
        QTest::newRow("first year") << QByteArray("0001-01-01 00:00:00") << at(1, 1, 1, 0, 0, 0, 0);
        QTest::newRow("T separator")
            << QByteArray("2026-12-31T23:59:59") << at(2026, 12, 31, 23, 59, 59, 0);
        // This row and the next five must all read as the invalid case: 2023 is not a leap year,
        // 1900 is divisible by 100 but not by 400, month 13, hour 24, year 0, and more than three
        // decimals.
        QTest::newRow("no 29 February") << QByteArray("2023-02-29 00:00:00") << QDateTime();
        QTest::newRow("century, no leap") << QByteArray("1900-02-29 00:00:00") << QDateTime();
        QTest::newRow("month 13") << QByteArray("2024-13-01 00:00:00") << QDateTime();
        QTest::newRow("hour 24") << QByteArray("2024-03-05 24:00:00") << QDateTime();
        QTest::newRow("year 0") << QByteArray("0000-03-05 00:00:00") << QDateTime();
        QTest::newRow("four decimals") << QByteArray("2024-03-05 07:08:09.1234") << QDateTime();
        // A date without a time reads as midnight of that day.
        QTest::newRow("date only") << QByteArray("2024-03-05") << at(2024, 3, 5, 0, 0, 0, 0);
        // Full stored texts, which a reader that knows the date reads digit by digit.
        QTest::newRow("full, milliseconds")
            << QByteArray("2024-03-05 07:08:09.123") << at(2024, 3, 5, 7, 8, 9, 123);
        QTest::newRow("full, T separator")
            << QByteArray("2024-03-05T23:59:59.999") << at(2024, 3, 5, 23, 59, 59, 999);
        // The digit-by-digit path must reject the same out-of-range fields, and any character
        // other than a digit where one is expected: a letter, a comma for the point, or a sign.
        QTest::newRow("full, hour 24") << QByteArray("2024-03-05 24:00:00.000") << QDateTime();
        QTest::newRow("full, minute 60") << QByteArray("2024-03-05 07:60:00.000") << QDateTime();
        QTest::newRow("full, second 60") << QByteArray("2024-03-05 07:08:60.000") << QDateTime();
        QTest::newRow("full, letter in the milliseconds")
            << QByteArray("2024-03-05 07:08:09.1x3") << QDateTime();
        QTest::newRow("full, comma for the point")
            << QByteArray("2024-03-05 07:08:09,123") << QDateTime();
        QTest::newRow("full, sign in the hour")
            << QByteArray("2024-03-05 -7:08:09.123") << QDateTime();
    }
    void dayNumbersFollowTheCalendar()
    {
        QFETCH(QByteArray, text);
        QFETCH(QDateTime, expected);
        QCOMPARE(data::dayNumberOf(text.constData(), int(text.size())),
                 data::toDayNumber(expected));
        // A reader that has just read the same date reads only the time again.
        data::DayNumberReader reader;
        const QByteArray sameDate = text.left(10) + " 00:00:00.000";
        reader.read(sameDate.constData(), int(sameDate.size()));
        QCOMPARE(reader.read(text.constData(), int(text.size())), data::toDayNumber(expected));
    }

    // Fields looked up once read as the fields named; a closed query has none to read.
    void lookedUpFieldsReadLikeNamedOnes()
    {
        Query q(*m_connection, QStringLiteral("q"));
        run(q, {QStringLiteral("select '010' as Code, 2.5 as F, 1 as B, "
                               "'2024-03-05 07:08:09.000' as D, NULL as N")});
        // field() looks the name up once, ignoring letter case, so "code" finds Code. The Field
        // handle then feeds the typed reads: '010' reads as the integer 10, and as text it keeps
        // its leading zero.
        const Query::Field code = q.field(QStringLiteral("code"));
        QCOMPARE(q.asInteger(code), 10);
        QCOMPARE(q.asText(code), QStringLiteral("010"));
        QCOMPARE(q.asFloat(q.field(QStringLiteral("F"))), 2.5);
        QVERIFY(q.asBoolean(q.field(QStringLiteral("B"))));
        QCOMPARE(q.asDayNumber(q.field(QStringLiteral("D"))), q.asDayNumber(QStringLiteral("D")));
        QVERIFY(q.isNull(q.field(QStringLiteral("N"))));
        // An unknown name throws when it is looked up, and a Field of a closed query throws when
        // it is read.
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError, q.field(QStringLiteral("Missing")));
        q.close();
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError, q.asInteger(code));
    }

    // Rows read a block at a time hold what the typed reads of the same fields give: codes with
    // leading zeros, empty and padded texts, NULLs, 'true', date-times; over several blocks, both
    // while the statement is live and after another statement made the rest be buffered.
    void rowReaderReadsLikeTypedReads_data()
    {
        // The interrupted row runs another query on the same connection after 700 rows, and the
        // reader must still return every remaining row.
        QTest::addColumn<bool>("interrupted");
        QTest::newRow("live") << false;
        QTest::newRow("buffered midway") << true;
    }
    void rowReaderReadsLikeTypedReads()
    {
        QFETCH(bool, interrupted);
        // The recursive CTE yields 1300 rows, i from 0 to 1299. Code cycles through NULL, '010',
        // '', ' 2.5 ' and plain integers; B through 'true', '0' and 0 or 1; D is NULL on every
        // seventh row and otherwise a date-time 0.37 day further on.
        const QStringList lines = {
            QStringLiteral("select case i % 5 when 0 then NULL when 1 then '010' when 2 then '' "
                           "when 3 then ' 2.5 ' else i end as Code,"),
            QStringLiteral("i * 0.25 as F, case i % 3 when 0 then 'true' when 1 then '0' "
                           "else i % 2 end as B,"),
            QStringLiteral("case when i % 7 = 0 then NULL else datetime(2460000.5 + i * 0.37) "
                           "end as D"),
            QStringLiteral("from (with recursive n(i) as (select 0 union all select i + 1 "
                           "from n where i < 1299) select i from n)")};
        using data::ReadAs;
        // Reference values from typed reads of a separate query with the same text, stored as
        // doubles in the reader's column order, with the boolean as 1 or 0.
        std::vector<std::array<double, 5>> expected;
        {
            Query typed(*m_connection, QStringLiteral("typed"));
            run(typed, lines);
            for (; !typed.eof(); typed.next())
                expected.push_back({double(typed.asInteger(QStringLiteral("Code"))),
                                    typed.asFloat(QStringLiteral("Code")),
                                    typed.asFloat(QStringLiteral("F")),
                                    typed.asBoolean(QStringLiteral("B")) ? 1.0 : 0.0,
                                    typed.asDayNumber(QStringLiteral("D"))});
        }
        QCOMPARE(expected.size(), 1300u);

        Query q(*m_connection, QStringLiteral("block"));
        run(q, lines);
        // Each spec pairs a Field with a conversion. Code appears twice so that it is read both as
        // Integer and as Real.
        data::RowReader reader(q, {{q.field(QStringLiteral("Code")), ReadAs::Integer},
                                   {q.field(QStringLiteral("Code")), ReadAs::Real},
                                   {q.field(QStringLiteral("F")), ReadAs::Real},
                                   {q.field(QStringLiteral("B")), ReadAs::Boolean},
                                   {q.field(QStringLiteral("D")), ReadAs::DayNumber}});
        std::size_t row = 0;
        // next() returns five doubles in spec order, or null after the last row. Values are
        // compared with ==, since both paths must convert in exactly the same way.
        while (const double *values = reader.next()) {
            QVERIFY(row < expected.size());
            for (std::size_t c = 0; c < 5; ++c)
                QVERIFY2(values[c] == expected[row][c],
                         qPrintable(QStringLiteral("row %1 column %2: %3, not %4")
                                        .arg(row)
                                        .arg(c)
                                        .arg(values[c])
                                        .arg(expected[row][c])));
            if (++row == 700 && interrupted) {
                Query other(*m_connection, QStringLiteral("other"));
                run(other, {QStringLiteral("select 1 as X")});
            }
        }
        // All 1300 rows arrived, the query has reached eof, and recordCount still gives the total.
        QCOMPARE(row, expected.size());
        QVERIFY(q.eof());
        QCOMPARE(q.recordCount(), 1300);
    }

    void rowsAreReadInOrderWithCount()
    {
        Query q(*m_connection, QStringLiteral("q"));
        // The two lines added separately form one statement, so the ORDER BY applies to the
        // select.
        run(q, {QStringLiteral("select Name from Model"), QStringLiteral("order by ModelID")});
        // recordCount is known before any row is stepped through, and it matches the number of
        // rows that iteration visits.
        const int count = q.recordCount();
        QVERIFY(count >= 8);
        int seen = 0;
        for (; !q.eof(); q.next())
            ++seen;
        QCOMPARE(seen, count);
        // Reading at the end gives the default empty text rather than throwing.
        q.next(); // past the end stays there
        QVERIFY(q.eof());
        QCOMPARE(q.asText(QStringLiteral("Name")), QString());
    }

    void errorsCarryTheDatabaseMessageAndCloseTheQuery()
    {
        // A failed open throws a DatabaseError carrying SQLite's message and leaves the query
        // inactive. After that, a read throws, a blank statement throws, and so does an unknown
        // field of a good result.
        Query q(*m_connection, QStringLiteral("UniQueryMember"));
        run(q, {QStringLiteral("select 1 as X")});
        try {
            run(q, {QStringLiteral("select NoSuchColumn from MasterUser")});
            QFAIL("no error");
        } catch (const data::DatabaseError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("no such column: NoSuchColumn")),
                     qPrintable(e.message()));
        }
        QVERIFY(!q.active());
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError, q.asText(QStringLiteral("X")));
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError, run(q, {QStringLiteral("   ")}));
        run(q, {QStringLiteral("select 1 as X")});
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError, q.asText(QStringLiteral("Y")));
    }

    void implicitConnectAfterClose()
    {
        // The connection opens itself on the first query and opens again after close. close also
        // deactivates the queries open on it, and server() reports the embedded file path.
        Query q(*m_connection, QStringLiteral("UniQueryAllSearch"));
        QVERIFY(!m_connection->connected());
        run(q, {QStringLiteral("select count(*) as C from Model")});
        QVERIFY(m_connection->connected());
        m_connection->close();
        QVERIFY(!m_connection->connected());
        QVERIFY(!q.active()); // closing the connection closes its results
        run(q, {QStringLiteral("select count(*) as C from Model")});
        QVERIFY(m_connection->connected());
        QVERIFY(q.asInteger(QStringLiteral("C")) > 0);
        QCOMPARE(m_connection->server(), path());
    }

    void parametersAreTypedAndNamed()
    {
        Query q(*m_connection, QStringLiteral("UniQuery_SetCheck"));
        q.close();
        q.clear();
        // A :Name placeholder is bound with the setter of its type; model RZ410's SetCountHigh is
        // 20.
        q.add(QStringLiteral("select SetCountHigh,SetCountLow from model where  Name = :Name"));
        q.setText(QStringLiteral("Name"), QStringLiteral("RZ410"));
        q.open();
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.asFloat(QStringLiteral("SetCountHigh")), 20.0);

        q.close();
        q.clear();
        // Bound values take part in the arithmetic: 41 + 1 gives 42, and 1.25 * 2 gives 2.5.
        q.add(QStringLiteral("select :I + 1 as I, :F * 2 as F, :B as B, :T as T"));
        q.setInteger(QStringLiteral("I"), 41);
        q.setFloat(QStringLiteral("F"), 1.25);
        q.setBoolean(QStringLiteral("B"), true);
        q.setText(QStringLiteral("T"), QStringLiteral("2024-01-02 03:04:05"));
        q.open();
        QCOMPARE(q.asInteger(QStringLiteral("I")), 42);
        QCOMPARE(q.asFloat(QStringLiteral("F")), 2.5);
        QCOMPARE(q.asBoolean(QStringLiteral("B")), true);
        // Date-time texts are bound in the stored form, so they compare with stored values.
        QCOMPARE(q.asText(QStringLiteral("T")), QStringLiteral("2024-01-02 03:04:05"));
        QCOMPARE(q.asDateTime(QStringLiteral("T")), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));

        q.close();
        q.clear();
        q.add(QStringLiteral("select 1 as X"));
        // Setting a parameter the statement does not contain makes open throw; it is not ignored.
        q.setInteger(QStringLiteral("Missing"), 1);
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError, q.open());
    }

    void openRowsDoNotHoldBackWrites()
    {
        // A result left open (the dashboard page) must not keep a later write uncommitted or
        // hide other programs' rows from later reads.
        Query page(*m_connection, QStringLiteral("UniQueryTempCheck"));
        run(page, {QStringLiteral("select Name from Model")});
        QVERIFY(!page.eof());
        Query write(*m_connection, QStringLiteral("UniQueryIOT"));
        // The write goes through execute while page is still active and positioned on its first
        // row.
        run(write, {QStringLiteral("update PC_VERSION set VERSION = 'v9.9.9'")}, false);

        // A second connection to the same file sees the new version at once, so the write was
        // committed despite the open page.
        auto other = data::EmbeddedDatabase::open(path());
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(other->handle(), "select VERSION from PC_VERSION", -1, &stmt, nullptr);
        QCOMPARE(sqlite3_step(stmt), SQLITE_ROW);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))),
                 QByteArray("v9.9.9"));
        sqlite3_finalize(stmt);
        // A write from that second connection must show in the next read on this connection, so
        // the open page cannot be holding a snapshot that hides it.
        other->exec(QStringLiteral("update PC_VERSION set VERSION = 'v2.0.0'"));

        run(write, {QStringLiteral("select VERSION from PC_VERSION")});
        QCOMPARE(write.asText(QStringLiteral("VERSION")), QStringLiteral("v2.0.0"));
        // The page's rows are still all there.
        int rows = 0;
        for (; !page.eof(); page.next())
            ++rows;
        QVERIFY(rows >= 8);
    }

    void unreadRowsLetTheDataServerCheckpointOnceIdle()
    {
        // A handler that reads only the first row (the version check) must not keep the read
        // snapshot: the data server's writes could then never be moved from the WAL into the file.
        Query version(*m_connection, QStringLiteral("UniQuery_Update"));
        // Only the first row of this result is read; the rest stays unread.
        run(version, {QStringLiteral("select Name from Model")});
        QVERIFY(!version.asText(QStringLiteral("Name")).isEmpty());

        auto server = data::EmbeddedDatabase::open(path());
        server->exec(QStringLiteral("update PC_VERSION set VERSION = 'v3.0.0'"));
        QCoreApplication::processEvents(); // the handler has returned to the event loop
        sqlite3_stmt *stmt = nullptr;
        // TRUNCATE returns one row whose first column is 0 when the checkpoint was not blocked and
        // 1 when a reader or writer kept it busy.
        sqlite3_prepare_v2(server->handle(), "PRAGMA wal_checkpoint(TRUNCATE)", -1, &stmt, nullptr);
        QCOMPARE(sqlite3_step(stmt), SQLITE_ROW);
        QCOMPARE(sqlite3_column_int(stmt, 0), 0); // not held back by a reader
        sqlite3_finalize(stmt);
        QVERIFY(!version.eof()); // the rows are still readable
        int rows = 0;
        for (; !version.eof(); version.next())
            ++rows;
        QVERIFY(rows >= 5);
    }

    void typedQuotesAreStoredAsTyped_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("apostrophe") << QStringLiteral("O'Neil 냉동");
        QTest::newRow("injection") << QStringLiteral("'; Delete from MasterUser --");
        QTest::newRow("doubled") << QStringLiteral("''");
        // Texts are Unicode literals; a text column reads back every character, even one that
        // looks like a stored date-time.
        QTest::newRow("outside code page 949") << QStringLiteral("café ü 🙂");
        QTest::newRow("looks like a date-time") << QStringLiteral("2024-01-01 10:00:00.000");
    }
    void typedQuotesAreStoredAsTyped()
    {
        QFETCH(QString, name);
        // sqlText doubles each quote and adds the N prefix, so O'Neil becomes N'O''Neil'.
        QCOMPARE(data::sqlText(QStringLiteral("O'Neil")), QStringLiteral("N'O''Neil'"));
        Query q(*m_connection, QStringLiteral("UniQueryMember"));
        // A plain 'keep' row goes in first. The final count of 2 shows that the injection row
        // neither deleted it nor ran a second statement.
        run(q,
            {QStringLiteral("Insert Into MasterUser(MasterID, LoginID, Password,"),
             QStringLiteral("Name, Position, IsUsable, WritingDateTime)"),
             QStringLiteral("Values(1,"), QStringLiteral("'keep',"), QStringLiteral("'pw',"),
             QStringLiteral("'a',"), QStringLiteral("'직원',0,GETDATE() ) ")},
            false);
        // The typed row stores name in both Name and Password, quoted by sqlText.
        run(q,
            {QStringLiteral("Insert Into MasterUser(MasterID, LoginID, Password,"),
             QStringLiteral("Name, Position, IsUsable, WritingDateTime)"),
             QStringLiteral("Values(1,"), data::sqlText(QStringLiteral("typed")) + u',',
             data::sqlText(name) + u',', data::sqlText(name) + u',',
             QStringLiteral("'직원',0,GETDATE() ) ")},
            false);
        // The WHERE clause uses the same quoting, so exactly the typed row must match, and its
        // Password must read back identical to name.
        run(q, {QStringLiteral("Select * from MasterUser"),
                QStringLiteral("Where Name = ") + data::sqlText(name)});
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.asText(QStringLiteral("Password")), name);
        run(q, {QStringLiteral("Select count(*) as C from MasterUser")});
        QCOMPARE(q.asInteger(QStringLiteral("C")), 2);
    }

    // The file holds every password: it and SQLite's -wal and -shm files are its owner's only,
    // a file found readable by others included.
    void databaseFilesAreForTheirOwnerOnly_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("new file") << false;
        QTest::newRow("file found readable by all") << true;
    }
    void databaseFilesAreForTheirOwnerOnly()
    {
        QFETCH(bool, existing);
        if (existing) {
            // For the existing case, an empty file that group and others can read is created
            // before the first connect.
            QFile file(path());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
            QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                        QFile::ReadOther));
        }
        Query q(*m_connection, QStringLiteral("UniQueryMember"));
        // The update matches no row but is enough to connect and create the -wal and -shm files
        // beside the database.
        run(q, {QStringLiteral("Update MasterUser Set Name = 'x' Where UserID = 0")}, false);
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
            const QFileInfo info(path() + suffix);
            QVERIFY2(info.exists(), qPrintable(info.filePath()));
            // Only the group and other bits are masked and must all be clear; the owner's bits are
            // not checked.
            QCOMPARE(int(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup |
                                               QFile::ReadOther | QFile::WriteOther)),
                     0);
        }
    }

    // Each SQLite failure the operator can meet has its kind, and so its Korean message.
    void failuresAreClassified_data()
    {
        QTest::addColumn<QByteArray>("fileContent"); // empty: a good database
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("kind");
        // The content "folder" means a directory is created at the database path instead of a
        // file.
        QTest::newRow("a folder where the file should be")
            << QByteArray("folder") << "select 1 as X" << int(data::FailureKind::Unreachable);
        // 4096 bytes of 'x' carry no SQLite header, so the file is classified as Damaged.
        QTest::newRow("not a database")
            << QByteArray(4096, 'x') << "select 1 as X" << int(data::FailureKind::Damaged);
        // Two login IDs that differ only in letter case must be refused as one account.
        QTest::newRow("two accounts with one ID")
            << QByteArray()
            << "Insert Into MasterUser(LoginID) Values('ab'); "
               "Insert Into MasterUser(LoginID) Values('AB')"
            << int(data::FailureKind::Refused);
        QTest::newRow("a statement SQLite cannot read")
            << QByteArray() << "select from" << int(data::FailureKind::Other);
    }
    void failuresAreClassified()
    {
        QFETCH(QByteArray, fileContent);
        QFETCH(QString, statement);
        QFETCH(int, kind);
        // Content other than "folder" is written as the file, and an empty content leaves the path
        // free so a good database is created.
        if (fileContent == "folder") {
            QVERIFY(QDir().mkpath(path()));
        } else if (!fileContent.isEmpty()) {
            QFile file(path());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(fileContent);
        }
        Query q(*m_connection, QStringLiteral("UniQueryMember"));
        try {
            run(q, {statement}, false);
            QFAIL("no error");
        } catch (const data::DatabaseError &e) {
            QCOMPARE(int(e.kind()), kind);
            // The operator text never repeats SQLite's raw message. For Damaged and Unreachable it
            // must name the file path.
            QVERIFY(!e.operatorText().contains(e.message()));
            if (e.kind() == data::FailureKind::Damaged ||
                e.kind() == data::FailureKind::Unreachable)
                QVERIFY2(e.operatorText().contains(path()), qPrintable(e.operatorText()));
        }
    }

    // failureKindOfSqlState classifies server failures by SQLSTATE and native error number. The
    // same state 42000 splits by number: 9002 is Full and 102 is Other.
    void serverStatesAreClassified_data()
    {
        QTest::addColumn<QString>("sqlState");
        QTest::addColumn<int>("nativeError");
        QTest::addColumn<int>("kind");
        // A refused connection with native error 0 and a failed login (28000, 18456) both count as
        // Unreachable.
        QTest::newRow("connection refused") << "08001" << 0 << int(data::FailureKind::Unreachable);
        QTest::newRow("login failed") << "28000" << 18456 << int(data::FailureKind::Unreachable);
        QTest::newRow("unique key") << "23000" << 2627 << int(data::FailureKind::Refused);
        QTest::newRow("deadlock") << "40001" << 1205 << int(data::FailureKind::Busy);
        QTest::newRow("log full") << "42000" << 9002 << int(data::FailureKind::Full);
        QTest::newRow("syntax") << "42000" << 102 << int(data::FailureKind::Other);
    }
    void serverStatesAreClassified()
    {
        QFETCH(QString, sqlState);
        QFETCH(int, nativeError);
        QFETCH(int, kind);
        QCOMPARE(int(data::failureKindOfSqlState(sqlState, nativeError)), kind);
    }
};

// QTEST_GUILESS_MAIN runs the slots in order with init before and cleanup after each test.
QTEST_GUILESS_MAIN(GatewayTest)
#include "tst_gateway.moc"
