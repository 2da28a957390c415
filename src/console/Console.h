#pragma once

#include "app/Services.h"

#include <memory>

namespace accounts {
class Accounts;
}
namespace alarms {
class Acknowledgement;
class Escalation;
class AlarmList;
} // namespace alarms
namespace dashboard {
class Dashboard;
}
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
}
namespace registration {
class Registration;
}

namespace app {
class TfTarvine;
}

namespace console {

// The whole console: the main window and the subsystems built into its screens. The subsystems
// meet only here, through typed methods and signals.
class Console {
public:
    explicit Console(app::Services services);
    ~Console();

    app::TfTarvine &window() { return *m_window; }
    dashboard::Dashboard &dashboard() { return *m_dashboard; }
    navigation::Navigation &navigation() { return *m_navigation; }
    accounts::Accounts &accounts() { return *m_accounts; }
    alarms::AlarmList &alarms() { return *m_alarms; }
    alarms::Acknowledgement &acknowledgement() { return *m_acknowledgement; }
    alarms::Escalation &escalation() { return *m_escalation; }
    detail::Detail &detail() { return *m_detail; }
    history::History &history() { return *m_history; }
    registration::Registration &registration() { return *m_registration; }
    history::HistoryTable &historyTable() { return *m_historyTable; }
    history::RecordScreen &recordScreen() { return *m_recordScreen; }

private:
    void wireAccounts();
    void wireDashboard();
    void wireDetail();
    void wireHistory();
    void wireAlarmList();
    void wireAcknowledgement();
    void wireRegistration();

    std::unique_ptr<app::TfTarvine> m_window;
    std::unique_ptr<navigation::Navigation> m_navigation;
    std::unique_ptr<accounts::Accounts> m_accounts;
    std::unique_ptr<dashboard::Dashboard> m_dashboard;
    std::unique_ptr<alarms::AlarmList> m_alarms;
    std::unique_ptr<alarms::Acknowledgement> m_acknowledgement;
    std::unique_ptr<alarms::Escalation> m_escalation;
    std::unique_ptr<detail::Detail> m_detail;
    // Built into the detail screen's history area; destroyed before the detail screen, which
    // keeps a pointer to the link.
    std::unique_ptr<history::History> m_history;
    std::unique_ptr<detail::HistoryLink> m_historyLink;
    std::unique_ptr<registration::Registration> m_registration;
    history::HistoryTable *m_historyTable = nullptr; // owned by the history's table container
    history::RecordScreen *m_recordScreen = nullptr; // owned by its page
};

} // namespace console
