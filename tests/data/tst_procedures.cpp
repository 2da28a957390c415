// The embedded stored procedures: accounts, the dashboard page, commands and registration.
#include "SeededDatabase.h"
#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "data/EmbeddedDatabase.h"
#include "data/Query.h"

#include <QTemporaryDir>
#include <QtTest>

// Each test gets a freshly seeded database, because init and cleanup run around every test
// function; the helpers reuse one shared query, so a reference returned by one helper becomes
// stale once another helper runs.
class ProceduresTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Owned here and destroyed after m_query in cleanup, since the query is built on it.
    std::unique_ptr<data::Connection> m_connection;
    // Shared by page, user, registerSerial and the tests; ownerOf uses its own query so that these
    // rows stay open.
    std::unique_ptr<data::Query> m_query;

    // Runs usp_Temp option 'A' for one owner and page, and returns the shared query opened on the
    // page's first row.
    data::Query &page(int masterId, int pageNo)
    {
        data::Query &q = *m_query;
        // Close then clear so the previous result and SQL text are gone before the new statement
        // is added.
        q.close();
        q.clear();
        q.add(QStringLiteral("Exec usp_Temp @Option = 'A', @MasterID = :MasterID, @Page = :Page, "
                             "@PAGE_SIZE = :PAGE_SIZE "));
        q.setInteger(QStringLiteral("MasterID"), masterId);
        q.setInteger(QStringLiteral("Page"), pageNo);
        // A page size of 12 gives owner 1's thirteen live controllers two pages: 12 rows on page 1
        // and 1 row on page 2.
        q.setInteger(QStringLiteral("PAGE_SIZE"), 12);
        q.open();
        return q;
    }

    // Reads ControllerID from the current row up to eof, so it consumes the query and should be
    // called right after open.
    QList<qint64> ids(data::Query &q)
    {
        QList<qint64> list;
        for (; !q.eof(); q.next())
            list << q.asInteger(QStringLiteral("ControllerID"));
        return list;
    }

    // Adds each line in turn to build one statement, binds every parameter as text, and executes
    // it.
    void user(const QStringList &lines, const QList<QPair<QString, QString>> &params)
    {
        data::Query &q = *m_query;
        q.close();
        q.clear();
        for (const QString &line : lines)
            q.add(line);
        for (const auto &[name, value] : params)
            q.setText(name, value);
        q.execute();
    }

    // Registers a serial to an owner through usp_Controller option 'F'; errors arrive as
    // DatabaseError from execute.
    void registerSerial(qint64 master, const QString &serial)
    {
        data::Query &q = *m_query;
        q.close();
        q.clear();
        q.add(QStringLiteral(
            "Exec usp_Controller @Option = 'F', @MasterID = :MasterID, @Serial= :Serial"));
        q.setInteger(QStringLiteral("MasterID"), master);
        q.setText(QStringLiteral("Serial"), serial);
        q.execute();
    }

    // Uses a separate query named "check" so the shared query's state is untouched; a serial with
    // no row gives 0.
    qint64 ownerOf(const QString &serial)
    {
        data::Query q(*m_connection, QStringLiteral("check"));
        q.add(QStringLiteral("select MasterID from ControllerInfo where SerialNo = :S"));
        q.setText(QStringLiteral("S"), serial);
        q.open();
        return q.eof() ? 0 : q.asInteger(QStringLiteral("MasterID"));
    }

