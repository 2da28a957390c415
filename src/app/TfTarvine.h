#pragma once

#include "app/ConsoleState.h"
#include "app/LayoutUnits.h"
#include "app/Services.h"
#include "app/Shell.h"
#include "app/WaitDialog.h"

#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QTextDocument;
class QStackedWidget;
class QTimer;
class QVBoxLayout;

namespace data {
class Connection;
class Worker;
} // namespace data

namespace app {

class EnvSettings;
class StatementWait;

// The main window fTarvine: it owns the screens (pages of TabControl1), the timers, the one
// database connection, the shared state and the conventions every handler uses (messages, the
// wait overlay, the deferred call, the log memo). The subsystems build their screens into its
// pages and own their timers; it knows none of them. It keeps two timers of its own:
// TimerFirstCheck (the database connection 500 ms after start) and TimerProcedure (the deferred
// call).
class TfTarvine : public QWidget, public Shell {
    Q_OBJECT
public:
    explicit TfTarvine(Services services, QWidget *parent = nullptr);
    ~TfTarvine() override;

    // Screens, in page order.
    QStackedWidget *TabControl1() const { return m_tabControl; }
    QWidget *page(Page page) const override;
    QWidget *activePage() const override;
    bool isActive(Page page) const override;
    void activate(Page page) override;
    // A screen built on first use: `build` runs once, when its page is first activated, before
    // the page shows.
    void buildOnFirstActivation(Page page, std::function<void()> build);
    void addHeaderBar(QWidget *bar) override;
    void maximize() override;
    void closeWindow() override { close(); }

    SignInState &signIn() override { return m_signIn; }
    WindowFields &fields() override { return m_fields; }
    Services &services() override { return m_services; }
    Dialogs &dialogs() override { return *m_services.dialogs; }
    const Clock &clock() const override { return *m_services.clock; }
    data::Connection &UniConnection1() override { return *m_connection; }
    data::Worker &worker() override { return *m_worker; }
    EnvSettings &envSettings() override { return *m_env; }
    WaitDialog &waitDialog() override { return m_wait; }
    QTextDocument &log() override;

    void ShowMessage(const QString &text) override { dialogs().showMessage(text); }
    void showError(const std::exception &error) override;

    // A slow action: the overlay with the message now, the work 100 ms later on this thread,
    // once; the overlay is hidden afterwards whatever the work did.
    void deferredCall(const QString &message, std::function<void()> work) override;

    // Appends one line to the log.
    void appendLog(const QString &line) override;
    void HandleException(const std::exception &error) override;

    // Start-up: FormShow runs the start-up plan once, at the first show. The composition root
    // sets the plan from the steps below; without one, FormShow runs them in this order.
    using StartupStep = std::function<void()>;
    void setStartupPlan(std::vector<StartupStep> plan);
    void FormShow();
    void resetSignInState();  // the alarm switch on
    void downloadResources(); // missing alarm sound and spreadsheet template
    void loadAlarmSound();    // the sound file to the player
    void applyEnvSettings();  // Env.ini, to the window and every screen's share
    void showSignIn();        // the sign-in screen becomes the active screen
    void finishStartup();     // Reflog
    void joinSettings(std::function<void(const EnvSettings::Values &)> apply) override;
    // Opens the database connection (the fallback host when the primary one fails) and
    // announces the server it now holds (databaseServerShown).
    void TimerFirstCheckTimer();

    // Resize: recomputes the layout units from the client area and has every screen apply its
    // rules (layoutRequested). Run on every resize, after sign-in and by the detail screen.
    void Resize() override;
    void onLayout(QObject *context, std::function<void(const LayoutUnits &)> apply) override;
    void onPageChanged(QObject *context, std::function<void(Page page)> changed) override;
    void onWindowResized(QObject *context, std::function<void()> resized) override;
    const LayoutUnits &units() const override { return m_units; }

signals:
    void TabControl1Change(app::Page page);
    // The window was resized, after Resize ran (the dashboard sizes its tile cells here).
    void FormResize();
    void layoutRequested(const app::LayoutUnits &units);
    // The database server the connection holds after TimerFirstCheck (the sign-in screen shows
    // it).
    void databaseServerShown(const QString &server);

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createPages();
    void createTimers();
    // What waits until the sign-in window is on screen: run once its first paint is done.
    void afterFirstPaint();

    Services m_services;
    SignInState m_signIn;
    WindowFields m_fields;
    std::unique_ptr<data::Connection> m_connection;
    std::unique_ptr<data::Worker> m_worker;
    std::unique_ptr<EnvSettings> m_env;
    WaitDialog m_wait;
    std::unique_ptr<StatementWait> m_statementWait; // before the connection goes
    LayoutUnits m_units;

    QVBoxLayout *m_headerArea = nullptr;
    QStackedWidget *m_tabControl = nullptr;
    QTextDocument *m_log = nullptr;
    QTimer *TimerFirstCheck = nullptr;
    QTimer *TimerProcedure = nullptr;
    std::function<void()> m_procedure;
    std::map<Page, std::function<void()>> m_builders;
    std::vector<StartupStep> m_startupPlan;
    std::vector<std::function<void(const EnvSettings::Values &)>> m_settingsShares;
    bool m_shown = false;
    bool m_painted = false;
    bool m_settingsRead = false;
};

} // namespace app
