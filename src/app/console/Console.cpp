/*
 * Builds the console: first the main window, then each subsystem around that window, then the
 * wiring that links their signals, because no subsystem refers to another. The order matters.
 * Every wire step uses subsystems made before it, and wireHistory builds the history on the detail
 * screen's history area and gives the detail screen its link to that history. The constructor also
 * routes the exceptions TarvineApplication reports to the window's HandleException, and the
 * destructor removes that route.
 */
#include "app/console/Console.h"

#include "accounts/Accounts.h"
#include "accounts/SignIn.h"
#include "accounts/SignInScreen.h"
#include "accounts/SignUpScreen.h"
#include "accounts/StaffAccounts.h"
#include "accounts/StaffScreen.h"
#include "alarms/Acknowledgement.h"
#include "alarms/AlarmList.h"
#include "alarms/Escalation.h"
#include "alarms/EscalationRules.h"
#include "app/TarvineApplication.h"
#include "app/TfTarvine.h"
#include "dashboard/Dashboard.h"
#include "dashboard/DashboardRefresh.h"
#include "detail/Detail.h"
#include "detail/DetailScreen.h"
#include "detail/HistoryLink.h"
#include "history/History.h"
#include "history/HistoryExports.h"
#include "history/HistoryTable.h"
#include "history/RecordScreen.h"
#include "navigation/MainTitleBar.h"
#include "navigation/Navigation.h"
#include "navigation/SettingsScreen.h"
#include "navigation/TopBar.h"
#include "registration/Registration.h"
#include "widgets/ClickableLabel.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

