#pragma once

#include "app/ConsoleState.h"
#include "app/EnvSettings.h"
#include "app/LayoutUnits.h"
#include "app/Page.h"

#include <QString>
#include <exception>
#include <functional>

class QObject;
class QTextDocument;
class QWidget;

namespace data {
class Connection;
class Worker;
}

namespace app {

class Clock;
class Dialogs;
class EnvSettings;
class WaitDialog;
struct Services;

// What a screen needs of the main window: its page, the active screen, the conventions (messages,
// questions, the wait overlay, the deferred call, the log memo), the clock, the database
// connections and the state every screen shares. Subsystems take a Shell, never the window itself,
// so a screen cannot reach another screen's controls through it.
class Shell {
public:
    virtual ~Shell() = default;

    // Screens are pages of the page control; a subsystem asks for its own.
    virtual QWidget *page(Page page) const = 0;
    virtual QWidget *activePage() const = 0;
    virtual bool isActive(Page page) const = 0;
    virtual void activate(Page page) = 0;
    // The bars above the pages (top bar, dashboard title bar), in the order added.
    virtual void addHeaderBar(QWidget *bar) = 0;
    // Maximises the window (the dashboard and the screens after sign-in).
    virtual void maximize() = 0;
    // Closes the window; the close question is asked first.
    virtual void closeWindow() = 0;

    virtual Services &services() = 0;
    virtual Dialogs &dialogs() = 0;
    virtual const Clock &clock() const = 0;
    virtual data::Connection &UniConnection1() = 0;
    // The connection of the periodic refreshes and long reads, on a thread of its own.
    virtual data::Worker &worker() = 0;
    virtual EnvSettings &envSettings() = 0;
    virtual WaitDialog &waitDialog() = 0;

    // Shared per-session state: the sign-in and the window fields.
    virtual SignInState &signIn() = 0;
    virtual WindowFields &fields() = 0;

    virtual const LayoutUnits &units() const = 0;
    // Recomputes the layout units and lays every screen out again.
    virtual void Resize() = 0;
    // Runs `apply` with the new units whenever the screens are laid out, while `context` lives.
    virtual void onLayout(QObject *context, std::function<void(const LayoutUnits &)> apply) = 0;
    // Runs `changed` with the new active page whenever the active screen changes.
    virtual void onPageChanged(QObject *context, std::function<void(Page page)> changed) = 0;
    // Runs `resized` after every resize of the window, once Resize has laid the screens out.
    virtual void onWindowResized(QObject *context, std::function<void()> resized) = 0;

    virtual void ShowMessage(const QString &text) = 0;
    // An error the operator must hear of: its Korean message in a box, its technical text in the
    // log memo.
    virtual void showError(const std::exception &error) = 0;
    // A slow action: the overlay with the message now, the work 100 ms later on the UI thread,
    // once; the overlay is hidden afterwards whatever the work did.
    virtual void deferredCall(const QString &message, std::function<void()> work) = 0;
    // The log: technical lines for the workshop, its latest LogLines kept. The registration's
    // technical screen shows it in its memo.
    static constexpr int LogLines = 2000;
    virtual void appendLog(const QString &line) = 0;
    virtual QTextDocument &log() = 0;
    virtual void HandleException(const std::exception &error) = 0;

    // A screen's share of Env.ini: `apply` runs with the file's values when the start-up reads
    // the file, or at once for a screen built after that; only when the file exists.
    virtual void joinSettings(std::function<void(const EnvSettings::Values &)> apply) = 0;
};

} // namespace app
