#pragma once

#include <QObject>
#include <QString>

class QLabel;

namespace app {
class TfTarvine;
}

namespace widgets {
class HoverFeedback;
}

namespace navigation {

class MainTitleBar;
class SettingsScreen;
class TopBar;

// Moving between screens: the back controls of every screen, the home image of the top bar, the
// settings entry, controller registration's entry, and the bars shown with the dashboard. Back and
// home derive their target from the active screen alone; nothing remembers where the operator
// came from.
class Navigation : public QObject {
    Q_OBJECT
public:
    explicit Navigation(app::TfTarvine &window);
    ~Navigation() override;

    void BackClick();
    void Image_HomeClick();
    void ImageManageClick();
    void TextManage1Click();

    TopBar &topBar() const { return *m_topBar; }
    MainTitleBar &titleBar() const { return *m_titleBar; }
    SettingsScreen &settingsScreen() const { return *m_settings; }
    // Picture sources of the back images: normal and under the mouse.
    QLabel *ImageBack1() const { return m_back1; }
    QLabel *ImageBack2() const { return m_back2; }

    // The screen that back and home lead to from a screen with a fixed target; empty for the
    // others (sign-in, dashboard, landscape graph, unused detail page).
    static QString fixedTarget(const QString &screen);

signals:
    // Back while the detail screen is in edit mode: the detail screen saves instead.
    void detailSaveRequested();
    // Home while the detail screen is in edit mode: the detail screen leaves edit mode; the
    // dashboard is opened right after.
    void detailEditCancelRequested();
    // An administrator opened controller registration from the settings screen.
    void registrationRequested();

private slots:
    void backControlClicked();
    void settingsControlClicked();

private:
    void TabControl1Change(QWidget *page);
    void bindControlsByName();
    void moveTo(const QString &screen);
    bool controlText(const char *name, const QString &text) const;

    app::TfTarvine &m_window;
    TopBar *m_topBar;
    MainTitleBar *m_titleBar;
    SettingsScreen *m_settings;
    QLabel *m_back1;
    QLabel *m_back2;
    widgets::HoverFeedback *m_hover;
};

} // namespace navigation
