/*
 * Gives the console one owner for its main window and for each subsystem built into its screens.
 * The window and every subsystem are held through unique_ptr, except the history table, which is
 * only pointed to. The accessors dereference these pointers without checking, so a subsystem must
 * exist before its accessor is called.
 */
#pragma once

#include "app/Services.h"

#include <memory>

namespace accounts {
class Accounts;
}
namespace alarms {
class AlarmList;
}
namespace dashboard {
class Dashboard;
}
namespace history {
class History;
class HistoryTable;
} // namespace history
namespace navigation {
class Navigation;
}

namespace app {

class TfTarvine;

// The whole console: the main window and the subsystems built into its screens.
class Console {
public:
    explicit Console(Services services);
    ~Console();

    TfTarvine &window() { return *m_window; }
    dashboard::Dashboard &dashboard() { return *m_dashboard; }
    navigation::Navigation &navigation() { return *m_navigation; }
    accounts::Accounts &accounts() { return *m_accounts; }
    alarms::AlarmList &alarms() { return *m_alarms; }
    history::History &history() { return *m_history; }
    history::HistoryTable &historyTable() { return *m_historyTable; }

private:
    void wireAlarmList();

    // Declared first, so it is destroyed last: members are destroyed in reverse declaration order,
    // and every subsystem below goes before the window.
    std::unique_ptr<TfTarvine> m_window;
    std::unique_ptr<navigation::Navigation> m_navigation;
    std::unique_ptr<accounts::Accounts> m_accounts;
    std::unique_ptr<dashboard::Dashboard> m_dashboard;
    std::unique_ptr<alarms::AlarmList> m_alarms;
    std::unique_ptr<history::History> m_history;
    history::HistoryTable *m_historyTable = nullptr; // owned by the history's table container
};

} // namespace app
