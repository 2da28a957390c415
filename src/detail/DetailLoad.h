#pragma once

#include "data/Query.h"
#include "detail/HistoryLink.h"

#include <QObject>

namespace app {
class Shell;
struct TileFace;
} // namespace app

namespace detail {

class DetailCommands;
class DetailEditing;
class DetailScreen;
class StandbyRemoval;
struct DetailState;

// Opening the detail screen for a clicked tile: the values are copied from the tile and the
// per-tile memory, and four statements add the model facts and standby, the operating state,
// the serial number and registration date, and the alarm history. The history table and chart
// of the lower half follow. A failure shows its message and leaves the screen where it was.
class DetailLoad : public QObject {
    Q_OBJECT
public:
    DetailLoad(app::Shell &shell, DetailScreen &screen, DetailState &state, DetailEditing &editing,
               DetailCommands &commands, StandbyRemoval &standby);

    // nullptr puts the do-nothing link back.
    void setHistory(HistoryLink *history) { m_history = history ? history : &m_noHistory; }

    void DetailRectangleClick(int tile, const app::TileFace &face);
    // Item data of a grid row's first cell: the Alarm.No, and true while it is unacknowledged.
    static constexpr int AlarmNoRole = Qt::UserRole + 1;
    static constexpr int UnacknowledgedRole = Qt::UserRole + 2;

    // The alarm grid StringGrid1 from the open controller's alarms; throws when they cannot be
    // read.
    void readAlarms();

private:
    void load(int tile, const app::TileFace &face);
    void copyFromTile(int tile, const app::TileFace &face);
    void readModelFacts(qint64 &outCount, qint64 &detailCount, QString &modelId);
    void showStandby(bool standby);
    void readOperatingState(int tile, qint64 detailCount, const QString &modelId, qint64 outCount);
    void showCells(int inCount, int outCount);
    void readDetailInfo();

    app::Shell &m_shell;
    DetailScreen &m_screen;
    DetailState &m_state;
    DetailEditing &m_editing;
    DetailCommands &m_commands;
    StandbyRemoval &m_standby;
    NoHistory m_noHistory;
    HistoryLink *m_history = &m_noHistory;
    data::Query m_modelFacts;
    data::Query m_operatingState;
    data::Query m_info;
    data::Query m_alarms;
};

} // namespace detail
