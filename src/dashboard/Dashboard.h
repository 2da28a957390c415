#pragma once

#include "app/FleetStatus.h"
#include "dashboard/ControllerSummary.h"

#include <QObject>
#include <memory>

namespace app {
class Shell;
}

namespace dashboard {

class AlarmSound;
class AlarmSwitch;
class DashboardRefresh;
class DashboardScreen;
class Paging;

// The controller dashboard built into TabItemMain: refresh, paging, alarm annunciation, layout.
// What other screens show of it (the header's alarm image, the settings switch's caption) leaves
// through signals; the controls of other screens that act on it call its handlers.
class Dashboard : public QObject {
    Q_OBJECT
public:
    explicit Dashboard(app::Shell &shell);
    ~Dashboard() override;

    DashboardScreen &screen() { return *m_screen; }
    DashboardRefresh &refresh() { return *m_refresh; }
    Paging &paging() { return *m_paging; }

    // Handlers of controls on other screens: the settings screen's switch, the header's alarm
    // images; and the controller count the sign-in asks for before it opens the dashboard.
    void TextAlarmClick();
    void ImageAlarmClick();
    void ControllerAllSearch();

    // The alarm icon of a tile: the acknowledgement of that controller's alarms.
    void ImageAlarm1Click(int tile);
    // A count of the title bar's strip: the page of the first such controller, its tile marked.
    void showFirstOf(app::FleetStatus::Kind kind);
    static constexpr int MarkMs = 4000;

signals:
    // A filled tile was clicked: the detail screen of that controller should open.
    void tileClicked(const dashboard::ControllerSummary &controller);
    // The alarm list should load its rows before it is shown.
    void alarmSearchRequested();
    // Each refresh: whether the owner has alarm records.
    void alarmsExistShown(bool exist);
    // Each refresh: the counts over all of the owner's controllers.
    void fleetStatusShown(const app::FleetStatus &status);
    // The notice of late data (empty: the data is on time).
    void overdueNoticeChanged(const QString &notice);
    // The operator wants to acknowledge the active alarms of this controller.
    void acknowledgementRequested(int controllerId);
    // The alarm notification switch changed.
    void alarmNotifyChanged(bool on);

private:
    app::Shell &m_shell;
    std::unique_ptr<AlarmSound> m_sound;
    DashboardScreen *m_screen; // belongs to its page
    // The parts hold queries and timers; they go before the window and its connection do (they
    // are also children of this object, so the window's tree holds their timers).
    std::unique_ptr<DashboardRefresh> m_refresh;
    std::unique_ptr<Paging> m_paging;
    std::unique_ptr<AlarmSwitch> m_alarmSwitch;
};

} // namespace dashboard
