#include "accounts/Accounts.h"

#include "accounts/SignIn.h"
#include "accounts/SignInScreen.h"
#include "accounts/SignUp.h"
#include "accounts/SignUpScreen.h"
#include "accounts/StaffAccounts.h"
#include "accounts/StaffScreen.h"
#include "app/Shell.h"
#include "widgets/ClickableLabel.h"
#include "widgets/HoverFeedback.h"

#include <QLabel>

namespace accounts {

Accounts::Accounts(app::Shell &shell)
    : m_signInScreen(new SignInScreen(shell.page(app::Page::Login))),
      m_signUpScreen(new SignUpScreen(shell.page(app::Page::Join))),
      m_staffScreen(new StaffScreen(shell.page(app::Page::Member))),
      m_signIn(std::make_unique<SignIn>(shell, *m_signInScreen, *m_signUpScreen)),
      m_signUp(std::make_unique<SignUp>(shell, *m_signUpScreen, *m_signInScreen)),
      m_staff(std::make_unique<StaffAccounts>(shell, *m_staffScreen))
{
    for (QWidget *text : {m_staffScreen->TextMemberBack(), m_staffScreen->TextMemberSave(),
                          m_staffScreen->TextNew()})
        widgets::attachHover(text, widgets::HoverLook::ParentRectangle);
    shell.onLayout(m_signInScreen, [this](const app::LayoutUnits &units) {
        m_signInScreen->applyLayout(units);
        m_signUpScreen->applyLayout(units);
        m_staffScreen->applyLayout(units);
    });
    shell.joinSettings(
        [this](const app::EnvSettings::Values &values) { m_signInScreen->applySettings(values); });
}

Accounts::~Accounts() = default;

void Accounts::showServer(const QString &server)
{
    m_signInScreen->TextServer()->setText(server);
}

} // namespace accounts
