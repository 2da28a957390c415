// Sign-up of a new owner: the checks in their order, the existence check, the account it creates,
// and the return to the sign-in screen with the new ID.
#include "ConsoleFixture.h"
#include "app/TarvineApplication.h"

#include <QLabel>
#include <QLineEdit>

using testing::ConsoleFixture;

// init gives every test function a fresh folder and fixture, with owner OWNER as the only account,
// and opens the sign-up screen. cleanup releases both.
class SignUpTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void checksComeInOrder_data();
    void checksComeInOrder();
    void existingIdInAnotherCaseIsRefused();
    void newOwnerCanSignInAtOnce_data();
    void newOwnerCanSignInAtOnce();

private:
    void fill(const QString &id, const QString &password, const QString &confirmation,
              const QString &company);
    void submit();
    int accounts();

    // Held by unique_ptr so init can replace them for each test function and cleanup can release
    // them in order.
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<ConsoleFixture> m_f;
};

void SignUpTest::initTestCase()
{
    app::applyConsoleLook(*qApp);
    QApplication::setQuitOnLastWindowClosed(false);
}

void SignUpTest::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_f = std::make_unique<ConsoleFixture>(m_folder->path());
    // OWNER is the one account before any sign-up, so accounts() stays 1 whenever a sign-up is
    // refused.
    m_f->createOwner(QStringLiteral("OWNER"), QStringLiteral("pw"), QStringLiteral("기존회사"));
    m_f->click(QStringLiteral("TextJoin"));
    QCOMPARE(m_f->activeScreen(), QStringLiteral("TabItemJoin"));
    // The sign-up screen's background picture must have loaded.
    QVERIFY(!m_f->control<QLabel>(QStringLiteral("ImageJoinBack"))->pixmap().isNull());
}

void SignUpTest::cleanup()
{
    // The fixture goes first, while the folder it works in still exists.
    m_f.reset();
    m_folder.reset();
}

void SignUpTest::fill(const QString &id, const QString &password, const QString &confirmation,
                      const QString &company)
{
    m_f->control<QLineEdit>(QStringLiteral("EditJoinID"))->setText(id);
    m_f->control<QLineEdit>(QStringLiteral("EditJoinPW"))->setText(password);
    m_f->control<QLineEdit>(QStringLiteral("EditJoinPW2"))->setText(confirmation);
    m_f->control<QLineEdit>(QStringLiteral("EditJoinCompany"))->setText(company);
}

// Checks the wait dialog's text right after the click. QTRY_VERIFY then polls until the dialog
// closes, so every check after submit sees the finished sign-up.
void SignUpTest::submit()
{
    m_f->click(QStringLiteral("TextJoinAdd"));
    QCOMPARE(m_f->window().waitDialog().message(), QStringLiteral("등록중입니다."));
    QTRY_VERIFY(!m_f->window().waitDialog().isShown());
}

int SignUpTest::accounts()
{
    // Counts every MasterUser row, owners and staff alike.
    return m_f->scalar(QStringLiteral("Select Count(*) as V from MasterUser")).toInt();
}

void SignUpTest::checksComeInOrder_data()
{
    QTest::addColumn<QStringList>("entries"); // ID, password, confirmation, company
    QTest::addColumn<QString>("message");
    // Only the first failing check is reported: with nothing typed, the missing ID wins.
    QTest::newRow("nothing typed") << QStringList{"", "", "", ""} << "아이디가 입력되지 않았습니다";
    // The password is empty and the confirmation differs. The empty-password message comes before
    // the mismatch.
    QTest::newRow("ID only") << QStringList{"NEW", "", "x", ""} << "비밀번호가 입력되지 않았습니다";
    // The confirmation is compared case-sensitively.
    QTest::newRow("confirmation in other case")
        << QStringList{"NEW", "abc", "ABC", ""} << "비밀번호가 일치하지 않습니다";
    QTest::newRow("no company") << QStringList{"NEW", "abc", "abc", ""}
                                << "업체명이 입력되지 않았습니다";
    // The ID check comes after the typed fields: an existing ID with no company is a company error.
    QTest::newRow("existing ID, no company")
        << QStringList{"OWNER", "abc", "abc", ""} << "업체명이 입력되지 않았습니다";
    // Remembered in Env.ini one line a value: a pasted line break is refused here already.
    QTest::newRow("pasted line break")
        << QStringList{"NEW", "pw\n[Alarm]", "pw\n[Alarm]", "회사"}
        << "아이디와 비밀번호에는 줄바꿈이나 제어 문자를 쓸 수 없습니다";
}

