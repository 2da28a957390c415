/*
 * Assembles the console. The constructor makes the window, navigation, accounts, connectivity
 * watch, acknowledgement and escalation at once and connects their signals. The dashboard, detail
 * with its history, alarm list, registration, record and audit screens are built the first time
 * their page is activated or their accessor is called. Each build function creates its subsystem,
 * wires it to the ones around it and then calls Resize on the window. Lambdas that need a screen
 * go through its accessor, which builds it when missing; those that only update an existing screen
 * test its pointer first.
 */
#include "console/Console.h"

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
#include "audit/AuditCheck.h"
#include "audit/AuditScreen.h"
#include "dashboard/ConnectivityWatch.h"
#include "dashboard/Dashboard.h"
#include "dashboard/DashboardRefresh.h"
#include "detail/Detail.h"
#include "detail/DetailScreen.h"
#include "detail/HistoryLink.h"
#include "history/History.h"
#include "history/HistoryExports.h"
#include "history/HistoryTable.h"
#include "history/RecordScreen.h"
#include "navigation/Navigation.h"
#include "navigation/SettingsScreen.h"
#include "registration/Registration.h"
#include "widgets/ClickableLabel.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

namespace console {

using app::Page;
using app::TarvineApplication;
using app::TfTarvine;
using widgets::ClickableLabel;

namespace {

// The detail screen's view of the history: the history subsystem's handlers of the same names.
class HistoryForDetail : public detail::HistoryLink {
public:
    // Holds only a reference, so the History it forwards to must outlive this link.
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

// The window is made first from the services, because every other subsystem is constructed over
// it.
Console::Console(app::Services services)
    : m_window(std::make_unique<TfTarvine>(std::move(services)))
{
    TfTarvine &window = *m_window;
    m_navigation = std::make_unique<navigation::Navigation>(window);
    // Accounts gets a callback that attaches its back labels to the navigation. The captured
    // navigation pointer is valid because m_navigation already exists at this point.
    m_accounts = std::make_unique<accounts::Accounts>(
        window,
        [navigation = m_navigation.get()](ClickableLabel *back) { navigation->attachBack(back); });
    m_watch = std::make_unique<dashboard::ConnectivityWatch>(window);
    m_watch->setParent(&window);
    m_acknowledgement = std::make_unique<alarms::Acknowledgement>(window);
    m_escalation = std::make_unique<alarms::Escalation>(window);
    // The wire functions run only once every member they connect exists. wireNavigation needs
    // m_watch, wireAcknowledgement needs m_acknowledgement and m_escalation, and wireAudit needs
    // m_accounts.
    wireAccounts();
    wireNavigation();
    wireAcknowledgement();
    wireAudit();

    // Each builder calls an accessor that builds its screen only once, so activating a page again,
    // or calling the accessor beforehand, builds nothing twice.
    window.buildOnFirstActivation(Page::Main, [this] { dashboard(); });
    // Three pages share one detail subsystem: whichever of them is activated first builds it.
    for (Page page : {Page::DetailPC, Page::Graph, Page::Graph2})
        window.buildOnFirstActivation(page, [this] { detail(); });
    window.buildOnFirstActivation(Page::Alarm, [this] { alarms(); });
    for (Page page : {Page::Connect, Page::Connect2})
        window.buildOnFirstActivation(page, [this] { registration(); });
    window.buildOnFirstActivation(Page::Manage, [this] { m_navigation->settingsScreen(); });
    window.buildOnFirstActivation(Page::Join, [this] { m_accounts->signUpScreen(); });
    window.buildOnFirstActivation(Page::Member, [this] { m_accounts->staff(); });
    window.buildOnFirstActivation(Page::Record, [this] { recordScreen(); });
    window.buildOnFirstActivation(Page::Audit, [this] { auditScreen(); });

    // The handler holds a raw pointer to the window. The destructor clears it before m_window is
    // destroyed, so the handler never refers to a window that is gone.
    TarvineApplication::setExceptionHandler(
        [window = m_window.get()](const std::exception &error) { window->HandleException(error); });
}

Console::~Console()
{
    TarvineApplication::setExceptionHandler(nullptr);
}

// Builds every screen now instead of on first use. The screen accessors among these calls build
// nothing that already exists.
void Console::buildAllScreens()
{
    m_navigation->topBar();
    dashboard();
    detail();
    alarms();
    registration();
    recordScreen();
    auditScreen();
    m_navigation->settingsScreen();
    m_accounts->signUpScreen();
    m_accounts->staff();
}

namespace {

// A screen built on first use: built now when it is not yet.
template <class Screen, class Build> Screen &builtOnce(std::unique_ptr<Screen> &screen, Build build)
{
    // build must fill screen; otherwise the dereference below is of a null pointer.
    if (!screen)
        build();
    return *screen;
}

} // namespace

dashboard::Dashboard &Console::dashboard()
{
    return builtOnce(m_dashboard, [this] { buildDashboard(); });
}

alarms::AlarmList &Console::alarms()
{
    return builtOnce(m_alarms, [this] { buildAlarmList(); });
}

detail::Detail &Console::detail()
{
    return builtOnce(m_detail, [this] { buildDetail(); });
}

// The history is created inside buildDetail, so building the detail is what guarantees m_history
// exists. The same holds for m_historyTable below.
history::History &Console::history()
{
    detail();
    return *m_history;
}

history::HistoryTable &Console::historyTable()
{
    detail();
    return *m_historyTable;
}

registration::Registration &Console::registration()
{
    return builtOnce(m_registration, [this] { buildRegistration(); });
}

void Console::wireAccounts()
{
    accounts::Accounts &accounts = *m_accounts;
    navigation::Navigation &navigation = *m_navigation;
    QObject::connect(&navigation, &navigation::Navigation::signOutRequested, &accounts.signIn(),
                     &accounts::SignIn::signOut);
    QObject::connect(&accounts.signIn(), &accounts::SignIn::userIdEntered, &navigation,
                     &navigation::Navigation::setUserId);
    // A staff sign-in hides the settings entry; any other sign-in shows it.
    QObject::connect(&accounts.signIn(), &accounts::SignIn::signedIn, &navigation,
                     [&navigation](bool staff) { navigation.setSettingsVisible(!staff); });
    QObject::connect(m_window.get(), &TfTarvine::databaseServerShown, m_window.get(),
                     [&accounts](const QString &server) { accounts.showServer(server); });
    // These lambdas use the window as their context, so the connections end when the window is
    // destroyed. The dashboard is built on demand if it does not exist yet.
    QObject::connect(&accounts.signIn(), &accounts::SignIn::controllerCountRequested,
                     m_window.get(), [this] { dashboard().ControllerAllSearch(); });
}

void Console::wireNavigation()
{
    navigation::Navigation &navigation = *m_navigation;
    QObject::connect(m_watch.get(), &dashboard::ConnectivityWatch::clockChanged, &navigation,
                     &navigation::Navigation::setClock);
    QObject::connect(m_watch.get(), &dashboard::ConnectivityWatch::updateNoticeChanged, &navigation,
                     &navigation::Navigation::setUpdateNoticeVisible);
    QObject::connect(&navigation, &navigation::Navigation::alarmListRequested, m_window.get(),
                     [this] { dashboard().ImageAlarmClick(); });
    QObject::connect(&navigation, &navigation::Navigation::statusCountClicked, m_window.get(),
                     [this](app::FleetStatus::Kind kind) { dashboard().showFirstOf(kind); });
    // Back and home ask the detail screen only while it is in edit mode, so it exists then.
    navigation.setDetailEditing([this] { return m_detail && m_detail->isEditing(); });
    QObject::connect(&navigation, &navigation::Navigation::detailSaveRequested, m_window.get(),
                     [this] { detail().saveFromBack(); });
    QObject::connect(&navigation, &navigation::Navigation::detailEditCancelRequested,
                     m_window.get(), [this] { detail().leaveEditMode(); });
    QObject::connect(&navigation, &navigation::Navigation::registrationRequested, m_window.get(),
                     [this] { registration().enter(); });
    // The settings screen is wired when the navigation reports it was built, not here, because it
    // may not exist yet.
    QObject::connect(&navigation, &navigation::Navigation::settingsScreenBuilt, m_window.get(),
                     [this](navigation::SettingsScreen *settings) { wireSettings(*settings); });
}

void Console::wireSettings(navigation::SettingsScreen &settings)
{
    QObject::connect(settings.TextMember(), &ClickableLabel::clicked, m_window.get(),
                     [this] { m_accounts->staff().TextMemberClick(); });
    QObject::connect(settings.TextAlarm(), &ClickableLabel::clicked, m_window.get(),
                     [this] { dashboard().TextAlarmClick(); });
    // "기 록 지 출 력" opens the record screen of several controllers.
    QObject::connect(settings.TextRecord(), &ClickableLabel::clicked, m_window.get(),
                     [this] { recordScreen().open(); });
    // "변 경 기 록" opens the owner's audit rows.
    QObject::connect(settings.TextAudit(), &ClickableLabel::clicked, m_window.get(),
                     [this] { auditScreen().open(); });

    alarms::Escalation *escalation = m_escalation.get();
    QObject::connect(settings.TextEscalation(), &ClickableLabel::clicked, escalation,
                     &alarms::Escalation::stepSetting);
    // Each change of the escalation setting updates the caption on the settings screen, and the
    // line below shows the value current at wiring time.
    QObject::connect(escalation, &alarms::Escalation::settingShown, &settings,
                     [&settings](int m) { settings.showEscalation(alarms::escalationCaption(m)); });
    settings.showEscalation(alarms::escalationCaption(escalation->minutes()));
}

void Console::wireAcknowledgement()
{
    alarms::Acknowledgement *acknowledgement = m_acknowledgement.get();
    // A written acknowledgement shows wherever alarms are shown: the list, the open controller's
    // grid, and the dashboard's tiles and title bar (those that were built).
    QObject::connect(acknowledgement, &alarms::Acknowledgement::acknowledged, m_window.get(),
                     [this] {
                         // Only an alarm list that already exists and is on screen reloads; a
                         // hidden or unbuilt list is left alone.
                         if (m_alarms && m_window->isActive(Page::Alarm))
                             m_alarms->reloadInPlace();
                     });
    QObject::connect(acknowledgement, &alarms::Acknowledgement::acknowledged, m_window.get(),
                     [this] {
                         if (m_detail)
                             m_detail->refreshAlarmGrid();
                     });
    QObject::connect(acknowledgement, &alarms::Acknowledgement::acknowledged, m_window.get(),
                     [this] {
                         if (m_dashboard)
                             m_dashboard->refresh().requestRefresh();
                     });

    // Every sign-in reloads the escalation setting.
    QObject::connect(&m_accounts->signIn(), &accounts::SignIn::signedIn, m_escalation.get(),
                     &alarms::Escalation::loadSetting);
}

void Console::buildDashboard()
{
    m_dashboard = std::make_unique<dashboard::Dashboard>(*m_window);
    dashboard::Dashboard &dashboard = *m_dashboard;
    navigation::Navigation &navigation = *m_navigation;
    QObject::connect(&dashboard, &dashboard::Dashboard::alarmsExistShown, &navigation,
                     &navigation::Navigation::setAlarmsExist);
    QObject::connect(&dashboard, &dashboard::Dashboard::fleetStatusShown, &navigation,
                     &navigation::Navigation::setFleetStatus);
    QObject::connect(&dashboard, &dashboard::Dashboard::overdueNoticeChanged, &navigation,
                     &navigation::Navigation::setOverdueNotice);
    // A settings screen built later shows the switch from the sign-in state.
    QObject::connect(&dashboard, &dashboard::Dashboard::alarmNotifyChanged, &navigation,
                     [&navigation](bool on) {
                         if (navigation.hasSettingsScreen())
                             navigation.settingsScreen().showAlarmNotify(on);
                     });
    // A refresh that fails while the sign-in opens the dashboard ends the sign-in with its message.
    QObject::connect(&dashboard.refresh(), &dashboard::DashboardRefresh::refreshFailed,
                     &m_accounts->signIn(), &accounts::SignIn::dashboardRefreshFailed);
    QObject::connect(&dashboard, &dashboard::Dashboard::tileClicked, m_window.get(),
                     [this](const dashboard::ControllerSummary &controller) {
                         // A tile click builds the detail screen if needed, then opens the clicked
                         // controller in it.
                         detail().DetailRectangleClick(controller);
                     });
    // The dashboard's alarm entries load the list before they show it.
    QObject::connect(&dashboard, &dashboard::Dashboard::alarmSearchRequested, m_window.get(),
                     [this] { alarms().AlarmSearch(); });
    QObject::connect(&dashboard, &dashboard::Dashboard::acknowledgementRequested,
                     m_acknowledgement.get(), &alarms::Acknowledgement::openForController);
    m_window->Resize();
}

void Console::buildDetail()
{
    m_detail = std::make_unique<detail::Detail>(*m_window);
    detail::Detail *detail = m_detail.get();
    // The open detail screen follows the controller at the dashboard's refresh pace.
    QObject::connect(dashboard().refresh().TimerTempCheck(), &QTimer::timeout, detail,
                     &detail::Detail::followRefresh);
    // After a removal or a standby change the dashboard counts the owner's controllers again.
    QObject::connect(detail, &detail::Detail::controllersChanged, m_window.get(),
                     [this] { dashboard().ControllerAllSearch(); });
    QObject::connect(detail, &detail::Detail::acknowledgementRequested, m_acknowledgement.get(),
                     &alarms::Acknowledgement::openForAlarm);
    accounts::SignInScreen *signIn = &m_accounts->signInScreen();
    // The credentials are read from the sign-in screen's fields each time the detail asks for
    // them, not copied here.
    detail->setCredentials([signIn] {
        return detail::SignInCredentials{signIn->EditID()->text(), signIn->EditPW()->text()};
    });

    // The history is built into the detail screen's history area and reached by the detail only
    // through the HistoryForDetail link.
    m_history = std::make_unique<history::History>(*m_window, detail->historyArea());
    m_historyLink = std::make_unique<HistoryForDetail>(*m_history);
    detail->setHistory(m_historyLink.get());
    // The history table and its exports, in the history's table container; the alarm-list export
    // writes the rows of the detail screen's alarm grid.
    m_historyTable = new history::HistoryTable(*m_window, *m_history);
    // Hands the export the live model of the detail's alarm grid, through the captured detail
    // pointer.
    m_historyTable->exports().setAlarmGrid(
        [detail] { return detail->screen().StringGrid1()->model(); });
    // The detail screen's graph entry (hidden in this layout) opens today's chart.
    if (auto *graph = qobject_cast<widgets::ClickableLabel *>(detail->graphControl()))
        QObject::connect(graph, &widgets::ClickableLabel::clicked, m_history.get(),
                         [history = m_history.get()] { history->ImageGraphClick(); });
    m_window->Resize();
}

void Console::buildAlarmList()
{
    m_alarms = std::make_unique<alarms::AlarmList>(*m_window);
    // The alarm list's back control joins the navigation's shared back handling.
    m_navigation->attachBack(m_alarms->backControl());
    QObject::connect(m_alarms->settingsControl(), &ClickableLabel::clicked, m_navigation.get(),
                     &navigation::Navigation::ImageManageClick);
    // A hidden alarm leaves the open controller's alarm grid too.
    QObject::connect(m_alarms.get(), &alarms::AlarmList::alarmsHidden, m_window.get(), [this] {
        if (m_detail)
            m_detail->refreshAlarmGrid();
    });
    QObject::connect(m_alarms.get(), &alarms::AlarmList::acknowledgementRequested,
                     m_acknowledgement.get(), &alarms::Acknowledgement::openForAlarm);
    m_window->Resize();
}

void Console::buildRegistration()
{
    using registration::Registration;
    m_registration = std::make_unique<Registration>(*m_window);
    // Both back controls of the registration page, the text and the image, lead back.
    for (ClickableLabel *back :
         {m_registration->TextConnectBack(), m_registration->ImageConnectBack()})
        m_navigation->attachBack(back);
    // The end of a registration: the dashboard counts the owner's controllers again.
    QObject::connect(m_registration.get(), &Registration::controllerCountRequested, m_window.get(),
                     [this] { dashboard().ControllerAllSearch(); });
    m_window->Resize();
}

history::RecordScreen &Console::recordScreen()
{
    // The record screen is built once, on first call, on the window's Record page.
    if (!m_recordScreen) {
        m_recordScreen = new history::RecordScreen(*m_window, m_window->page(Page::Record));
        m_navigation->attachBack(m_recordScreen->TextRecordBack());
        m_window->Resize();
    }
    return *m_recordScreen;
}

void Console::wireAudit()
{
    // Every sign-in checks the owner's chain, once the sign-in and its first dashboard refresh
    // are done, on a thread of its own.
    m_auditCheck = std::make_unique<audit::AuditCheck>(*m_window);
    // start defers the run with a zero-time timer, so the check begins after the signedIn handlers
    // return. Each sign-in starts a new run, and the result of an earlier run is dropped.
    QObject::connect(&m_accounts->signIn(), &accounts::SignIn::signedIn, m_auditCheck.get(),
                     &audit::AuditCheck::start);
}

audit::AuditScreen &Console::auditScreen()
{
    if (!m_auditScreen) {
        // The screen's QObject parent is the Audit page, which therefore owns it.
        m_auditScreen = new audit::AuditScreen(*m_window, m_window->page(Page::Audit));
        m_navigation->attachBack(m_auditScreen->TextAuditBack());
        m_window->Resize();
    }
    return *m_auditScreen;
}

} // namespace console
