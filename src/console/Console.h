#pragma once

#include "app/Services.h"

#include <memory>

namespace audit {
class AuditCheck;
class AuditScreen;
} // namespace audit
namespace accounts {
class Accounts;
}
namespace alarms {
class Acknowledgement;
class Escalation;
class AlarmList;
} // namespace alarms
namespace dashboard {
class ConnectivityWatch;
class Dashboard;
} // namespace dashboard
namespace detail {
class Detail;
class HistoryLink;
} // namespace detail
namespace history {
class History;
class HistoryTable;
class RecordScreen;
} // namespace history
namespace navigation {
class Navigation;
class SettingsScreen;
} // namespace navigation
namespace registration {
class Registration;
}

namespace app {
class TfTarvine;
}

namespace console {

// The whole console: the main window and the subsystems built into its screens. The subsystems
// meet only here, through typed methods and signals.
//
// The sign-in screen and what runs from the start (navigation, the sign-in, the connectivity
// watch, alarm acknowledgement and escalation) are built with the console; the dashboard's bars
// when the dashboard first shows (navigation keeps what they show until then); every other screen
// is built the first time it is needed: when its page is activated, or when another part first
// calls on it (the accessors below build it then). The wiring of a screen is made when it is built.
class Console {
public:
    explicit Console(app::Services services);
    ~Console();

    // Builds every screen and bar now, as a console that has run a while has them (tests of a
    // screen's controls, benchmarks of a screen).
    void buildAllScreens();

    app::TfTarvine &window() { return *m_window; }
    navigation::Navigation &navigation() { return *m_navigation; }
    accounts::Accounts &accounts() { return *m_accounts; }
    dashboard::ConnectivityWatch &watch() { return *m_watch; }
    alarms::Acknowledgement &acknowledgement() { return *m_acknowledgement; }
    alarms::Escalation &escalation() { return *m_escalation; }
    dashboard::Dashboard &dashboard();
    alarms::AlarmList &alarms();
    detail::Detail &detail();
    history::History &history();
    history::HistoryTable &historyTable();
    audit::AuditScreen &auditScreen();
    audit::AuditCheck &auditCheck() { return *m_auditCheck; }
    registration::Registration &registration();

private:
    void wireAccounts();
    void wireNavigation();
    void wireSettings(navigation::SettingsScreen &settings);
    void wireAcknowledgement();
    void buildDashboard();
    void buildDetail();
    void buildAlarmList();
    void buildRegistration();
    history::RecordScreen &recordScreen();
    void wireAudit();

    std::unique_ptr<app::TfTarvine> m_window;
    std::unique_ptr<navigation::Navigation> m_navigation;
    std::unique_ptr<accounts::Accounts> m_accounts;
    // In the window's object tree (its timers are found by name) but destroyed before the window
    // and its connection, which its query uses.
    std::unique_ptr<dashboard::ConnectivityWatch> m_watch;
    std::unique_ptr<alarms::Acknowledgement> m_acknowledgement;
    std::unique_ptr<alarms::Escalation> m_escalation;
    // Built on first use.
    std::unique_ptr<dashboard::Dashboard> m_dashboard;
    std::unique_ptr<alarms::AlarmList> m_alarms;
    std::unique_ptr<detail::Detail> m_detail;
    // Built into the detail screen's history area; destroyed before the detail screen, which
    // keeps a pointer to the link.
    std::unique_ptr<history::History> m_history;
    std::unique_ptr<detail::HistoryLink> m_historyLink;
    std::unique_ptr<registration::Registration> m_registration;
    history::HistoryTable *m_historyTable = nullptr; // owned by the history's table container
    history::RecordScreen *m_recordScreen = nullptr; // owned by its page
    audit::AuditScreen *m_auditScreen = nullptr;     // owned by its page
    std::unique_ptr<audit::AuditCheck> m_auditCheck;
};

} // namespace console