void SignUpTest::checksComeInOrder()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, message);
    fill(entries[0], entries[1], entries[2], entries[3]);
    submit();
    QCOMPARE(m_f->dialogs().messages, QStringList{message});
    // A refused sign-up stays on the sign-up screen and writes no account.
    QCOMPARE(m_f->activeScreen(), QStringLiteral("TabItemJoin"));
    QCOMPARE(accounts(), 1);
}

void SignUpTest::existingIdInAnotherCaseIsRefused()
{
    // "owner" against the existing "OWNER": the existence check ignores case.
    fill(QStringLiteral("owner"), QStringLiteral("abc"), QStringLiteral("abc"),
         QStringLiteral("새회사"));
    submit();
    QCOMPARE(m_f->dialogs().messages, QStringList{QStringLiteral("이미 존재하는 아이디입니다")});
    QCOMPARE(m_f->activeScreen(), QStringLiteral("TabItemJoin"));
    QCOMPARE(accounts(), 1);
}

void SignUpTest::newOwnerCanSignInAtOnce_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("password");
    // Blanks count as typed: nothing is trimmed.
    QTest::newRow("blanks") << QStringLiteral("NewOwner") << QStringLiteral("Pw 1");
    // The sign-in upper-cases the ID ("CAFÉ"); the database folds case beyond ASCII.
    QTest::newRow("accented ID") << QStringLiteral("café") << QStringLiteral("pw");
    // A password of date-time shape is stored as typed, not in the database's date form.
    QTest::newRow("date-shaped password")
        << QStringLiteral("DateOwner") << QStringLiteral("2024-05-01 10:00:00");
}

// After sign-up the screen returns to sign-in with the new ID filled in and the password empty.
// The account then signs in at once as an administrator.
void SignUpTest::newOwnerCanSignInAtOnce()
{
    QFETCH(QString, id);
    QFETCH(QString, password);
    fill(id, password, password, QStringLiteral("새 회사"));
    submit();
    QCOMPARE(m_f->dialogs().messages, QStringList());
    QCOMPARE(m_f->activeScreen(), QStringLiteral("TabItemLogin"));
    QCOMPARE(m_f->control<QLineEdit>(QStringLiteral("EditID"))->text(), id);
    QCOMPARE(m_f->control<QLineEdit>(QStringLiteral("EditPW"))->text(), QString());
    // Max(UserID) picks the row just created. "(MasterID = UserID)" gives 1 when the new account
    // is its own master, and the password must come back exactly as typed.
    QCOMPARE(m_f->scalar("Select Position || '/' || Name || '/' || (MasterID = UserID) || '/' || "
                         "Password as V from MasterUser Where UserID = (Select Max(UserID) From "
                         "MasterUser)")
                 .toString(),
             QStringLiteral("관리자/새 회사/1/") + password);

    // Signs in with the values exactly as typed, blanks and accented letters included.
    m_f->signIn(id, password);
    QCOMPARE(m_f->dialogs().messages, QStringList());
    QCOMPARE(m_f->activeScreen(), QStringLiteral("TabItemMain"));
    QCOMPARE(m_f->window().signIn().IsStaffUser, false);
}

QTEST_MAIN(SignUpTest)
#include "tst_signup.moc"
