#pragma once

#include "data/Query.h"
#include "detail/HistoryLink.h"

#include <QObject>
#include <exception>
#include <optional>

namespace app {
class Shell;
}

namespace dashboard {
struct ControllerSummary;
}

namespace detail {

class DetailCommands;
class DetailEditing;
class DetailScreen;
class StandbyRemoval;
struct DetailRow;
struct DetailState;

// Opening the detail screen for a controller of the dashboard: the controller's own row gives
// its names, limits, stored set point, lamps, operating state and standby; two statements add the
// serial number and registration date, and the alarm history. The history table and chart of the
// lower half follow. While the screen is shown, the row is read again at every refresh of the
// dashboard's timer and the values follow it. A failure shows its message and leaves the screen
// where it was.
class DetailLoad : public QObject {
    Q_OBJECT
public:
    DetailLoad(app::Shell &shell, DetailScreen &screen, DetailState &state, DetailEditing &editing,
               DetailCommands &commands, StandbyRemoval &standby);

    // nullptr puts the do-nothing link back.
    void setHistory(HistoryLink *history) { m_history = history ? history : &m_noHistory; }

    void DetailRectangleClick(const dashboard::ControllerSummary &controller);
    // Reads the open controller's row again while the screen is shown: temperature, set point,
    // lamps, operating state and the time of the last report follow it; what is being edited
    // stays as typed. The row is read on the worker connection, one read at a time; an answer
    // that finds another controller open, the screen left or a save waiting is dropped.
    void followRefresh();
    // Item data of a grid row's first cell: the Alarm.No, and true while it is unacknowledged.
    static constexpr int AlarmNoRole = Qt::UserRole + 1;
    static constexpr int UnacknowledgedRole = Qt::UserRole + 2;

    // The alarm grid StringGrid1 from the open controller's alarms; throws when they cannot be
    // read.
    void readAlarms();

signals:
    // A follow's read came back: shown, failed, or dropped.
    void followed();

private:
    void followLanded(const std::optional<DetailRow> &row, quint64 opened);
    void followFailed(const std::exception &error, quint64 opened);
    bool stillFollowing(quint64 opened) const;
    void load(const dashboard::ControllerSummary &controller);
    // The owner's controller's row, or nothing when it is no longer the owner's.
    bool readRow(qint32 controllerId, DetailRow &row);
    void showReading(const DetailRow &row);
    void showStandby(bool standby);
    void showCells(qint64 inCount, qint64 outCount);
    void readDetailInfo();

    app::Shell &m_shell;
    DetailScreen &m_screen;
    DetailState &m_state;
    DetailEditing &m_editing;
    DetailCommands &m_commands;
    StandbyRemoval &m_standby;
    NoHistory m_noHistory;
    HistoryLink *m_history = &m_noHistory;
    data::Query m_row;
    data::Query m_info;
    data::Query m_alarms;
    QString m_followFailure;  // the failure the last refresh showed; empty after a good one
    bool m_following = false; // a follow's read is on its way
    quint64 m_opened = 0;     // counts the loads: a follow belongs to the one it started in
};

} // namespace detail
