#include "accounts/Accounts.h"

#include "accounts/SignIn.h"
#include "accounts/SignInScreen.h"
#include "accounts/SignUp.h"
#include "accounts/SignUpScreen.h"
#include "accounts/StaffAccounts.h"
#include "accounts/StaffScreen.h"
#include "app/TfTarvine.h"
#include "widgets/ClickableLabel.h"
#include "navigation/Navigation.h"
#include "navigation/SettingsScreen.h"

namespace accounts {

Accounts::Accounts(app::TfTarvine &window, navigation::Navigation &navigation)
    : m_signInScreen(new SignInScreen(window.page(QStringLiteral("TabItemLogin")))),
      m_signUpScreen(new SignUpScreen(window.page(QStringLiteral("TabItemJoin")))),
      m_staffScreen(new StaffScreen(window.page(QStringLiteral("TabItemMember")))),
      m_signIn(std::make_unique<SignIn>(window, *m_signInScreen)),
      m_signUp(std::make_unique<SignUp>(window, *m_signUpScreen, *m_signInScreen)),
      m_staff(std::make_unique<StaffAccounts>(window, *m_staffScreen))
{
    QObject::connect(navigation.settingsScreen().TextMember(), &widgets::ClickableLabel::clicked,
                     m_staff.get(), &StaffAccounts::TextMemberClick);
    QObject::connect(&window, &app::TfTarvine::layoutRequested, m_signInScreen,
                     [this](const app::LayoutUnits &units) {
                         m_signInScreen->applyLayout(units);
                         m_signUpScreen->applyLayout(units);
                         m_staffScreen->applyLayout(units);
                     });
}

Accounts::~Accounts() = default;

} // namespace accounts
