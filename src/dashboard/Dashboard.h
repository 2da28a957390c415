#pragma once

#include "app/TileMemory.h"

#include <QObject>
#include <functional>
#include <memory>

namespace app {
class TfTarvine;
}

namespace dashboard {

class AlarmSound;
class AlarmSwitch;
class ConnectivityWatch;
class DashboardRefresh;
class DashboardScreen;
class Paging;

// The controller dashboard built into TabItemMain and wired to the window: refresh, paging,
// alarm annunciation, layout, and the connectivity and version watch of the top bar.
class Dashboard : public QObject {
    Q_OBJECT
public:
    explicit Dashboard(app::TfTarvine &window);
    ~Dashboard() override;

    // What the detail screen reads for the tile that was clicked.
    const app::TileMemory &memory() const { return m_memory; }
    // What tile 1..12 shows, as the detail screen copies it; an empty tile gives an empty face.
    app::TileFace tileFace(int tile) const;

    DashboardScreen &screen() { return *m_screen; }
    DashboardRefresh &refresh() { return *m_refresh; }
    Paging &paging() { return *m_paging; }
    AlarmSwitch &alarmSwitch() { return *m_alarmSwitch; }
    ConnectivityWatch &watch() { return *m_watch; }

    // Handlers of controls on other screens (the settings screen's switch, the header images).
    void TextAlarmClick();
    void ImageAlarmClick();
    void ImageAlarm1Click(int tile);

signals:
    // A filled tile was clicked: the detail screen of that controller should open.
    void tileClicked(int tile, int controllerId);
    // The alarm list should load its rows before it is shown.
    void alarmSearchRequested();

private:
    void connectHeaderControls();

    app::TfTarvine &m_window;
    app::TileMemory &m_memory; // the window's, shared with the detail screen
    std::unique_ptr<AlarmSound> m_sound;
    DashboardScreen *m_screen;
    DashboardRefresh *m_refresh;
    Paging *m_paging;
    AlarmSwitch *m_alarmSwitch;
    ConnectivityWatch *m_watch;
};

// Forwards left clicks on a control of any kind (label, image) to an action.
void onClick(QWidget *control, std::function<void()> action);

} // namespace dashboard
