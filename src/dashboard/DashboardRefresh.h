#pragma once

#include "app/Page.h"
#include "dashboard/AlarmState.h"
#include "dashboard/ControllerSummary.h"
#include "dashboard/PageRead.h"
#include "dashboard/PageSize.h"

#include <QDateTime>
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
//
// The tick reads on the worker connection, off the user-interface thread, and shows the finished
// page when it arrives; while one is on its way a tick starts no other. A page read for a screen
// that was left since (another screen, the sign-out), for the page before a click, or
// overtaken by a refresh of the UI thread is dropped. While no refresh has landed for twice the
// tick's period the dashboard's title bar is told the data is late, with the time of the last good
// refresh; the tiles keep what they show.
class DashboardRefresh : public QObject {
    Q_OBJECT
public:
    DashboardRefresh(app::Shell &shell, DashboardScreen &screen, AlarmSound &sound);

    // One full refresh on the console's connection, on this thread; does nothing unless the
    // dashboard is the active screen. A failure to show a row is logged as
    // "<ControllerName>= Refresh Error : <message>"; a failed statement leaves the refresh.
    void MainRefresh();
    void ClearTile(int n);

    // MainRefresh for a screen change: an error that leaves the refresh goes to the
    // application's exception handler rather than out of the event handler.
    void MainRefreshHandled();

    // Tick of TimerTempCheck: while the dashboard is shown, starts a refresh on the worker unless
    // one is on its way, and tells whether the data is late. A failed refresh is shown as a
    // message when it comes back.
    void TimerTempCheckTimer();
    // A click's refresh (another page): read on the worker like the tick's. A page still on its
    // way is for the page before and is dropped; the new read follows it.
    void requestRefresh();
    // A refresh is on its way from the worker (or its failure is being shown).
    bool reading() const { return m_reading; }
    // The notice of late data: "자료 지연 · 최종 갱신 HH:mm:ss", empty while data is on time.
    const QString &overdueNotice() const { return m_overdueNotice; }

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
    // The notice of late data changed (empty: none).
    void overdueNoticeChanged(const QString &notice);
    // A read of the worker came back and was shown, dropped or reported.
    void readFinished();

public:
    // Runs before each tile is filled (tile number); a throw there acts as a failure of that
    // tile's fill. For fault injection in tests.
    void setFillHook(std::function<void(int)> hook) { m_fillHook = std::move(hook); }

signals:
    // A refresh for a click or a screen change failed (after the failure was logged); the
    // sign-in listens, so the operator hears of a dashboard that could not be shown.
    void refreshFailed(std::exception_ptr error);

private:
    PageRequest request() const;
    void show(const PageRead &read);
    void landed();
    enum class Origin { Tick, Click };
    void startRead(Origin origin);
    void readLanded(const PageRead &read, quint64 generation);
    void readFailed(const std::exception &error, quint64 generation, Origin origin);
    void readDone();
    void showOverdue();
    void soundForUnacknowledged();
    void fillTile(int n, const TileRow &row);
    void layOutStrips(int n, qint64 inCount, qint64 outCount);

    app::Shell &m_shell;
    QTimer *m_timerTempCheck;
    DashboardScreen &m_screen;
    std::array<std::optional<ControllerSummary>, PageSize> m_summaries;
    // The counts each tile's strips were last laid out for; -1: not laid out yet.
    std::array<qint64, PageSize> m_inCounts{}, m_outCounts{};
    AlarmSound &m_sound;
    AlarmState m_alarmState;
    bool m_pageAlarmRaised = false;
    bool m_reading = false;   // at most one read on its way
    bool m_readAgain = false; // a click came while one was on its way
    // Moves on whenever a page in flight may no longer be shown: the dashboard was left, or a
    // refresh on this thread showed newer data.
    quint64 m_generation = 0;
    QDateTime m_lastGood;    // the last refresh shown (the console's clock)
    QDateTime m_waitingFrom; // since when a refresh is awaited, before any was shown
    QString m_overdueNotice;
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
