#pragma once

#include "detail/StandbyRemoval.h"

#include <QObject>
#include <functional>
#include <memory>

class QWidget;

namespace app {
class Shell;
}

namespace dashboard {
struct ControllerSummary;
}

namespace widgets {
class ClickableLabel;
}

namespace detail {

class ControllerCheck;
class DetailCommands;
class DetailEditing;
class DetailKeyboard;
class DetailLoad;
class DetailScreen;
class HistoryLink;
struct DetailState;

// The detail screen of one controller built into TabItemDetailPC: the load from a clicked tile,
// edit mode and save, the commands, standby and removal, and the on-screen keyboard hooks. The
// console wires it to the dashboard, the navigation and the history screens through the methods
// and signals below.
class Detail : public QObject {
    Q_OBJECT
public:
    explicit Detail(app::Shell &shell);
    ~Detail() override;

    // Opens the screen for the controller of a dashboard tile.
    void DetailRectangleClick(const dashboard::ControllerSummary &controller);
    // The dashboard's refresh timer ticked: while the screen is shown, its values follow the
    // controller's row.
    void followRefresh();

    // The history screens of the lower half; until one is given (and after nullptr) a link that
    // does nothing stands in. The link must outlive this screen or be replaced first.
    void setHistory(HistoryLink *history);
    QWidget *historyArea() const;

    // The user ID and password typed on the sign-in screen, for the password panel.
    void setCredentials(std::function<SignInCredentials()> credentials);

    // Back and home while the screen is in edit mode: back asks to save, home leaves edit mode.
    bool isEditing() const;
    void saveFromBack();
    void leaveEditMode();

    // The alarm list hid alarms: the alarm grid shows the controller's remaining ones.
    void refreshAlarmGrid();

    // The graph entry of the screen (hidden in this layout), for the history screens.
    QWidget *graphControl() const;

    DetailScreen &screen() { return *m_screen; }
    const DetailState &state() const { return *m_state; }
    DetailLoad &load() { return *m_load; }
    DetailEditing &editing() { return *m_editing; }
    DetailCommands &commands() { return *m_commands; }
    StandbyRemoval &standbyRemoval() { return *m_standby; }
    DetailKeyboard &keyboard() { return *m_keyboard; }

signals:
    // The controller was removed or its standby changed (here or, as a command found out, by
    // another console): the dashboard counts the owner's controllers again. The screen has
    // already switched to the dashboard.
    void controllersChanged();
    // A row of the alarm grid waiting for an acknowledgement was double-clicked.
    void acknowledgementRequested(qint64 alarmNo);

private:
    void connectControls();
    void backToDashboard();

    app::Shell &m_shell;
    std::unique_ptr<DetailState> m_state;
    DetailScreen *m_screen;
    std::unique_ptr<ControllerCheck> m_check;
    std::unique_ptr<DetailEditing> m_editing;
    std::unique_ptr<DetailCommands> m_commands;
    std::unique_ptr<StandbyRemoval> m_standby;
    std::unique_ptr<DetailLoad> m_load;
    DetailKeyboard *m_keyboard;
};

} // namespace detail
