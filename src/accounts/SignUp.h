#pragma once

#include "data/Query.h"

#include <QObject>

namespace app {
class Shell;
}

namespace accounts {

class SignInScreen;
class SignUpScreen;

// Sign-up of a new owner: the typed fields are checked in order, the ID must not exist yet, and
// usp_User 'E' creates the administrator account; then the sign-in screen opens with the new ID.
class SignUp : public QObject {
    Q_OBJECT
public:
    SignUp(app::Shell &shell, SignUpScreen &screen, SignInScreen &signInScreen);

    void TextJoinAddClick();
    void Join();

private:
    QString firstMissingEntry() const;
    void create();

    app::Shell &m_shell;
    SignUpScreen &m_screen;
    SignInScreen &m_signInScreen;
    data::Query UniQueryLogin;
};

} // namespace accounts