namespace app {

using widgets::ClickableLabel;

// The window is made in the initialiser so that every subsystem below can be built on it.
Console::Console(Services services) : m_window(std::make_unique<TfTarvine>(std::move(services)))
{
    m_navigation = std::make_unique<navigation::Navigation>(*m_window);
    m_accounts = std::make_unique<accounts::Accounts>(*m_window);
    m_dashboard = std::make_unique<dashboard::Dashboard>(*m_window);
    m_detail = std::make_unique<detail::Detail>(*m_window);
    m_alarms = std::make_unique<alarms::AlarmList>(*m_window);
    m_acknowledgement = std::make_unique<alarms::Acknowledgement>(*m_window);
    m_escalation = std::make_unique<alarms::Escalation>(*m_window);
    m_registration = std::make_unique<registration::Registration>(*m_window);
    wireAccounts();
    wireDashboard();
    wireDetail();
    wireHistory();
    wireAlarmList();
    wireAcknowledgement();
    wireRegistration();
    // The handler holds the raw window pointer, so the destructor clears it before the window
    // goes.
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
    // The back controls of the sign-up and staff screens are handed to navigation, which handles
    // going back from them.
    navigation.attachBack(accounts.signUpScreen().ImageJoinBack());
    navigation.attachBack(accounts.staffScreen().TextMemberBack());
    QObject::connect(navigation.settingsScreen().TextMember(), &ClickableLabel::clicked,
                     &accounts.staff(), &accounts::StaffAccounts::TextMemberClick);
    QObject::connect(&navigation, &navigation::Navigation::signOutRequested, &accounts.signIn(),
                     &accounts::SignIn::signOut);
    QObject::connect(&accounts.signIn(), &accounts::SignIn::userIdEntered, &navigation.topBar(),
                     &navigation::TopBar::setUserId);
    // A staff sign-in hides the title bar's settings entry: signedIn(true) leads to
    // setSettingsVisible(false).
    QObject::connect(
        &accounts.signIn(), &accounts::SignIn::signedIn, &navigation.titleBar(),
        [&navigation](bool staff) { navigation.titleBar().setSettingsVisible(!staff); });
    // The server the connection holds after the first check is passed to accounts to show on the
    // sign-in screen.
    QObject::connect(m_window.get(), &TfTarvine::databaseServerShown, m_window.get(),
                     [&accounts](const QString &server) { accounts.showServer(server); });
}

void Console::wireDashboard()
{
    dashboard::Dashboard &dashboard = *m_dashboard;
    navigation::Navigation &navigation = *m_navigation;
    // A sign-in asks the dashboard to count the controllers.
    QObject::connect(&m_accounts->signIn(), &accounts::SignIn::controllerCountRequested, &dashboard,
                     &dashboard::Dashboard::ControllerAllSearch);
    QObject::connect(&dashboard, &dashboard::Dashboard::alarmsExistShown, &navigation.titleBar(),
                     &navigation::MainTitleBar::setAlarmsExist);
    // The title bar's alarm entry goes through the dashboard's ImageAlarmClick handler.
    QObject::connect(&navigation.titleBar(), &navigation::MainTitleBar::alarmListRequested,
                     &dashboard, &dashboard::Dashboard::ImageAlarmClick);
    QObject::connect(&dashboard, &dashboard::Dashboard::fleetStatusShown, &navigation.titleBar(),
                     &navigation::MainTitleBar::setFleetStatus);
    QObject::connect(&dashboard, &dashboard::Dashboard::overdueNoticeChanged,
                     &navigation.titleBar(), &navigation::MainTitleBar::setOverdueNotice);
    // A click on a status count in the title bar has the dashboard show the first controller of
    // that status.
    QObject::connect(&navigation.titleBar(), &navigation::MainTitleBar::statusCountClicked,
                     &dashboard, &dashboard::Dashboard::showFirstOf);
    QObject::connect(navigation.settingsScreen().TextAlarm(), &ClickableLabel::clicked, &dashboard,
                     &dashboard::Dashboard::TextAlarmClick);
    QObject::connect(&dashboard, &dashboard::Dashboard::alarmNotifyChanged,
                     &navigation.settingsScreen(), &navigation::SettingsScreen::showAlarmNotify);
    QObject::connect(&dashboard, &dashboard::Dashboard::clockChanged, &navigation.topBar(),
                     &navigation::TopBar::setClock);
    QObject::connect(&dashboard, &dashboard::Dashboard::updateNoticeChanged, &navigation.topBar(),
                     &navigation::TopBar::setUpdateNoticeVisible);
    // A refresh that fails while the sign-in opens the dashboard ends the sign-in with its message.
    QObject::connect(&dashboard.refresh(), &dashboard::DashboardRefresh::refreshFailed,
                     &m_accounts->signIn(), &accounts::SignIn::dashboardRefreshFailed);
}

void Console::wireDetail()
{
    detail::Detail *detail = m_detail.get();
    dashboard::Dashboard *dashboard = m_dashboard.get();
    navigation::Navigation &navigation = *m_navigation;
    // A tile click opens that controller on the detail screen.
    QObject::connect(dashboard, &dashboard::Dashboard::tileClicked, detail,
                     &detail::Detail::DetailRectangleClick);
    // The open detail screen follows the controller at the dashboard's refresh pace.
    QObject::connect(dashboard->refresh().TimerTempCheck(), &QTimer::timeout, detail,
                     &detail::Detail::followRefresh);
    // Navigation learns whether the detail screen is editing only through this callback. Saving on
    // back and cancelling an edit come back as the two signals below.
    navigation.setDetailEditing([detail] { return detail->isEditing(); });
    QObject::connect(&navigation, &navigation::Navigation::detailSaveRequested, detail,
                     &detail::Detail::saveFromBack);
    QObject::connect(&navigation, &navigation::Navigation::detailEditCancelRequested, detail,
                     &detail::Detail::leaveEditMode);
    // After a removal or a standby change the dashboard counts the owner's controllers again.
    QObject::connect(detail, &detail::Detail::controllersChanged, dashboard,
                     &dashboard::Dashboard::ControllerAllSearch);
    accounts::SignInScreen *signIn = &m_accounts->signInScreen();
    // The ID and password are read from the sign-in screen's fields each time the detail screen
    // asks, not copied at sign-in.
    detail->setCredentials([signIn] {
        return detail::SignInCredentials{signIn->EditID()->text(), signIn->EditPW()->text()};
    });
}

void Console::wireAlarmList()
{
    // The dashboard's alarm entries load the list before they show it.
    QObject::connect(m_dashboard.get(), &dashboard::Dashboard::alarmSearchRequested, m_alarms.get(),
                     &alarms::AlarmList::AlarmSearch);
    m_navigation->attachBack(m_alarms->backControl());
    QObject::connect(m_alarms->settingsControl(), &ClickableLabel::clicked, m_navigation.get(),
                     &navigation::Navigation::ImageManageClick);
    // A hidden alarm leaves the open controller's alarm grid too.
    QObject::connect(m_alarms.get(), &alarms::AlarmList::alarmsHidden, m_detail.get(),
                     &detail::Detail::refreshAlarmGrid);
}

void Console::wireAcknowledgement()
{
    alarms::Acknowledgement *acknowledgement = m_acknowledgement.get();
    QObject::connect(m_alarms.get(), &alarms::AlarmList::acknowledgementRequested, acknowledgement,
                     &alarms::Acknowledgement::openForAlarm);
    QObject::connect(m_dashboard.get(), &dashboard::Dashboard::acknowledgementRequested,
                     acknowledgement, &alarms::Acknowledgement::openForController);
    QObject::connect(m_detail.get(), &detail::Detail::acknowledgementRequested, acknowledgement,
                     &alarms::Acknowledgement::openForAlarm);
    // A written acknowledgement shows wherever alarms are shown: the list, the open controller's
    // grid, and the dashboard's tiles and title bar.
    QObject::connect(acknowledgement, &alarms::Acknowledgement::acknowledged, m_alarms.get(),
                     [this] {
                         // The list is reloaded only when its page is the active one; otherwise
                         // nothing is done here.
                         if (m_window->isActive(QStringLiteral("TabItemAlarm")))
                             m_alarms->reloadInPlace();
                     });
    QObject::connect(acknowledgement, &alarms::Acknowledgement::acknowledged, m_detail.get(),
                     &detail::Detail::refreshAlarmGrid);
    // The dashboard is asked for a refresh, which updates its tiles and title bar.
    QObject::connect(acknowledgement, &alarms::Acknowledgement::acknowledged, m_dashboard.get(),
                     [this] { m_dashboard->refresh().requestRefresh(); });

    alarms::Escalation *escalation = m_escalation.get();
    navigation::SettingsScreen *settings = &m_navigation->settingsScreen();
    QObject::connect(settings->TextEscalation(), &ClickableLabel::clicked, escalation,
                     &alarms::Escalation::stepSetting);
    QObject::connect(escalation, &alarms::Escalation::settingShown, settings,
                     [settings](int m) { settings->showEscalation(alarms::escalationCaption(m)); });
    // The escalation setting is loaded again at each sign-in.
    QObject::connect(&m_accounts->signIn(), &accounts::SignIn::signedIn, escalation,
                     &alarms::Escalation::loadSetting);
}

void Console::wireRegistration()
{
    using navigation::Navigation;
    using registration::Registration;
    QObject::connect(m_navigation.get(), &Navigation::registrationRequested, m_registration.get(),
                     &Registration::enter);
    // Both the text and the image back controls of the registration screen go to navigation.
    for (ClickableLabel *back :
         {m_registration->TextConnectBack(), m_registration->ImageConnectBack()})
        m_navigation->attachBack(back);
    // The end of a registration: the dashboard counts the owner's controllers again.
    QObject::connect(m_registration.get(), &Registration::controllerCountRequested,
                     m_dashboard.get(), &dashboard::Dashboard::ControllerAllSearch);
}

namespace {

// The detail screen's view of the history: the history subsystem's handlers of the same names.
class HistoryForDetail : public detail::HistoryLink {
public:
    // Holds a reference to the history, not ownership, and forwards each call unchanged.
    explicit HistoryForDetail(history::History &history) : m_history(history) {}
    void preparePeriod() override { m_history.preparePeriod(); }
    void SearchAlarmList(int controllerId) override { m_history.SearchAlarmList(controllerId); }
    void GraphSearch(int controllerId, const QString &model, const QString &deviceName) override
    {
        m_history.GraphSearch(controllerId, model, deviceName);
    }
    void setGraphEnabled(bool enabled) override { m_history.setGraphEnabled(enabled); }

private:
    history::History &m_history;
};

} // namespace

void Console::wireHistory()
{
    // The history is built on the detail screen's history area, so the detail subsystem must
    // already exist.
    m_history = std::make_unique<history::History>(*m_window, m_detail->historyArea());
    m_historyLink = std::make_unique<HistoryForDetail>(*m_history);
    m_detail->setHistory(m_historyLink.get());
    // The history table and its exports, in the history's table container; the alarm-list export
    // writes the rows of the detail screen's alarm grid.
    m_historyTable = new history::HistoryTable(*m_window, *m_history);
    m_historyTable->exports().setAlarmGrid(
        [detail = m_detail.get()] { return detail->screen().StringGrid1->model(); });
    // The detail screen's graph entry (hidden in this layout) opens today's chart.
    if (auto *graph = qobject_cast<widgets::ClickableLabel *>(m_detail->graphControl()))
        QObject::connect(graph, &widgets::ClickableLabel::clicked, m_history.get(),
                         [history = m_history.get()] { history->ImageGraphClick(); });
    // The settings screen's "기 록 지 출 력" opens the record screen of several controllers.
    m_recordScreen =
        new history::RecordScreen(*m_window, m_window->page(QStringLiteral("TabItemRecord")));
    m_navigation->attachBack(m_recordScreen->TextRecordBack());
    // A click on the settings screen's record entry opens the record screen.
    QObject::connect(m_navigation->settingsScreen().TextRecord(), &ClickableLabel::clicked,
                     m_recordScreen, &history::RecordScreen::open);
}

} // namespace app
