#include "app/console/Console.h"

#include "accounts/Accounts.h"
#include "accounts/SignIn.h"
#include "accounts/SignUpScreen.h"
#include "accounts/StaffAccounts.h"
#include "accounts/StaffScreen.h"
#include "app/TarvineApplication.h"
#include "app/TfTarvine.h"
#include "dashboard/Dashboard.h"
#include "dashboard/VirtualKeyboard.h"
#include "navigation/MainTitleBar.h"
#include "navigation/Navigation.h"
#include "navigation/SettingsScreen.h"
#include "navigation/TopBar.h"
#include "widgets/ClickableLabel.h"

namespace app {

using widgets::ClickableLabel;

Console::Console(Services services) : m_window(std::make_unique<TfTarvine>(std::move(services)))
{
    m_navigation = std::make_unique<navigation::Navigation>(*m_window);
    m_accounts = std::make_unique<accounts::Accounts>(*m_window);
    m_dashboard = std::make_unique<dashboard::Dashboard>(*m_window);
    m_keyboard = std::make_unique<dashboard::VirtualKeyboard>(*m_window);
    wireAccounts();
    wireDashboard();
    TarvineApplication::setExceptionHandler(
        [window = m_window.get()](const std::exception &error) { window->HandleException(error); });
}

Console::~Console()
{
    TarvineApplication::setExceptionHandler(nullptr);
}

void Console::wireAccounts()
{
    accounts::Accounts &accounts = *m_accounts;
    navigation::Navigation &navigation = *m_navigation;
    navigation.attachBack(accounts.signUpScreen().ImageJoinBack());
    navigation.attachBack(accounts.staffScreen().TextMemberBack());
    QObject::connect(navigation.settingsScreen().TextMember(), &ClickableLabel::clicked,
                     &accounts.staff(), &accounts::StaffAccounts::TextMemberClick);
    QObject::connect(&accounts.signIn(), &accounts::SignIn::userIdEntered, &navigation.topBar(),
                     &navigation::TopBar::setUserId);
    QObject::connect(
        &accounts.signIn(), &accounts::SignIn::signedIn, &navigation.titleBar(),
        [&navigation](bool staff) { navigation.titleBar().setSettingsVisible(!staff); });
    QObject::connect(m_window.get(), &TfTarvine::databaseServerShown, m_window.get(),
                     [&accounts](const QString &server) { accounts.showServer(server); });
}

void Console::wireDashboard()
{
    dashboard::Dashboard &dashboard = *m_dashboard;
    navigation::Navigation &navigation = *m_navigation;
    QObject::connect(&m_accounts->signIn(), &accounts::SignIn::controllerCountRequested, &dashboard,
                     &dashboard::Dashboard::ControllerAllSearch);
    QObject::connect(&dashboard, &dashboard::Dashboard::alarmsExistShown, &navigation.titleBar(),
                     &navigation::MainTitleBar::setAlarmsExist);
    QObject::connect(&navigation.titleBar(), &navigation::MainTitleBar::alarmListRequested,
                     &dashboard, &dashboard::Dashboard::ImageAlarmClick);
    QObject::connect(navigation.settingsScreen().TextAlarm(), &ClickableLabel::clicked, &dashboard,
                     &dashboard::Dashboard::TextAlarmClick);
    QObject::connect(&dashboard, &dashboard::Dashboard::alarmNotifyChanged,
                     &navigation.settingsScreen(), &navigation::SettingsScreen::showAlarmNotify);
    QObject::connect(&dashboard, &dashboard::Dashboard::clockChanged, &navigation.topBar(),
                     &navigation::TopBar::setClock);
    QObject::connect(&dashboard, &dashboard::Dashboard::updateNoticeChanged, &navigation.topBar(),
                     &navigation::TopBar::setUpdateNoticeVisible);
}

} // namespace app
