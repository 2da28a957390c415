#include "accounts/SignIn.h"

#include "accounts/Credentials.h"
#include "accounts/PushRecords.h"
#include "accounts/SignInScreen.h"
#include "app/ConsoleError.h"
#include "app/EnvSettings.h"
#include "app/TfTarvine.h"
#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "widgets/ClickableLabel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace accounts {

SignIn::SignIn(app::TfTarvine &window, SignInScreen &screen)
    : m_window(window), m_screen(screen),
      UniQueryLogin(window.UniConnection1(), QStringLiteral("UniQueryLogin")),
      UniQuery_LoginA1(window.UniConnection1(), QStringLiteral("UniQuery_LoginA1")),
      UniQuery_LoginA2(window.UniConnection1(), QStringLiteral("UniQuery_LoginA2"))
{
    connect(screen.TextLogin(), &widgets::ClickableLabel::clicked, this,
            &SignIn::TextLoginClick);
    connect(screen.TextJoin(), &widgets::ClickableLabel::clicked, this, &SignIn::TextJoinClick);
    connect(screen.CheckBoxPassword(), &QCheckBox::toggled, this, &SignIn::CheckBoxPasswordChange);
}

void SignIn::TextLoginClick()
{
    m_window.setControlText(QStringLiteral("Text_UserID"), m_screen.EditID()->text());
    m_window.deferredCall(QStringLiteral("로그인중입니다."), [this] { Login(); });
}

void SignIn::CheckBoxPasswordChange()
{
    m_screen.EditPW()->setEchoMode(m_screen.CheckBoxPassword()->isChecked() ? QLineEdit::Normal
                                                                            : QLineEdit::Password);
}

void SignIn::TextJoinClick()
{
    const auto *normalBack = m_window.findChild<QLabel *>(QStringLiteral("ImageBack1"));
    auto *joinBack = m_window.findChild<QLabel *>(QStringLiteral("ImageJoinBack"));
    if (normalBack && joinBack)
        joinBack->setPixmap(normalBack->pixmap());
    m_window.activate(QStringLiteral("TabItemJoin"));
}

void SignIn::dashboardRefreshFailed(std::exception_ptr error)
{
    if (m_signingIn && !m_refreshFailure)
        m_refreshFailure = std::move(error);
}

// A database that answers but cannot serve (a damaged file, a full disk, a lock) is named as
// such; every other failure is the connection's, as far as the operator can tell.
static QString signInFailureText(const std::exception &error)
{
    if (const auto *database = dynamic_cast<const data::DatabaseError *>(&error)) {
        switch (database->kind()) {
        case data::FailureKind::Damaged:
        case data::FailureKind::Full:
        case data::FailureKind::Busy:
            return database->operatorText();
        default:
            break;
        }
    }
    return QStringLiteral("인터넷 상태를 확인해 주세요");
}

void SignIn::Login()
{
    // Every message is shown while the overlay is still up; the deferred call hides it after.
    const QScopedValueRollback<bool> signingIn(m_signingIn, true);
    m_refreshFailure = nullptr;
    try {
        verifyAndEnter();
    } catch (const std::exception &error) {
        m_window.appendLog(QStringLiteral("Login : ") + app::messageOf(error));
        m_window.ShowMessage(signInFailureText(error));
    }
}

void SignIn::verifyAndEnter()
{
    const QString typedId = m_screen.EditID()->text();
    const QString password = m_screen.EditPW()->text();
    if (!storableCredentials({typedId, password})) {
        m_window.ShowMessage(controlCharacterMessage());
        return;
    }

    m_window.UniConnection1().open();
    UniQueryLogin.close();
    UniQueryLogin.clear();
    UniQueryLogin.add(QStringLiteral("Exec usp_User @Option = 'O', @LoginID = :LoginID"));
    UniQueryLogin.setText(QStringLiteral("LoginID"), typedId.toUpper());
    UniQueryLogin.execute();
    if (UniQueryLogin.eof()) {
        m_window.ShowMessage(QStringLiteral("아이디가 틀렸습니다."));
        return;
    }
    if (UniQueryLogin.asText(QStringLiteral("Password")) != password) {
        m_window.ShowMessage(QStringLiteral("비밀번호가 틀렸습니다."));
        return;
    }

    m_window.envSettings().writeLogin(typedId, password, m_screen.CheckBoxLoginAuto()->isChecked());

    app::SignInState &state = m_window.signIn();
    state.LoginMasterID = qint32(UniQueryLogin.asInteger(QStringLiteral("MasterID")));
    state.IsStaffUser =
        UniQueryLogin.asText(QStringLiteral("Position")) != QStringLiteral("관리자");
    const QString notice = PushRecords::signInMessage(typedId, state.IsStaffUser);
    m_window.setControlVisible(QStringLiteral("ImageManage"), !state.IsStaffUser);

    const PushRecords::TokenLookup lookup =
        PushRecords::lookupAdminPushToken(UniQuery_LoginA1, state.LoginMasterID);
    state.AdminPushToken = lookup.token;
    UniQuery_LoginA2.close();
    UniQuery_LoginA2.clear();
    if (lookup.found && !state.AdminPushToken.isEmpty())
        PushRecords::queue(UniQuery_LoginA2, state.AdminPushToken, PushRecords::signInTitle(),
                           notice);

    m_window.requestControllerCount();
    m_window.activate(QStringLiteral("TabItemMain"));
    if (m_refreshFailure)
        std::rethrow_exception(std::exchange(m_refreshFailure, nullptr));
    m_window.setWindowState(m_window.windowState() | Qt::WindowMaximized);
    m_window.Resize();
}

} // namespace accounts
