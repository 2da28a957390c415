#pragma once

#include "app/Page.h"
#include "dashboard/AlarmState.h"
#include "dashboard/ControllerSummary.h"
#include "dashboard/PageSize.h"
#include "data/Query.h"

#include <QObject>
#include <array>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

class QTimer;

namespace app {
class Shell;
}

namespace dashboard {

class AlarmSound;
class DashboardScreen;

// MainRefresh and what drives it (TimerTempCheck, every 3 s from start): the alarm count and one
// page of controllers from the database onto the twelve tiles, the summary of each tile's
// controller, the alarm look and sound of the page.
class DashboardRefresh : public QObject {
    Q_OBJECT
public:
    DashboardRefresh(app::Shell &shell, DashboardScreen &screen, AlarmSound &sound);

    // One full refresh; does nothing unless the dashboard is the active screen. A failure is
    // logged as "<ControllerName>= Refresh Error : <message>"; only a failure to read that name
    // leaves the refresh.
    void MainRefresh();
    void ClearTile(int n);

    // MainRefresh for a click or a screen change: an error that leaves the refresh goes to the
    // application's exception handler rather than out of the event handler.
    void MainRefreshHandled();

    // Tick of TimerTempCheck: refreshes while the dashboard is shown and the database is
    // connected; an error that leaves the refresh is shown as a message.
    void TimerTempCheckTimer();

    // The dashboard became the active screen: maximise the window and refresh.
    void TabControl1Change(app::Page page);

    QTimer *TimerTempCheck() const { return m_timerTempCheck; }

    // The window was resized: lay the tiles' strips out again for their controllers.
    void MainResize();

    // The controller on tile 1..12, while the tile is filled.
    const std::optional<ControllerSummary> &summary(int tile) const;
    // Every strip is laid out again by the next refresh.
    void forgetStripCounts();
    // The active alarm records and the fleet status read by the last refresh.
    const AlarmState &alarmState() const { return m_alarmState; }

signals:
    // The alarm count of a refresh: whether the owner has alarm records (the header's image).
    void alarmsExistShown(bool exist);
    // Each refresh: the counts over all of the owner's controllers (the title bar's strip).
    void fleetStatusShown(const app::FleetStatus &status);

public:
    // Runs before each tile is filled (tile number); a throw there acts as a failure of that
    // tile's fill. For fault injection in tests.
    void setFillHook(std::function<void(int)> hook) { m_fillHook = std::move(hook); }

signals:
    // A refresh for a click or a screen change failed (after the failure was logged); the
    // sign-in listens, so the operator hears of a dashboard that could not be shown.
    void refreshFailed(std::exception_ptr error);

private:
    void showAlarmCount();
    void readAlarmState();
    void soundForUnacknowledged();
    void fillTile(int n);
    void layOutStrips(int n, qint64 inCount, qint64 outCount);

    app::Shell &m_shell;
    QTimer *m_timerTempCheck;
    DashboardScreen &m_screen;
    std::array<std::optional<ControllerSummary>, PageSize> m_summaries;
    // The counts each tile's strips were last laid out for; -1: not laid out yet.
    std::array<qint64, PageSize> m_inCounts{}, m_outCounts{};
    AlarmSound &m_sound;
    data::Query UniQueryTempCheck2;
    data::Query UniQueryTempCheck;
    data::Query UniQueryAlarmState;
    AlarmState m_alarmState;
    bool m_pageAlarmRaised = false;
    bool m_tickRunning = false;
    QString m_tickFailure; // the failure the last tick showed; empty after a good refresh
    std::function<void(int)> m_fillHook;

    // The input and output counts of the rows on screen, for the resize.
    struct RowCounts {
        QString name;
        qint64 inCount = 0;
        qint64 outCount = 0;
    };
    std::vector<RowCounts> m_pageRows;
};

} // namespace dashboard
