/*
 * Builds the account screens into the shell's pages and owns their handlers. The sign-in screen
 * and its SignIn handler are made in the constructor and joined to the shell's layouts and Env
 * settings; the sign-up and staff screens and their handlers are made only the first time they are
 * asked for. SignIn reaches the sign-up screen through a callback, so the sign-up screen is built
 * at the moment sign-in first needs it.
 */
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

namespace {

// A screen built after the start: laid out with every later layout, and now.
template <class Screen> void layOutFromNowOn(app::Shell &shell, Screen *screen)
{
    shell.onLayout(screen, [screen](const app::LayoutUnits &units) { screen->applyLayout(units); });
    // Registering alone would wait for the next layout; Resize lays the late screen out at once.
    shell.Resize();
}

} // namespace

Accounts::Accounts(app::Shell &shell, AttachBack attachBack)
    : m_shell(shell), m_attachBack(std::move(attachBack)),
      m_signInScreen(new SignInScreen(shell.page(app::Page::Login))),
      m_signIn(std::make_unique<SignIn>(shell, *m_signInScreen,
                                        [this]() -> SignUpScreen & { return signUpScreen(); }))
{
    shell.onLayout(m_signInScreen,
                   [this](const app::LayoutUnits &units) { m_signInScreen->applyLayout(units); });
    shell.joinSettings(
        [this](const app::EnvSettings::Values &values) { m_signInScreen->applySettings(values); });
}

Accounts::~Accounts() = default;

SignUpScreen &Accounts::signUpScreen()
{
    if (!m_signUpScreen)
        buildSignUp();
    return *m_signUpScreen;
}

StaffScreen &Accounts::staffScreen()
{
    if (!m_staffScreen)
        buildStaff();
    return *m_staffScreen;
}

StaffAccounts &Accounts::staff()
{
    // Called for its side effect: it builds the staff screen and handler if needed, so m_staff is
    // set before it is dereferenced.
    staffScreen();
    return *m_staff;
}

void Accounts::buildSignUp()
{
    // SignUp also takes the sign-in screen, which the constructor has always built before this can
    // run.
    m_signUpScreen = new SignUpScreen(m_shell.page(app::Page::Join));
    m_signUp = std::make_unique<SignUp>(m_shell, *m_signUpScreen, *m_signInScreen);
    if (m_attachBack)
        m_attachBack(m_signUpScreen->ImageJoinBack());
    layOutFromNowOn(m_shell, m_signUpScreen);
}

void Accounts::buildStaff()
{
    m_staffScreen = new StaffScreen(m_shell.page(app::Page::Member));
    m_staff = std::make_unique<StaffAccounts>(m_shell, *m_staffScreen);
    // The back, save and new texts light up the rectangle of their parent on hover.
    for (QWidget *text : {m_staffScreen->TextMemberBack(), m_staffScreen->TextMemberSave(),
                          m_staffScreen->TextNew()})
        widgets::attachHover(text, widgets::HoverLook::ParentRectangle);
    if (m_attachBack)
        m_attachBack(m_staffScreen->TextMemberBack());
    layOutFromNowOn(m_shell, m_staffScreen);
}

void Accounts::showServer(const QString &server)
{
    m_signInScreen->TextServer()->setText(server);
}

} // namespace accounts
