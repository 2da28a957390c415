// Sign-in: the account check, the sign-in state, Env.ini, the administrator's push token and the
// sign-in push row, the dashboard opening maximised; and how the screen looks.
#include "ConsoleFixture.h"
#include "accounts/Accounts.h"
#include "app/EnvSettings.h"
#include "app/TarvineApplication.h"
#include "app/WholeFileWriter.h"
#include "data/DatabaseError.h"
#include "navigation/Navigation.h"
#include "widgets/RoundedRectangle.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using testing::ConsoleFixture;

// Each slot builds its own ConsoleFixture in a fresh QTemporaryDir, so no case sees another's
// database, PushData rows or Env.ini. initTestCase only sets the application-wide look and quit
// behaviour.
class SignInTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void signInCases_data();
    void signInCases();
    void unreachableDatabaseKeepsTheSmallSignInWindow();
    void failingFirstRefreshIsReported();
    void fullDiskAtSignInIsNamedAsSuch();
    void rememberedSignInOnlyFillsTheFields_data();
    void rememberedSignInOnlyFillsTheFields();
    void showPasswordBoxUnmasksThePassword();
    void signInScreenLooksFinished();
};

void SignInTest::initTestCase()
{
    app::applyConsoleLook(*qApp);
    // Keeps the application running when a fixture's window, destroyed at the end of each case,
    // was the last one open.
    QApplication::setQuitOnLastWindowClosed(false);
}

// Accounts of every case: administrator ADMIN1 / Secret1 and its staff STAFF1 / pw1.
// phones: "loginId:token:daysAgo" registrations of the phone app.
void SignInTest::signInCases_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("password");
    // signInCases splits each entry on ':' into login ID, token and age in days, and passes them
    // to addPhone.
    QTest::addColumn<QStringList>("phones");
    QTest::addColumn<QString>("message"); // empty: signed in
    // Every refused row expects true. The state left after a refused sign-in therefore reads as
    // staff, and ImageManage stays hidden.
    QTest::addColumn<bool>("staff");
    // Empty where the sign-in is refused or where no administrator phone qualifies.
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("pushMessage"); // empty: no row queued

    // A token registered one day ago under the administrator's ID. Every successful row that uses
    // it expects tokA, the staff row included.
    const QStringList adminPhone{QStringLiteral("ADMIN1:tokA:1")};
    QTest::newRow("administrator") << "ADMIN1"
                                   << "Secret1" << adminPhone << "" << false << "tokA"
                                   << "ADMIN1(PC)가 접속되었습니다";
    // The ID matches in any case. The push message and the ID label keep it as typed, "admin1"
    // rather than "ADMIN1".
    QTest::newRow("lower-case ID") << "admin1"
                                   << "Secret1" << adminPhone << "" << false << "tokA"
                                   << "admin1(PC)가 접속되었습니다";
    // The password comparison is case-sensitive: "secret1" against "Secret1" is refused with the
    // wrong-password message.
    QTest::newRow("password in other case")
        << "ADMIN1"
        << "secret1" << adminPhone << "비밀번호가 틀렸습니다." << true << ""
        << "";
    // Refused as typed, before anything is looked up or remembered.
    QTest::newRow("pasted line break in the password")
        << "ADMIN1"
        << "Secret1\n[Alarm]\nG=0" << adminPhone
        << "아이디와 비밀번호에는 줄바꿈이나 제어 문자를 쓸 수 없습니다" << true << ""
        << "";
    // An empty ID gets the same message as an unknown one.
    QTest::newRow("empty ID") << ""
                              << "Secret1" << adminPhone << "아이디가 틀렸습니다." << true << ""
                              << "";
    QTest::newRow("unknown ID") << "NOBODY"
                                << "x" << adminPhone << "아이디가 틀렸습니다." << true << ""
                                << "";
    // A staff sign-in still picks up the owner's administrator token and queues the push to it.
    // The message marks the staff PC instead of "(PC)".
    QTest::newRow("staff, lower-case ID") << "staff1"
                                          << "pw1" << adminPhone << "" << true << "tokA"
                                          << "staff1(부-PC)가 접속되었습니다";
    // Sign-in succeeds, but a phone registered 31 days ago yields no token and no PushData row.
    QTest::newRow("administrator phone 31 days old")
        << "ADMIN1"
        << "Secret1" << QStringList{"ADMIN1:tokOld:31"} << "" << false << ""
        << "";
    // Of two administrator phones registered 5 and 2 days ago, the newer one gives its token.
    QTest::newRow("newest of two phones")
        << "ADMIN1"
        << "Secret1" << QStringList{"ADMIN1:tokOld:5", "ADMIN1:tokNew:2"} << "" << false << "tokNew"
        << "ADMIN1(PC)가 접속되었습니다";
    // A phone registered under the staff member's own ID is not used: the token stays empty and
    // nothing is queued.
    QTest::newRow("only a staff phone") << "STAFF1"
                                        << "pw1" << QStringList{"STAFF1:tokS:1"} << "" << true << ""
                                        << "";
}

