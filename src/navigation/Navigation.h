#pragma once

#include "app/FleetStatus.h"
#include "app/Page.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace app {
class Shell;
}

namespace widgets {
class ClickableLabel;
}

namespace navigation {

class MainTitleBar;
class SettingsScreen;
class TopBar;

// Moving between screens: the back controls of every screen, the home image of the top bar, the
// settings entry, controller registration's entry, and the bars shown with the dashboard. Back and
// home derive their target from the active screen alone; nothing remembers where the operator
// came from.
//
// The bars are built when the dashboard first shows (the sign-in window does not show them).
// What they show is kept here as values, given by the setters below at any time, and handed to
// the bars when they are built.
class Navigation : public QObject {
    Q_OBJECT
public:
    explicit Navigation(app::Shell &shell);
    ~Navigation() override;

    void BackClick();
    void Image_HomeClick();
    void ImageManageClick();
    void TextManage1Click();
    // "로그아웃": back to the sign-in screen without the dashboard's bars.
    void TextLogoutClick();

    // A screen's back control: a click runs BackClick while the control's own screen is shown.
    void attachBack(widgets::ClickableLabel *control);

    // Whether the detail screen is in edit mode: back then asks it to save, home to leave edit
    // mode. Without a detail screen the answer is no.
    void setDetailEditing(std::function<bool()> editing);

    // The bars, built on their first call (hidden until the dashboard shows).
    TopBar &topBar();
    MainTitleBar &titleBar();
    bool hasBars() const { return m_topBar != nullptr; }

    // What the bars show. The top bar: the ID typed at sign-in, the clock, the update notice.
    void setUserId(const QString &id);
    void setClock(const QString &text);
    void setUpdateNoticeVisible(bool visible);
    // The title bar: whether alarm records exist, the counts over the owner's controllers, the
    // notice of late data, the settings entry (administrators only).
    void setAlarmsExist(bool exist);
    void setFleetStatus(const app::FleetStatus &status);
    void setOverdueNotice(const QString &notice);
    void setSettingsVisible(bool visible);
    // The settings screen, built on its first call (the sign-in window does not show it); it
    // shows the alarm notification switch of the sign-in state when built.
    SettingsScreen &settingsScreen();
    bool hasSettingsScreen() const { return m_settings != nullptr; }

    // The screen that back and home lead to from a screen with a fixed target; empty for the
    // others (sign-in, dashboard, landscape graph, unused detail page).
    static std::optional<app::Page> fixedTarget(app::Page screen);

signals:
    // Back while the detail screen is in edit mode: the detail screen saves instead.
    void detailSaveRequested();
    // Home while the detail screen is in edit mode: the detail screen leaves edit mode; the
    // dashboard is opened right after.
    void detailEditCancelRequested();
    // An administrator chose "단 말 기 등 록": the registration takes over (it hands the database
    // connection back while the PC joins the controller's Wi-Fi network, and shows its screen).
    void registrationRequested();
    // "로그아웃" was chosen: the sign-in forgets the account before its screen shows.
    void signOutRequested();
    // The settings screen was built and its own controls wired; the rest of its wiring follows.
    void settingsScreenBuilt(navigation::SettingsScreen *screen);
    // The title bar's alarm entry was clicked: the alarm list should open.
    void alarmListRequested();
    // A count of the title bar's strip was clicked: its first controller should be shown.
    void statusCountClicked(app::FleetStatus::Kind kind);

private:
    void TabControl1Change(app::Page page);
    void moveTo(app::Page screen);
    std::optional<app::Page> activeScreen() const;
    void buildSettingsScreen();
    void buildBars();
    void showBars(bool shown);

    // What the bars show, kept while they are not built.
    struct BarValues {
        QString userId;
        QString clock;
        bool updateNotice = false;
        bool alarmsExist = false;
        app::FleetStatus fleetStatus;
        QString overdueNotice;
        bool settingsVisible = false;
    };

    app::Shell &m_shell;
    BarValues m_bars;
    TopBar *m_topBar = nullptr;           // owned by the window, built with the dashboard
    MainTitleBar *m_titleBar = nullptr;   // likewise
    SettingsScreen *m_settings = nullptr; // owned by its page
    std::function<bool()> m_detailEditing = [] { return false; };
};

} // namespace navigation
