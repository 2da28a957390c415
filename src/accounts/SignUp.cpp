/*
 * Handles the join button of the sign-up screen. A click runs Join behind the wait overlay. Join
 * shows the first problem found in the typed fields and otherwise calls create. create looks the
 * ID up; if the ID is free, it runs the owner-creation statement on the same query. It then fills
 * the sign-in screen's ID and returns to the login page.
 */
#include "accounts/SignUp.h"

#include "accounts/Credentials.h"
#include "accounts/SignInScreen.h"
#include "accounts/SignUpScreen.h"
#include "accounts/Statements.h"
#include "app/ConsoleError.h"
#include "app/Dialogs.h"
#include "app/Shell.h"
#include "app/WaitDialog.h"
#include "widgets/ClickableLabel.h"

#include <QLineEdit>

namespace accounts {

SignUp::SignUp(app::Shell &shell, SignUpScreen &screen, SignInScreen &signInScreen)
    : m_shell(shell), m_screen(screen), m_signInScreen(signInScreen),
      UniQueryLogin(shell.UniConnection1(), QStringLiteral("UniQueryLogin"))
{
    connect(screen.TextJoinAdd(), &widgets::ClickableLabel::clicked, this,
            &SignUp::TextJoinAddClick);
}

void SignUp::TextJoinAddClick()
{
    m_shell.deferredCall(QStringLiteral("등록중입니다."), [this] { Join(); });
}

// Nothing is trimmed: blanks count as an entry.
QString SignUp::firstMissingEntry() const
{
    // The checks run in a fixed order and only the first failure is reported; control characters
    // are checked last, once the fields are filled and the passwords match.
    if (m_screen.EditJoinID()->text().isEmpty())
        return QStringLiteral("아이디가 입력되지 않았습니다");
    if (m_screen.EditJoinPW()->text().isEmpty())
        return QStringLiteral("비밀번호가 입력되지 않았습니다");
    if (m_screen.EditJoinPW()->text() != m_screen.EditJoinPW2()->text())
        return QStringLiteral("비밀번호가 일치하지 않습니다");
    if (m_screen.EditJoinCompany()->text().isEmpty())
        return QStringLiteral("업체명이 입력되지 않았습니다");
    if (!storableCredentials({m_screen.EditJoinID()->text(), m_screen.EditJoinPW()->text()}))
        return controlCharacterMessage();
    return {};
}

void SignUp::Join()
{
    try {
        const QString missing = firstMissingEntry();
        if (!missing.isEmpty()) {
            m_shell.ShowMessage(missing);
            return;
        }
        try {
            create();
        } catch (const std::exception &error) {
            // A database error is shown after the overlay is gone.
            m_shell.waitDialog().Hide();
            m_shell.showError(error);
        }
    } catch (const std::exception &error) {
        // This outer catch covers failures in the field checks themselves, which are shown without
        // hiding the overlay first.
        m_shell.showError(error);
    }
}

void SignUp::create()
{
    const QString id = m_screen.EditJoinID()->text();
    // The ID is looked up as typed, without the upper-casing that sign-in applies.
    data::load(UniQueryLogin, statements::accountLookup(id));
    UniQueryLogin.execute();
    if (!UniQueryLogin.eof()) {
        m_shell.ShowMessage(QStringLiteral("이미 존재하는 아이디입니다"));
        return;
    }

    // Reached only when the lookup found no row; an error here goes to the inner catch in Join.
    data::load(UniQueryLogin, statements::ownerCreation(id, m_screen.EditJoinPW()->text(),
                                                        m_screen.EditJoinCompany()->text()));
    UniQueryLogin.execute();

    // Only the new ID is carried over; the password box on the sign-in screen is left as it was.
    m_signInScreen.EditID()->setText(id);
    m_shell.activate(app::Page::Login);
}

} // namespace accounts
