#pragma once

#include "data/Query.h"

#include <QObject>
#include <exception>

namespace app {
class TfTarvine;
}

namespace accounts {

class SignInScreen;

// Signing in: checks the account through usp_User, fills the sign-in state, remembers ID and
// password in Env.ini, queues the sign-in push row, has the dashboard count the controllers, and
// opens the maximised dashboard. Runs as a deferred call behind the wait overlay.
class SignIn : public QObject {
    Q_OBJECT
public:
    SignIn(app::TfTarvine &window, SignInScreen &screen);

    void TextLoginClick();
    void Login();
    void CheckBoxPasswordChange();
    void TextJoinClick();

    // The dashboard's refresh failed; during a sign-in that failure ends the sign-in.
    void dashboardRefreshFailed(std::exception_ptr error);

private:
    void verifyAndEnter();

    app::TfTarvine &m_window;
    SignInScreen &m_screen;
    data::Query UniQueryLogin;
    data::Query UniQuery_LoginA1;
    data::Query UniQuery_LoginA2;
    bool m_signingIn = false;
    std::exception_ptr m_refreshFailure;
};

} // namespace accounts
