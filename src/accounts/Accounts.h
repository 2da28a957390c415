#pragma once

#include <memory>

class QString;

namespace app {
class Shell;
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
class Accounts {
public:
    explicit Accounts(app::Shell &shell);
    ~Accounts();

    SignIn &signIn() { return *m_signIn; }
    SignInScreen &signInScreen() { return *m_signInScreen; }
    StaffAccounts &staff() { return *m_staff; }
    SignUpScreen &signUpScreen() { return *m_signUpScreen; }
    StaffScreen &staffScreen() { return *m_staffScreen; }

    // The database server, bottom right of the sign-in screen.
    void showServer(const QString &server);

private:
    // The screens belong to their pages. The handlers hold query objects on the window's
    // connection, so they are owned here and go before the window does.
    SignInScreen *m_signInScreen;
    SignUpScreen *m_signUpScreen;
    StaffScreen *m_staffScreen;
    std::unique_ptr<SignIn> m_signIn;
    std::unique_ptr<SignUp> m_signUp;
    std::unique_ptr<StaffAccounts> m_staff;
};

} // namespace accounts
