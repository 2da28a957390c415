#include "accounts/SignUp.h"

#include "accounts/Credentials.h"
#include "accounts/SignInScreen.h"
#include "accounts/SignUpScreen.h"
#include "app/ConsoleError.h"
#include "app/TfTarvine.h"
#include "widgets/ClickableLabel.h"

#include <QLineEdit>

namespace accounts {

SignUp::SignUp(app::TfTarvine &window, SignUpScreen &screen, SignInScreen &signInScreen)
    : m_window(window), m_screen(screen), m_signInScreen(signInScreen),
      UniQueryLogin(window.UniConnection1(), QStringLiteral("UniQueryLogin"))
{
    connect(screen.TextJoinAdd(), &widgets::ClickableLabel::clicked, this,
            &SignUp::TextJoinAddClick);
}

void SignUp::TextJoinAddClick()
{
    m_window.deferredCall(QStringLiteral("등록중입니다."), [this] { Join(); });
}

// Nothing is trimmed: blanks count as an entry.
QString SignUp::firstMissingEntry() const
{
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
            m_window.ShowMessage(missing);
            return;
        }
        try {
            create();
        } catch (const std::exception &error) {
            // A database error is shown after the overlay is gone.
            m_window.waitDialog().Hide();
            m_window.showError(error);
        }
    } catch (const std::exception &error) {
        m_window.showError(error);
    }
}

void SignUp::create()
{
    const QString id = m_screen.EditJoinID()->text();
    UniQueryLogin.close();
    UniQueryLogin.clear();
    UniQueryLogin.add(QStringLiteral("Exec usp_User @Option = 'O', @LoginID = :LoginID"));
    UniQueryLogin.setText(QStringLiteral("LoginID"), id);
    UniQueryLogin.execute();
    if (!UniQueryLogin.eof()) {
        m_window.ShowMessage(QStringLiteral("이미 존재하는 아이디입니다"));
        return;
    }

    UniQueryLogin.close();
    UniQueryLogin.clear();
    UniQueryLogin.add(
        QStringLiteral("Exec usp_User @Option = 'E', @LoginID = :LoginID, @Password = :Password "));
    UniQueryLogin.add(QStringLiteral(", @Name = :Name, @Position = :Position "));
    UniQueryLogin.setText(QStringLiteral("LoginID"), id);
    UniQueryLogin.setText(QStringLiteral("Password"), m_screen.EditJoinPW()->text());
    UniQueryLogin.setText(QStringLiteral("Name"), m_screen.EditJoinCompany()->text());
    UniQueryLogin.setText(QStringLiteral("Position"), QStringLiteral("관리자"));
    UniQueryLogin.execute();

    m_signInScreen.EditID()->setText(id);
    m_window.activate(QStringLiteral("TabItemLogin"));
}

} // namespace accounts
