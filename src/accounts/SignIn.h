#pragma once

#include "data/Query.h"

#include <QObject>
#include <exception>
#include <functional>

namespace app {
class Shell;
}

namespace accounts {

class SignInScreen;
class SignUpScreen;

// Signing in: checks the account through usp_User, fills the sign-in state, remembers ID and
// password in Env.ini, queues the sign-in push row, has the dashboard count the controllers, and
// opens the maximised dashboard. Runs as a deferred call behind the wait overlay. What other
// screens show of it (the ID in the top bar, the settings entry) goes out through signals.
class SignIn : public QObject {
    Q_OBJECT
public:
    // `signUpScreen` hands out the sign-up screen, built on its first call.
    SignIn(app::Shell &shell, SignInScreen &screen, std::function<SignUpScreen &()> signUpScreen);

    void TextLoginClick();
    void Login();
    void CheckBoxPasswordChange();
    void TextJoinClick();

    // The dashboard's refresh failed; during a sign-in that failure ends the sign-in.
    void dashboardRefreshFailed(std::exception_ptr error);
    // "로그아웃": forgets who was signed in; the typed password stays on the sign-in screen only
    // while automatic sign-in is on.
    void signOut();
signals:
    // "로그인" was pressed with this ID typed (the top bar shows it).
    void userIdEntered(const QString &typedId);
    // The account was accepted; staff accounts get no settings entry.
    void signedIn(bool staff);
    // The dashboard should count the owner's controllers (before it is opened).
    void controllerCountRequested();

private:
    void verifyAndEnter();

    app::Shell &m_shell;
    SignInScreen &m_screen;
    std::function<SignUpScreen &()> m_signUpScreen;
    data::Query UniQueryLogin;
    data::Query UniQuery_LoginA1;
    data::Query UniQuery_LoginA2;
    bool m_signingIn = false;
    std::exception_ptr m_refreshFailure;
};

} // namespace accounts