// Every row starts with the same accounts. Each check then follows from whether message is empty,
// so one table drives the dialogs, the screen, the window state, the sign-in fields, PushData and
// Env.ini.
void SignInTest::signInCases()
{
    QFETCH(QString, id);
    QFETCH(QString, password);
    QFETCH(QStringList, phones);
    QFETCH(QString, message);
    QFETCH(bool, staff);
    QFETCH(QString, token);
    QFETCH(QString, pushMessage);

    QTemporaryDir folder;
    ConsoleFixture f(folder.path());
    const qint64 master = f.createOwner(QStringLiteral("ADMIN1"), QStringLiteral("Secret1"),
                                        QStringLiteral("냉동상회"));
    // A second owner in the table, so LoginMasterID has to come out as ADMIN1's ID and not as any
    // other account's.
    f.createOwner(QStringLiteral("OTHER"), QStringLiteral("o"), QStringLiteral("다른회사"));
    f.addStaff(master, QStringLiteral("STAFF1"), QStringLiteral("pw1"), QStringLiteral("김직원"));
    for (const QString &phone : phones) {
        const QStringList parts = phone.split(u':');
        // For example, "ADMIN1:tokOld:31" registers token tokOld for ADMIN1 thirty-one days ago.
        f.addPhone(parts[0], parts[1], parts[2].toInt());
    }

    f.signIn(id, password);

    const bool signedIn = message.isEmpty();
    // A refusal shows exactly one message, and a success shows none.
    QCOMPARE(f.dialogs().messages, signedIn ? QStringList() : QStringList{message});
    // The ID label carries the ID as typed in every row, refused ones included.
    QCOMPARE(f.control<QLabel>(QStringLiteral("Text_UserID"))->text(), id);
    QCOMPARE(f.activeScreen(),
             signedIn ? QStringLiteral("TabItemMain") : QStringLiteral("TabItemLogin"));
    QCOMPARE(f.window().isMaximized(), signedIn);
    QCOMPARE(f.window().signIn().IsStaffUser, staff);
    // createOwner returns qint64 and LoginMasterID is qint32, hence the cast. Zero means nobody is
    // signed in.
    QCOMPARE(f.window().signIn().LoginMasterID, signedIn ? qint32(master) : 0);
    QCOMPARE(f.window().signIn().AdminPushToken, token);
    QCOMPARE(f.control(QStringLiteral("ImageManage"))->isHidden(), staff);
    // The bars come with the dashboard.
    QCOMPARE(f.control(QStringLiteral("Rectangletop"))->isVisible(), signedIn);
    QCOMPARE(f.control(QStringLiteral("RectangleMain"))->isVisible(), signedIn);

    // At most one PushData row is queued. Its token, title and text are checked only when a row is
    // expected.
    QCOMPARE(f.scalar("Select Count(*) as V from PushData").toInt(), pushMessage.isEmpty() ? 0 : 1);
    if (!pushMessage.isEmpty()) {
        QCOMPARE(f.scalar("Select Token as V from PushData").toString(), token);
        QCOMPARE(f.scalar("Select Title as V from PushData").toString(),
                 QStringLiteral("로그인 알림"));
        QCOMPARE(f.scalar("Select Msg as V from PushData").toString(), pushMessage);
    }

    // Env.ini is read back from the same folder. It exists only after a successful sign-in.
    const app::EnvSettings env(folder.path());
    QCOMPARE(env.exists(), signedIn);
    if (signedIn)
        QCOMPARE(env.read().loginId, id); // as typed, not upper-cased
}

