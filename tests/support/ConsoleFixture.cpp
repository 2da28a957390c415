/*
 * Drives the whole console in tests. The constructor builds test services full of doubles, lets
 * the caller adjust them, hands them to a new console and shows its window. It keeps a pointer to
 * the scripted dialogs before the services are moved away. Controls are found by object name under
 * the main window and clicked with QTest. The seeding helpers run SQL through the window's
 * UniConnection1 with a query named "fixture", so rows written here are seen by the console's own
 * queries.
 */
#include "ConsoleFixture.h"

#include "data/Query.h"
#include "data/SqlText.h"

#include <QCheckBox>
#include <QLineEdit>

namespace testing {

app::Page page(const QString &name)
{
    // app::pageNamed gives no value for an unknown name, and qFatal then aborts the whole test
    // run, so a misspelt page in a data table cannot pass quietly.
    const std::optional<app::Page> page = app::pageNamed(name);
    if (!page)
        qFatal("no page named %s", qPrintable(name));
    return *page;
}

ConsoleFixture::ConsoleFixture(const QString &folder, const QString &databasePath,
                               const std::function<void(TestServices &)> &adjust, Screens screens)
{
    // The dialogs pointer is copied out before the services are moved into the console; the
    // console then owns the object, so m_dialogs stays usable while m_console lives.
    TestServices test(folder);
    // An empty path keeps the TestServices default, <folder>/Tarvine.db.
    if (!databasePath.isEmpty())
        test.services.database.embeddedPath = databasePath;
    // adjust runs after the path override, so it can still change the database endpoint or replace
    // any double.
    if (adjust)
        adjust(test);
    m_dialogs = test.dialogs;
    m_console = std::make_unique<console::Console>(std::move(test.services));
    // With BuiltOnFirstUse, screens are left to be built as the console first needs them.
    if (screens == Screens::AllBuilt)
        m_console->buildAllScreens();
    window().show();
    // A window that is not exposed only logs a warning; the test goes on.
    if (!QTest::qWaitForWindowExposed(&window()))
        qWarning("window not exposed");
}

ConsoleFixture::~ConsoleFixture() = default;

void ConsoleFixture::click(const QString &name)
{
    QWidget *target = control(name);
    // A missing control records a failure that names it and returns from click without clicking;
    // the calling test function keeps running after that.
    QVERIFY2(target, qPrintable(name));
    QTest::mouseClick(target, Qt::LeftButton);
}

QString ConsoleFixture::activeScreen()
{
    return window().activePage()->objectName();
}

void ConsoleFixture::run(const QString &statement)
{
    // Executes without reading a result, on the console's own connection.
    data::Query query(window().UniConnection1(), QStringLiteral("fixture"));
    query.add(statement);
    query.execute();
}

QVariant ConsoleFixture::scalar(const QString &statement)
{
    data::Query query(window().UniConnection1(), QStringLiteral("fixture"));
    query.add(statement);
    // Opens the statement and reads column V of the first row only, as text. No row gives a null
    // QVariant, which toLongLong turns into 0.
    query.open();
    if (query.eof())
        return {};
    return query.asText(QStringLiteral("V"));
}

qint64 ConsoleFixture::createOwner(const QString &loginId, const QString &password,
                                   const QString &name)
{
    data::Query query(window().UniConnection1(), QStringLiteral("fixture"));
    query.add(
        QStringLiteral("Exec usp_User @Option = 'E', @LoginID = :LoginID, @Password = :Password "));
    query.add(QStringLiteral(", @Name = :Name, @Position = :Position "));
    query.setText(QStringLiteral("LoginID"), loginId);
    query.setText(QStringLiteral("Password"), password);
    query.setText(QStringLiteral("Name"), name);
    // Position is given the same value as the seeded administrators' rows.
    query.setText(QStringLiteral("Position"), QStringLiteral("관리자"));
    query.execute();
    // After the procedure has run, the MasterID is read back by LoginID, quoted with sqlText.
    return scalar(QStringLiteral("Select MasterID as V from MasterUser Where LoginID = ") +
                  data::sqlText(loginId))
        .toLongLong();
}

qint64 ConsoleFixture::addStaff(qint64 masterId, const QString &loginId, const QString &password,
                                const QString &name)
{
    // The staff row is written directly, tied to its owner by MasterID and with IsUsable 0. Its
    // generated UserID is then read back by LoginID.
    run(QStringLiteral(
            "Insert Into MasterUser(MasterID, LoginID, Password, Name, Position, IsUsable, "
            "WritingDateTime) Values(%1, %2, %3, %4, '직원', 0, GETDATE())")
            .arg(masterId)
            .arg(data::sqlText(loginId), data::sqlText(password), data::sqlText(name)));
    return scalar(QStringLiteral("Select UserID as V from MasterUser Where LoginID = ") +
                  data::sqlText(loginId))
        .toLongLong();
}

void ConsoleFixture::addPhone(const QString &loginId, const QString &token, int daysAgo)
{
    // user_id takes the login text, not a numeric ID. reg_date is GETDATE minus daysAgo days, so
    // 30 makes a registration thirty days old.
    run(QStringLiteral("Insert Into tb_user_info(user_id, push_token, reg_date) Values(%1, %2, "
                       "GETDATE() - %3)")
            .arg(data::sqlText(loginId), data::sqlText(token))
            .arg(daysAgo));
}

void ConsoleFixture::signIn(const QString &id, const QString &password, bool autoLogin)
{
    control<QLineEdit>(QStringLiteral("EditID"))->setText(id);
    control<QLineEdit>(QStringLiteral("EditPW"))->setText(password);
    control<QCheckBox>(QStringLiteral("CheckBoxLoginAuto"))->setChecked(autoLogin);
    // The ID, password and auto-login box are set by object name before the TextLogin control is
    // clicked.
    click(QStringLiteral("TextLogin"));
    // Sign-in is deferred, so the wait dialog must be showing right after the click. The QTRY
    // macro then processes events for up to 5000 ms until the dialog closes.
    QVERIFY(window().waitDialog().isShown());
    QTRY_VERIFY_WITH_TIMEOUT(!window().waitDialog().isShown(), 5000);
}

} // namespace testing
