/*
 * Handles the sign-in screen's actions. A login click announces the typed ID and runs Login behind
 * the wait overlay. Login wraps verifyAndEnter, which checks the account, stores the credentials
 * and the shared sign-in state, queues a push row and opens the dashboard. While it runs,
 * m_signingIn lets dashboardRefreshFailed keep the first refresh failure, which is rethrown after
 * the main page is activated.
 */
#include "accounts/SignIn.h"

#include "accounts/Credentials.h"
#include "accounts/PushRecords.h"
#include "accounts/SignInScreen.h"
#include "accounts/SignUpScreen.h"
#include "accounts/Statements.h"
#include "app/ConsoleError.h"
#include "app/Dialogs.h"
#include "app/EnvSettings.h"
#include "app/Shell.h"
#include "app/WaitDialog.h"
#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "widgets/ClickableLabel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace accounts {

SignIn::SignIn(app::Shell &shell, SignInScreen &screen,
               std::function<SignUpScreen &()> signUpScreen)
    : m_shell(shell), m_screen(screen), m_signUpScreen(std::move(signUpScreen)),
      UniQueryLogin(shell.UniConnection1(), QStringLiteral("UniQueryLogin")),
      UniQuery_LoginA1(shell.UniConnection1(), QStringLiteral("UniQuery_LoginA1")),
      UniQuery_LoginA2(shell.UniConnection1(), QStringLiteral("UniQuery_LoginA2"))
{
    connect(screen.TextLogin(), &widgets::ClickableLabel::clicked, this, &SignIn::TextLoginClick);
    connect(screen.TextJoin(), &widgets::ClickableLabel::clicked, this, &SignIn::TextJoinClick);
    connect(screen.CheckBoxPassword(), &QCheckBox::toggled, this, &SignIn::CheckBoxPasswordChange);
}

void SignIn::TextLoginClick()
{
    // Emitted before the deferred call, so the top bar shows the ID even when the sign-in then
    // fails.
    emit userIdEntered(m_screen.EditID()->text());
    m_shell.deferredCall(QStringLiteral("로그인중입니다."), [this] { Login(); });
}

void SignIn::CheckBoxPasswordChange()
{
    m_screen.EditPW()->setEchoMode(m_screen.CheckBoxPassword()->isChecked() ? QLineEdit::Normal
                                                                            : QLineEdit::Password);
}

void SignIn::TextJoinClick()
{
    // The back picture is reset before the join page shows; the first call of m_signUpScreen
    // builds that screen.
    m_signUpScreen().showNormalBack();
    m_shell.activate(app::Page::Join);
}

void SignIn::dashboardRefreshFailed(std::exception_ptr error)
{
    // Outside a sign-in the failure is dropped; during one only the first is kept, so later
    // failures cannot replace it.
    if (m_signingIn && !m_refreshFailure)
        m_refreshFailure = std::move(error);
}

void SignIn::Login()
{
    // Every message is shown while the overlay is still up; the deferred call hides it after.
    const QScopedValueRollback<bool> signingIn(m_signingIn, true);
    // Cleared first so that a failure stored during an earlier sign-in cannot end this one.
    m_refreshFailure = nullptr;
    // Any std::exception from the checks, the queries or the rethrown refresh failure is logged in
    // full and shown in its operator form.
    try {
        verifyAndEnter();
    } catch (const std::exception &error) {
        // The failure's own class, as every screen names it: a connection that cannot be made is
        // the internet's, a full disk or a damaged file is not.
        m_shell.appendLog(QStringLiteral("Login : ") + app::messageOf(error));
        m_shell.ShowMessage(app::operatorMessageOf(error));
    }
}

void SignIn::verifyAndEnter()
{
    const QString typedId = m_screen.EditID()->text();
    const QString password = m_screen.EditPW()->text();
    // Checked before any database work, because both values may be written to Env.ini further
    // down.
    if (!storableCredentials({typedId, password})) {
        m_shell.ShowMessage(controlCharacterMessage());
        return;
    }

    m_shell.UniConnection1().open();
    // The lookup uses the ID in upper case, while the push notice below keeps the ID as typed.
    data::load(UniQueryLogin, statements::accountLookup(typedId.toUpper()));
    UniQueryLogin.execute();
    if (UniQueryLogin.eof()) {
        m_shell.ShowMessage(QStringLiteral("아이디가 틀렸습니다."));
        return;
    }
    // The password is compared exactly, case included; only the ID was upper-cased.
    if (UniQueryLogin.asText(QStringLiteral("Password")) != password) {
        m_shell.ShowMessage(QStringLiteral("비밀번호가 틀렸습니다."));
        return;
    }

    // Reached only after both checks pass, so a wrong ID or password leaves Env.ini unchanged.
    m_shell.envSettings().writeLogin(typedId, password, m_screen.CheckBoxLoginAuto()->isChecked());

    app::SignInState &state = m_shell.signIn();
    state.LoginMasterID = qint32(UniQueryLogin.asInteger(QStringLiteral("MasterID")));
    state.LoginID = UniQueryLogin.asText(QStringLiteral("LoginID"));
    state.LoginUserID = qint32(UniQueryLogin.asInteger(QStringLiteral("UserID")));
    // Any position other than the administrator's makes the account a staff account.
    state.IsStaffUser =
        UniQueryLogin.asText(QStringLiteral("Position")) != QStringLiteral("관리자");
    const QString notice = PushRecords::signInMessage(typedId, state.IsStaffUser);
    emit signedIn(state.IsStaffUser);

    const PushRecords::TokenLookup lookup =
        PushRecords::lookupAdminPushToken(UniQuery_LoginA1, state.LoginMasterID);
    state.AdminPushToken = lookup.token;
    // A2 is emptied even when no row is queued, so it never holds an earlier statement.
    UniQuery_LoginA2.close();
    UniQuery_LoginA2.clear();
    // A NULL or empty token counts as no token, and then no push row is queued.
    if (lookup.found && !state.AdminPushToken.isEmpty())
        PushRecords::queue(UniQuery_LoginA2, state.AdminPushToken, PushRecords::signInTitle(),
                           notice);

    // Emitted before the main page is activated; a refresh failure reported by then is stored and
    // raised just below.
    emit controllerCountRequested();
    m_shell.activate(app::Page::Main);
    // std::exchange empties the member before the rethrow, so the failure is raised once and the
    // window is not maximised.
    if (m_refreshFailure)
        std::rethrow_exception(std::exchange(m_refreshFailure, nullptr));
    m_shell.maximize();
    m_shell.Resize();
}

void SignIn::signOut()
{
    app::SignInState &state = m_shell.signIn();
    state.LoginMasterID = 0;
    state.LoginUserID = 0;
    // Until the next sign-in, the account is treated as staff.
    state.IsStaffUser = true;
    state.AdminPushToken.clear();
    if (!m_screen.CheckBoxLoginAuto()->isChecked())
        m_screen.EditPW()->clear();
}

} // namespace accounts