// With the database path pointing at a folder, the sign-in reports the Unreachable failure. The
// window stays small, nobody is signed in and Env.ini is not written.
void SignInTest::unreachableDatabaseKeepsTheSmallSignInWindow()
{
    QTemporaryDir folder;
    // A folder where the database file should be: the database cannot be opened.
    ConsoleFixture f(folder.path(), folder.path());
    f.signIn(QStringLiteral("ADMIN1"), QStringLiteral("Secret1"));

    QCOMPARE(f.dialogs().messages.size(), 1);
    // Compared with startsWith, because the message may continue after the failure text. The full
    // message is printed if the check fails.
    QVERIFY2(f.dialogs().messages.constFirst().startsWith(
                 data::failureText(data::FailureKind::Unreachable, folder.path())),
             qPrintable(f.dialogs().messages.constFirst()));
    QCOMPARE(f.activeScreen(), QStringLiteral("TabItemLogin"));
    QVERIFY(!f.window().isMaximized());
    QCOMPARE(f.window().signIn().LoginMasterID, 0);
    QVERIFY(!app::EnvSettings(folder.path()).exists());
}

// The dashboard's first refresh fails (its alarm count has no table to count): the sign-in says
// so with its own message instead of leaving the operator before an empty dashboard.
void SignInTest::failingFirstRefreshIsReported()
{
    QTemporaryDir folder;
    ConsoleFixture f(folder.path());
    f.createOwner(QStringLiteral("ADMIN1"), QStringLiteral("Secret1"), QStringLiteral("냉동상회"));
    // The DROP below is only attempted once this connection opens; QVERIFY ends the case
    // otherwise.
    QVERIFY(::testing::openWorkerConnection(f.window().worker()));
    f.run(QStringLiteral("DROP TABLE Alarm"));
    f.signIn(QStringLiteral("ADMIN1"), QStringLiteral("Secret1"));
    // The operator sees only the generic Other failure text. The SQLite error text is found in the
    // log memo instead.
    QCOMPARE(f.dialogs().messages, QStringList{data::failureText(data::FailureKind::Other)});
    QVERIFY(f.window().log().toPlainText().contains(QStringLiteral("no such table: Alarm")));
}

// A full disk refuses the remembered sign-in: the operator reads that the file could not be
// saved, not that the internet is down.
void SignInTest::fullDiskAtSignInIsNamedAsSuch()
{
    QTemporaryDir folder;
    ConsoleFixture f(folder.path());
    f.createOwner(QStringLiteral("ADMIN1"), QStringLiteral("Secret1"), QStringLiteral("냉동상회"));
    {
        // Scoped to the sign-in alone: the condition ends with this block, before the checks run.
        const testing::FullDisk full(1);
        f.signIn(QStringLiteral("ADMIN1"), QStringLiteral("Secret1"));
    }
    // The single message is the file writer's failure text naming Env.ini in this folder.
    QCOMPARE(f.dialogs().messages,
             QStringList{app::WholeFileWriter::failureText(folder.filePath("Env.ini"))});
    QCOMPARE(f.activeScreen(), QStringLiteral("TabItemLogin"));
    QVERIFY(!app::EnvSettings(folder.path()).exists());
}

void SignInTest::rememberedSignInOnlyFillsTheFields_data()
{
    QTest::addColumn<bool>("autoLogin");
    QTest::newRow("자동로그인 ticked") << true;
    QTest::newRow("자동로그인 not ticked") << false;
}

// The first fixture signs in and is destroyed at the end of its block. The second opens on the
// same folder and reads the Env.ini left behind.
void SignInTest::rememberedSignInOnlyFillsTheFields()
{
    QFETCH(bool, autoLogin);
    QTemporaryDir folder;
    {
        ConsoleFixture first(folder.path());
        // The account is created as "Admin1" and signed in as "admin1", so the ID field afterwards
        // shows the typed form.
        first.createOwner(QStringLiteral("Admin1"), QStringLiteral("Secret1"),
                          QStringLiteral("회사"));
        first.signIn(QStringLiteral("admin1"), QStringLiteral("Secret1"), autoLogin);
        QCOMPARE(first.activeScreen(), QStringLiteral("TabItemMain"));
    }
    ConsoleFixture next(folder.path());
    QCOMPARE(next.control<QLineEdit>(QStringLiteral("EditID"))->text(), QStringLiteral("admin1"));
    QCOMPARE(next.control<QLineEdit>(QStringLiteral("EditPW"))->text(),
             autoLogin ? QStringLiteral("Secret1") : QString());
    QCOMPARE(next.control<QCheckBox>(QStringLiteral("CheckBoxLoginAuto"))->isChecked(), autoLogin);
    // No sign-in happens by itself.
    QTest::qWait(300);
    QCOMPARE(next.activeScreen(), QStringLiteral("TabItemLogin"));
    QCOMPARE(next.window().signIn().LoginMasterID, 0);
}

