#pragma once

#include "app/ConsoleState.h"
#include "app/LayoutUnits.h"
#include "app/Services.h"
#include "app/Shell.h"
#include "app/TileMemory.h"
#include "app/WaitDialog.h"

#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QPlainTextEdit;
class QStackedWidget;
class QTimer;
class QVBoxLayout;

namespace data {
class Connection;
}

namespace app {

class EnvSettings;

// The main window fTarvine: it owns the screens (pages of TabControl1), the timers, the one
// database connection, the shared state and the conventions every handler uses (messages, the
// wait overlay, the deferred call, the log memo). The subsystems build their screens into its
// pages and attach to its timers; it knows none of them.
class TfTarvine : public QWidget, public Shell {
    Q_OBJECT
public:
    explicit TfTarvine(Services services, QWidget *parent = nullptr);
    ~TfTarvine() override;

    // Screens, in page order.
    static const QStringList &pageNames();
    QStackedWidget *TabControl1() const { return m_tabControl; }
    QWidget *page(const QString &name) const override;
    QWidget *activePage() const;
    bool isActive(const QString &pageName) const override;
    void activate(const QString &pageName) override;

    // The bars above the pages (top bar, dashboard title bar) go here.
    QVBoxLayout *headerArea() const { return m_headerArea; }

    QTimer *timer(const QString &name) const;

    SignInState &signIn() override { return m_signIn; }
    WindowFields &fields() override { return m_fields; }
    TileMemory &tileMemory() override { return m_tileMemory; }
    Services &services() override { return m_services; }
    Dialogs &dialogs() override { return *m_services.dialogs; }
    const Clock &clock() const override { return *m_services.clock; }
    data::Connection &UniConnection1() override { return *m_connection; }
    EnvSettings &envSettings() override { return *m_env; }
    WaitDialog &waitDialog() override { return m_wait; }
    QPlainTextEdit *Memo1() const override { return m_memo; }

    void ShowMessage(const QString &text) override { dialogs().showMessage(text); }
    void showError(const std::exception &error) override;

    // A slow action: the overlay with the message now, the work 100 ms later on this thread,
    // once; the overlay is hidden afterwards whatever the work did.
    void deferredCall(const QString &message, std::function<void()> work) override;

    // Appends one line to the log memo.
    void appendLog(const QString &line) override;
    void HandleException(const std::exception &error) override;

    // Start-up: FormShow runs once at the first show. Subsystems add their own steps; steps run
    // in number order, the window's own action of a number first.
    void addStartupStep(int step, std::function<void()> action) override;
    void FormShow();
    void TimerFirstCheckTimer();

    // Resize: recomputes the layout units from the client area and has every screen apply its
    // rules (layoutRequested). Run on every resize, after sign-in and by the detail screen.
    void Resize() override;
    void onLayout(QObject *context, std::function<void(const LayoutUnits &)> apply) override;
    void onPageChanged(QObject *context, std::function<void(QWidget *page)> changed) override;
    const LayoutUnits &units() const override { return m_units; }

    // The controller count of the dashboard's paging; the sign-in asks for it before it opens
    // the dashboard.
    void requestControllerCount() { emit controllerCountRequested(); }

    // Text of a named control (label, editor, button), when it exists.
    void setControlText(const QString &name, const QString &text);
    void setControlVisible(const QString &name, bool visible);

signals:
    void TabControl1Change(QWidget *page);
    // The window was resized, after Resize ran (the dashboard sizes its tile cells here).
    void FormResize();
    void layoutRequested(const app::LayoutUnits &units);
    void controllerCountRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createPages();
    void createTimers();
    void runOwnStartupStep(int step);
    void downloadResources();
    void applyEnvSettings();

    Services m_services;
    SignInState m_signIn;
    WindowFields m_fields;
    TileMemory m_tileMemory;
    std::unique_ptr<data::Connection> m_connection;
    std::unique_ptr<EnvSettings> m_env;
    WaitDialog m_wait;
    LayoutUnits m_units;

    QVBoxLayout *m_headerArea = nullptr;
    QStackedWidget *m_tabControl = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    std::map<QString, QTimer *> m_timers;
    std::function<void()> m_procedure;
    std::map<int, std::vector<std::function<void()>>> m_startupSteps;
    bool m_shown = false;
};

} // namespace app
