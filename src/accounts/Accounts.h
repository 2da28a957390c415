#pragma once

#include <functional>
#include <memory>

class QString;

namespace app {
class Shell;
}
namespace widgets {
class ClickableLabel;
}

namespace accounts {

class SignIn;
class SignInScreen;
class SignUp;
class SignUpScreen;
class StaffAccounts;
class StaffScreen;

// The accounts subsystem: builds the sign-in, sign-up and staff screens into their pages, wires
// their handlers, and applies the remembered sign-in of Env.ini. The staff screen is opened
// through StaffAccounts::TextMemberClick by whoever owns the entry to it.
//
// The sign-in screen is built with the subsystem; the sign-up and staff screens, which the
// sign-in window does not show, are built with their handlers the first time they are asked for.
// A built screen's back control goes to `attachBack`, when there is one.
class Accounts {
public:
    using AttachBack = std::function<void(widgets::ClickableLabel *control)>;
    explicit Accounts(app::Shell &shell, AttachBack attachBack = {});
    ~Accounts();

    SignIn &signIn() { return *m_signIn; }
    SignInScreen &signInScreen() { return *m_signInScreen; }
    StaffAccounts &staff();
    SignUpScreen &signUpScreen();
    StaffScreen &staffScreen();

    // The database server, bottom right of the sign-in screen.
    void showServer(const QString &server);

private:
    void buildSignUp();
    void buildStaff();

    app::Shell &m_shell;
    AttachBack m_attachBack;
    // The screens belong to their pages. The handlers hold query objects on the window's
    // connection, so they are owned here and go before the window does.
    SignInScreen *m_signInScreen;
    SignUpScreen *m_signUpScreen = nullptr;
    StaffScreen *m_staffScreen = nullptr;
    std::unique_ptr<SignIn> m_signIn;
    std::unique_ptr<SignUp> m_signUp;
    std::unique_ptr<StaffAccounts> m_staff;
};

} // namespace accounts