void SignInTest::showPasswordBoxUnmasksThePassword()
{
    QTemporaryDir folder;
    ConsoleFixture f(folder.path());
    auto *password = f.control<QLineEdit>(QStringLiteral("EditPW"));
    auto *show = f.control<QCheckBox>(QStringLiteral("CheckBoxPassword"));
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    // Clicked near the left edge at half height, where the check box draws its indicator, as an
    // operator would.
    QTest::mouseClick(show, Qt::LeftButton, {}, QPoint(8, show->height() / 2));
    QVERIFY(show->isChecked());
    QCOMPARE(password->echoMode(), QLineEdit::Normal);
    // Unchecking by setChecked, with no click, masks the password again: the echo mode follows the
    // check state however it changes.
    show->setChecked(false);
    QCOMPARE(password->echoMode(), QLineEdit::Password);
}

// The sign-in window as the operator first sees it: the controls lie inside the window, the
// buttons show their hover look, and the Korean texts are drawn (not empty boxes).
void SignInTest::signInScreenLooksFinished()
{
    // The sign-in subsystems alone in the 450 x 855 window.
    QTemporaryDir folder;
    testing::TestServices test(folder.path());
    // The services are moved into the shell, and only the navigation and account subsystems are
    // built on it, without a full fixture.
    app::TfTarvine shell(std::move(test.services));
    navigation::Navigation navigation(shell);
    accounts::Accounts accounts(shell);
    shell.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shell));
    QCOMPARE(shell.size(), QSize(450, 855));
    const QRect window = shell.rect();
    // Each listed control must exist, be visible and lie wholly inside the window's rectangle.
    for (const char *name : {"EditID", "EditPW", "CheckBoxLoginAuto", "RectangleLogin",
                             "RectangleJoin", "TextNote", "TextNote5", "TextServer"}) {
        QWidget *control = shell.findChild<QWidget *>(QString::fromLatin1(name));
        QVERIFY2(control && control->isVisible(), name);
        // mapTo gives the control's top-left corner in shell coordinates, so nested controls are
        // compared in one frame.
        const QRect area(control->mapTo(&shell, QPoint(0, 0)), control->size());
        QVERIFY2(window.contains(area), name);
    }
    QCOMPARE(shell.findChild<QLabel *>(QStringLiteral("TextVersion"))->text(),
             QStringLiteral("v1.0.1"));
    // QFontInfo reports the family actually resolved, so a CJK match shows the Korean glyphs can
    // be drawn, whatever family was requested.
    QVERIFY(QFontInfo(shell.findChild<QWidget *>(QStringLiteral("TextLogin"))->font())
                .family()
                .contains(u"CJK"));

    auto *login = shell.findChild<widgets::RoundedRectangle *>(QStringLiteral("RectangleLogin"));
    // Enter and Leave go to the TextLogin label, yet the fill checked is RectangleLogin's.
    // Hovering the text turns the rectangle white, and leaving restores 0x74A3F2.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(shell.findChild<QWidget *>(QStringLiteral("TextLogin")), &enter);
    QCOMPARE(login->fill(), QColor(Qt::white));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(shell.findChild<QWidget *>(QStringLiteral("TextLogin")), &leave);
    QCOMPARE(login->fill(), QColor(0x74, 0xA3, 0xF2));

    const QImage shot = shell.grab().toImage();
    // Screenshots are saved only when TARVINE_SCREENSHOT_DIR is set. The other screens are
    // activated and grabbed in turn, then Login is reactivated.
    if (const QByteArray dir = qgetenv("TARVINE_SCREENSHOT_DIR"); !dir.isEmpty()) {
        shot.save(QString::fromLocal8Bit(dir) + QStringLiteral("/sign-in.png"));
        for (const char *screen : {"TabItemJoin", "TabItemMember", "TabItemManage"}) {
            shell.activate(testing::page(QString::fromLatin1(screen)));
            shell.grab().save(QString::fromLocal8Bit(dir) + u'/' + QString::fromLatin1(screen) +
                              QStringLiteral(".png"));
        }
        shell.activate(app::Page::Login);
    }
    // The grab has the window's size, 450 x 855.
    QCOMPARE(shot.size(), QSize(450, 855));
}

QTEST_MAIN(SignInTest)
#include "tst_signin.moc"
