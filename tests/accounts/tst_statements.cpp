// The statements of sign-in, sign-up, the push rows and the staff accounts as the handlers build
// them, run on the seeded database. A staff account of the second owner is added, so a lost
// owner filter shows.
#include "SeededDatabase.h"
#include "accounts/PushRecords.h"
#include "accounts/Statements.h"
#include "data/EmbeddedDatabase.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace accounts;

// Each test function gets a fresh database from init and loses it in cleanup, so rows that one
// data row inserts, changes or deletes never reach the next one.
class AccountStatementsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Held in a unique_ptr so that cleanup can destroy it by reset before the next init connects
    // anew in the same temporary directory.
    std::unique_ptr<data::Connection> m_connection;

private slots:
    // Adds a staff account of owner 3 (MasterID 3), which takes UserID 4. Any staff statement that
    // dropped its owner filter would then also return this row for owner 1.
    void init()
    {
        m_connection = seed::connectToNew(m_dir.path());
        // Opened first because the insert below goes through the embedded handle directly rather
        // than through a query.
        m_connection->open();
        // ModifiedDateTime is left out, which is why the expected staff rows below show staff3
        // with an empty field between IsUsable and WritingDateTime.
        data::execSql(m_connection->embeddedHandle(),
                      QStringLiteral("INSERT INTO MasterUser(UserID, MasterID, LoginID, Password, "
                                     "Name, Position, IsUsable, WritingDateTime) VALUES (4, 3, "
                                     "'staff3', 's3', '박직원', '직원', 0, "
                                     "'2024-01-04 00:00:00.000')"));
    }
    void cleanup() { m_connection.reset(); }

    // Each row gives the statement and whether it is opened or executed. It also gives an optional
    // query that reads the result back afterwards, the columns to read from the statement itself
    // when there is no such query, and the expected rows with their fields joined by '|'.
    void statementGivesItsRows_data()
    {
        seed::addStatementColumns();
        const auto open = seed::Run::Open;
        const auto execute = seed::Run::Execute;
        // Owners have MasterID equal to their UserID (the sign-up row reads it back as Own = 1),
        // so UserID <> MasterID keeps the staff accounts only. Ordering by UserID makes the
        // expected lists stable.
        const QString staffRows = QStringLiteral(
            "select UserID, MasterID, LoginID, Password, Name, Position, IsUsable, "
            "ModifiedDateTime, WritingDateTime from MasterUser where UserID <> MasterID "
            "order by UserID");

        // Sign-in and sign-up.
        QTest::newRow("sign-in lookup (the ID as typed, upper-cased)")
            << statements::accountLookup("STAFF1") << execute << QString()
            << "Password,MasterID,Name,Position" << QStringList{"spw|1|김직원|직원"};
        // No seeded account has this ID, so the empty result is what tells sign-up that the ID is
        // free.
        QTest::newRow("sign-up check of a new ID") << statements::accountLookup("newco") << execute
                                                   << QString() << "LoginID" << QStringList();
        // The seeded accounts and the one added in init end at UserID 4, so UserID > 4 reads only
        // the new account. Own = 1 and Position 관리자 show that it is its own owner, and the quote
        // in n'p comes back unchanged.
        QTest::newRow("sign-up creation")
            << statements::ownerCreation("NewCo", "n'p", "새회사") << execute
            << "select LoginID, Password, Name, Position, MasterID = UserID as Own "
               "from MasterUser where UserID > 4"
            << QString() << QStringList{"NewCo|n'p|새회사|관리자|1"};

        // Push rows.
        QTest::newRow("administrator token: the newest within 30 days")
            << data::Statement{PushRecords::tokenLookupLines(1), {}} << open << QString()
            << "push_token" << QStringList{"tok-new"};
        // Account 3's token was registered at 2024-04-10 12:00:00, exactly 30 days before the
        // seeded clock of 2024-05-10 12:00:00. It is still found, so the 30-day window includes
        // its boundary.
        QTest::newRow("administrator token registered exactly 30 days ago")
            << data::Statement{PushRecords::tokenLookupLines(3), {}} << open << QString()
            << "push_token,reg_date" << QStringList{"tok-30|2024-04-10 12:00:00"};
        // The row is read back from PushData, showing that the apostrophe in O'Neil survives and
        // that InsertTime takes the seeded clock.
        QTest::newRow("push row")
            << data::Statement{PushRecords::insertLines("tok-new", "로그인", "O'Neil 로그인"), {}}
            << execute << "select Token, Title, Msg, InsertTime from PushData" << QString()
            << QStringList{"tok-new|로그인|O'Neil 로그인|2024-05-10 12:00:00"};

        // Staff accounts: owner 1 has staff1 (UserID 2), owner 3 has staff3 (UserID 4).
        QTest::newRow("staff list of owner 1")
            << statements::staffList(1) << open << QString() << "UserID,LoginID,Password,Name"
            << QStringList{"2|staff1|spw|김직원"};
        // Only staff3, the account added in init, belongs to owner 3; staff1 of owner 1 must not
        // show up here.
        QTest::newRow("staff list of owner 3") << statements::staffList(3) << open << QString()
                                               << "UserID,LoginID" << QStringList{"4|staff3"};
        // An excluded UserID of 0 matches no seeded account, so nothing is left out, and STAFF1
        // still finds staff1 (UserID 2).
        QTest::newRow("ID taken, letter case ignored")
            << statements::loginIdTaken("STAFF1", 0) << open << QString() << QString()
            << QStringList{"2"};
        // Passing the account's own UserID leaves it out, so a row saved with its unchanged ID is
        // not reported as taken.
        QTest::newRow("ID of the row's own account is not taken")
            << statements::loginIdTaken("staff1", 2) << open << QString() << QString()
            << QStringList();
        // The apostrophe must not break the statement; no account has this ID, so the result is
        // empty.
        QTest::newRow("ID with a quote") << statements::loginIdTaken("o'brien", 0) << open
                                         << QString() << QString() << QStringList();
        // UserID 2 is updated: its ModifiedDateTime becomes the clock while WritingDateTime stays.
        // UserID 0 is inserted as the new UserID 5, with WritingDateTime set to the clock. The row
        // with an empty LoginID writes nothing, and staff3 of owner 3 is untouched.
        QTest::newRow("staff save: update, insert, an empty row skipped")
            << statements::staffSave(1, {{2, "staff1x", "p'2", "이름2"},
                                         {0, "new1", "np", "새직원"},
                                         {0, "", "x", "빈줄"}})
            << execute << staffRows << QString()
            << QStringList{"2|1|staff1x|p'2|이름2|직원|0|2024-05-10 12:00:00|2024-01-02 00:00:00",
                           "4|3|staff3|s3|박직원|직원|0||2024-01-04 00:00:00",
                           "5|1|new1|np|새직원|직원|0||2024-05-10 12:00:00"};
        // UserID 4 belongs to owner 3 and UserID 1 is owner 1's own account. Both are left exactly
        // as seeded, and neither nonzero ID causes an insert.
        QTest::newRow("staff save reaches neither another owner's account nor the administrator")
            << statements::staffSave(1,
                                     {{4, "taken3", "x", "남의직원"}, {1, "admin1x", "x", "관리"}})
            << execute << staffRows << QString()
            << QStringList{"2|1|staff1|spw|김직원|직원|0||2024-01-02 00:00:00",
                           "4|3|staff3|s3|박직원|직원|0||2024-01-04 00:00:00"};
        // The delete question reads the LoginID of the account to confirm. The next two rows give
        // no row at all, so no question can be asked about those accounts.
        QTest::newRow("staff delete question") << statements::staffAccount(2, 1) << open
                                               << QString() << "LoginID" << QStringList{"staff1"};
        QTest::newRow("staff delete question: another owner's account")
            << statements::staffAccount(4, 1) << open << QString() << "LoginID" << QStringList();
        QTest::newRow("staff delete question: the administrator")
            << statements::staffAccount(1, 1) << open << QString() << "LoginID" << QStringList();
        // All four accounts in UserID order: the expected result whenever a deletion must change
        // nothing.
        const QStringList everyLogin{"ADMIN1", "staff1", "Owner3", "staff3"};
        QTest::newRow("staff delete") << statements::staffDeletion(2, 1) << execute
                                      << "select LoginID from MasterUser order by UserID"
                                      << QString() << QStringList{"ADMIN1", "Owner3", "staff3"};
        QTest::newRow("staff delete: another owner's account stays")
            << statements::staffDeletion(4, 1) << execute
            << "select LoginID from MasterUser order by UserID" << QString() << everyLogin;
        QTest::newRow("staff delete: the administrator stays")
            << statements::staffDeletion(1, 1) << execute
            << "select LoginID from MasterUser order by UserID" << QString() << everyLogin;
    }

    // Runs the current data row on this test's connection and compares what it reads with the
    // row's expectation.
    void statementGivesItsRows() { seed::verifyStatementRow(*m_connection); }

    void nothingToSaveIsAnEmptyStatement()
    {
        // The only entry has an empty LoginID, so it is skipped and the statement is left with no
        // lines at all.
        QVERIFY(statements::staffSave(1, {{0, "", "pw", "이름"}}).lines.isEmpty());
    }

    // The audit rows of a staff save: a row per new account and per changed field, a changed
    // password named but never written; untouched and unnamed rows write none.
    void staffSaveAuditsEachChangeWithoutPasswords()
    {
        // kim changes ID and name, lee only the password, park nothing. On screen, choi is new,
        // and the last row has no ID and is ignored.
        const std::vector<statements::StaffEntry> stored = {{2, "kim", "secret1", "김직원"},
                                                            {5, "lee", "secret2", "이직원"},
                                                            {6, "park", "secret3", "박직원"}};
        const std::vector<statements::StaffEntry> onScreen = {{2, "kim2", "secret1", "김대리"},
                                                              {5, "lee", "newpass", "이직원"},
                                                              {6, "park", "secret3", "박직원"},
                                                              {0, "choi", "pw9", "최신입"},
                                                              {0, "", "pw", "빈칸"}};
        QStringList rows;
        for (const data::audit::Change &c : statements::staffChanges(stored, onScreen)) {
            // Staff changes carry no controller ID.
            QVERIFY(!c.controllerId);
            rows << QStringList{c.action, c.target, c.oldValue, c.newValue}.join(u'|');
        }
        // The password change keeps its old value empty and writes 변경됨 in place of the new one. A
        // new account logs its name as the new value.
        QCOMPARE(rows,
                 QStringList({"STAFF_CHANGE|kim · 아이디|kim|kim2",
                              "STAFF_CHANGE|kim · 이름|김직원|김대리",
                              "STAFF_CHANGE|lee · 비밀번호||변경됨", "STAFF_ADD|choi||최신입"}));
        // The changed password newpass contains "pass", so this fails if it leaks into any field
        // of any audit row.
        QVERIFY(!rows.join(u';').contains(QStringLiteral("pass")));
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(AccountStatementsTest)
#include "tst_statements.moc"
