#pragma once

#include <memory>

namespace app {
class TfTarvine;
}

namespace navigation {
class Navigation;
}

namespace accounts {

class SignIn;
class SignInScreen;
class SignUp;
class SignUpScreen;
class StaffAccounts;
class StaffScreen;

// The accounts subsystem: builds the sign-in, sign-up and staff screens into their pages and
// wires their handlers. The settings screen's "직 원 관 리" opens the staff screen.
class Accounts {
public:
    Accounts(app::TfTarvine &window, navigation::Navigation &navigation);
    ~Accounts();

    SignIn &signIn() { return *m_signIn; }
    SignInScreen &signInScreen() { return *m_signInScreen; }
    SignUp &signUp() { return *m_signUp; }
    StaffAccounts &staff() { return *m_staff; }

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