private slots:

    void init()
    {
        m_connection = seed::connectToNew(m_dir.path());
        // Built after the connection so it can bind to it; recreated for every test.
        m_query = std::make_unique<data::Query>(*m_connection, QStringLiteral("UniQueryLogin"));
    }
    void cleanup()
    {
        // The query goes first because it was built on the connection.
        m_query.reset();
        m_connection.reset();
    }

    // With 12 per page and owner 1 holding controllers 1 to 13: page 1 gives 1 to 12, page 2 gives
    // 13, and page 3 is empty.
    void pagesHoldTwelveInStableOrder()
    {
        QList<qint64> first = ids(page(1, 1));
        QCOMPARE(first, (QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
        // Page 2 starts at the 13th controller; the removed one (14) and other owners' are absent.
        QCOMPARE(ids(page(1, 2)), QList<qint64>{13});
        // A page past the end returns no rows instead of an error.
        QCOMPARE(ids(page(1, 3)), QList<qint64>{});
        QCOMPARE(ids(page(3, 1)), QList<qint64>{15});
        // A negative owner ID also returns nothing instead of an error.
        QCOMPARE(ids(page(-1, 1)), QList<qint64>{});
        QCOMPARE(ids(page(77, 1)), QList<qint64>{}); // an owner without controllers
        // Asking for page 1 again must repeat the first result exactly, which shows the order is
        // fixed.
        QCOMPARE(ids(page(1, 1)), first);
    }

    // Checks that every dashboard column is present, then checks seeded values on controllers 1, 2
    // and 13.
    void pageRowHasEveryDashboardColumn()
    {
        data::Query &q = page(1, 1);
        const QStringList names = q.fieldNames();
        QStringList wanted = {QStringLiteral("ControllerID"),
                              QStringLiteral("ControllerName"),
                              QStringLiteral("ControllerModel"),
                              QStringLiteral("Serial"),
                              QStringLiteral("WDT"),
                              QStringLiteral("TempName"),
                              QStringLiteral("SetTempName"),
                              QStringLiteral("InCount"),
                              QStringLiteral("OutCount"),
                              QStringLiteral("CheckDate"),
                              QStringLiteral("Temp"),
                              QStringLiteral("SetTemp"),
                              QStringLiteral("HighTemp"),
                              QStringLiteral("LowTemp"),
                              QStringLiteral("DefrostMode"),
                              QStringLiteral("DefrostState"),
                              QStringLiteral("PowerState"),
                              QStringLiteral("Alarm"),
                              QStringLiteral("Err")};
        // Five numbered copies of six prefixes add 30 names to the 19 fixed ones.
        for (int i = 1; i <= 5; ++i)
            for (const char *prefix : {"In", "Out", "DIn", "DOut", "K%1Color2", "K%1Index"}) {
                const QString p = QString::fromLatin1(prefix);
                // A prefix with a placeholder takes the number inside, so "K%1Color2" with i = 3
                // gives "K3Color2"; the others take it at the end, so "In" gives "In3".
                wanted << (p.contains(u'%') ? p.arg(i) : p + QString::number(i));
            }
        for (const QString &name : wanted)
            QVERIFY2(names.contains(name), qPrintable(name));

        QCOMPARE(q.asText(QStringLiteral("ControllerName")), QStringLiteral("냉동창고1"));
        QCOMPARE(q.asText(QStringLiteral("ControllerModel")), QStringLiteral("RZ410"));
        QCOMPARE(q.asText(QStringLiteral("WDT")), QStringLiteral("2024-01-15 09:30:00"));
        QCOMPARE(q.asText(QStringLiteral("Out1")), QStringLiteral("압축기")); // the model's name
        QCOMPARE(q.asText(QStringLiteral("Out2")), QStringLiteral("My제상"));
        QCOMPARE(q.asInteger(QStringLiteral("OutCount")), 3);
        // Compared as a plain integer.
        QCOMPARE(q.asInteger(QStringLiteral("K1Color2")), 0x1E90FF);
        QCOMPARE(q.asInteger(QStringLiteral("K3Index")), 3);
        QCOMPARE(q.asBoolean(QStringLiteral("DIn1")), true);
        QCOMPARE(q.asFloat(QStringLiteral("Temp")), -18.5);
        QCOMPARE(q.asFloat(QStringLiteral("HighTemp")), -10.0);
        QCOMPARE(q.asDateTime(QStringLiteral("CheckDate")),
                 QDateTime(QDate(2024, 5, 10), QTime(11, 59, 30)));
        // Moves to controller 2, the second row of page 1.
        q.next();
        // The serial number with trailing blanks still finds its state.
        QCOMPARE(q.asInteger(QStringLiteral("ControllerID")), 2);
        QCOMPARE(q.asFloat(QStringLiteral("Temp")), -18.5);
        // An empty name reads back as a null QString.
        QCOMPARE(q.asText(QStringLiteral("ControllerName")), QString());

        // A controller that never reported is there, with its state read as NULL.
        data::Query &second = page(1, 2);
        QCOMPARE(second.asInteger(QStringLiteral("ControllerID")), 13);
        QVERIFY(second.isNull(QStringLiteral("CheckDate")));
        // A NULL PowerState reads as false.
        QCOMPARE(second.asBoolean(QStringLiteral("PowerState")), false);
    }

    // Signs up with option 'E', then looks the ID up with option 'O' in another letter case.
    void signUpThenSignInInAnotherLetterCase()
    {
        // The statement is split over two add calls, and the second starts with a comma, so the
        // lines are joined into one statement.
        user({QStringLiteral("Exec usp_User @Option = 'E', @LoginID = :LoginID, @Password = "
                             ":Password "),
              QStringLiteral(", @Name = :Name, @Position = :Position ")},
             {{QStringLiteral("LoginID"), QStringLiteral("NewOwner")},
              {QStringLiteral("Password"), QStringLiteral("Secret")},
              {QStringLiteral("Name"), QStringLiteral("새회사")},
              {QStringLiteral("Position"), QStringLiteral("관리자")}});
        user({QStringLiteral("Exec usp_User @Option = 'O', @LoginID = :LoginID")},
             {{QStringLiteral("LoginID"), QStringLiteral("NEWOWNER")}});
        data::Query &q = *m_query;
        QVERIFY(q.active()); // execute leaves the procedure's rows readable
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.asText(QStringLiteral("LoginID")), QStringLiteral("NewOwner"));
        QCOMPARE(q.asText(QStringLiteral("Password")), QStringLiteral("Secret"));
        // A new owner's MasterID equals its own UserID.
        QCOMPARE(q.asInteger(QStringLiteral("MasterID")), q.asInteger(QStringLiteral("UserID")));
        QVERIFY(q.asInteger(QStringLiteral("MasterID")) > 3);

        // The same ID again, in any letter case, is refused and creates nothing.
        QVERIFY_THROWS_EXCEPTION(
            data::DatabaseError,
            user({QStringLiteral("Exec usp_User @Option = 'E', @LoginID = :LoginID, @Password = "
                                 ":Password , @Name = :Name, @Position = :Position ")},
                 {{QStringLiteral("LoginID"), QStringLiteral("newowner")},
                  {QStringLiteral("Password"), QStringLiteral("x")},
                  {QStringLiteral("Name"), QStringLiteral("x")},
                  {QStringLiteral("Position"), QStringLiteral("관리자")}}));
        // After the refused sign-up, a lookup in a third letter case must still find exactly one
        // row.
        user({QStringLiteral("Exec usp_User @Option = 'O', @LoginID = :LoginID")},
             {{QStringLiteral("LoginID"), QStringLiteral("newOWNER")}});
        QCOMPARE(q.recordCount(), 1);
    }

    // Covers a new serial, a removed one, one the owner already has, one held by another owner,
    // and a blank one.
    void registrationOfUnknownFreeAndTakenSerials()
    {
        registerSerial(1, QStringLiteral("NEW000000001"));
        QCOMPARE(ownerOf(QStringLiteral("NEW000000001")), 1);
        // The new serial becomes controller 16 and joins owner 1's second page after 13.
        QCOMPARE(ids(page(1, 2)), (QList<qint64>{13, 16}));

        registerSerial(1, QStringLiteral("SN0014")); // removed earlier: free to take
        QCOMPARE(ownerOf(QStringLiteral("SN0014")), 1);

        registerSerial(1, QStringLiteral("SN0001")); // already this owner's: no change
        QCOMPARE(ownerOf(QStringLiteral("SN0001")), 1);

        try {
            registerSerial(1, QStringLiteral("SN0015")); // another owner's
            QFAIL("no error");
        } catch (const data::DatabaseError &e) {
            // The error must name the serial that was refused.
            QVERIFY2(e.message().contains(QStringLiteral("SN0015")), qPrintable(e.message()));
        }
        // A refused registration leaves the serial with owner 3.
        QCOMPARE(ownerOf(QStringLiteral("SN0015")), 3);
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError, registerSerial(1, QStringLiteral("  ")));
    }

    // Queues a set-temperature command with usp_Controller option 'T' and checks the row it leaves
    // in ControllerCommand.
    void commandsAreQueuedForTheDataServer()
    {
        data::Query &q = *m_query;
        q.close();
        q.clear();
        q.add(QStringLiteral("Exec usp_Controller @Option = 'T', @ControllerID = :ControllerID"));
        q.add(QStringLiteral(", @SetTemp = :SetTemp"));
        q.setInteger(QStringLiteral("ControllerID"), 999);
        q.setFloat(QStringLiteral("SetTemp"), 1.0);
        // Controller 999 does not exist, so the call fails.
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError, q.execute()); // no such controller

        // Rebinds only the ID and runs the same statement again, without adding its text a second
        // time.
        q.setInteger(QStringLiteral("ControllerID"), 1);
        q.execute();
        q.close();
        q.clear();
        q.add(QStringLiteral("select Command, SetTemp, DoneTime from ControllerCommand"));
        q.open();
        // Only one row, so the failed call for 999 queued nothing.
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.asFloat(QStringLiteral("SetTemp")), 1.0);
        // DoneTime stays NULL until the command has been processed.
        QVERIFY(q.isNull(QStringLiteral("DoneTime")));
    }

    void unknownProcedureOrOptionIsAnError()
    {
        // Both an unknown procedure and an unknown option of a known procedure raise
        // DatabaseError.
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError,
                                 user({QStringLiteral("Exec usp_Nothing @Option = 'A'")}, {}));
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError,
                                 user({QStringLiteral("Exec usp_User @Option = 'Z'")}, {}));
    }

    // An update followed by an insert into a column that does not exist; the whole batch must roll
    // back, update included.
    void failedBatchChangesNothing()
    {
        data::Query &q = *m_query;
        q.close();
        q.clear();
        q.add(QStringLiteral("Update MasterUser Set Name = 'changed'"));
        // Added as its own line but joined to the update, so only UserID 2 is changed.
        q.add(QStringLiteral("Where UserID = 2"));
        q.add(QStringLiteral("Insert Into MasterUser(NoSuchColumn) Values(1)"));
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError, q.execute());
        q.close();
        q.clear();
        q.add(QStringLiteral("select Name from MasterUser where UserID = 2"));
        q.open();
        // The seeded name is still there, so the update was undone.
        QCOMPARE(q.asText(QStringLiteral("Name")), QStringLiteral("김직원"));
    }
};

// Runs the tests without creating a GUI application.
QTEST_GUILESS_MAIN(ProceduresTest)
#include "tst_procedures.moc"
