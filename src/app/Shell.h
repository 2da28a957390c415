#pragma once

#include "app/ConsoleState.h"
#include "app/EnvSettings.h"
#include "app/LayoutUnits.h"

#include <QString>
#include <exception>
#include <functional>

class QObject;
class QPlainTextEdit;
class QWidget;

namespace data {
class Connection;
class Worker;
}

namespace app {

// The first show's sequence, in order. The window runs its own part of a phase first, then what
// the subsystems joined to it, in the order they joined.
enum class StartupPhase {
    ResetState,         // retry counters, the alarm switch on, the registration hint
    HidePanels,         // password panel, the dashboard's title bar, the top bar
    PrepareCharts,      // history charts: panning, axis range
    PrepareTiles,       // the tiles' cached input and output counts
    DownloadResources,  // missing alarm sound and spreadsheet template (window)
    LoadAlarmSound,     // MP3Files to the player (window)
    HideEngineering,    // the registration's engineering buttons
    ApplySettings,      // Env.ini (window: AlarmNotifyOn; screens through joinSettings)
    SetCaptions,        // the detail screen's right-hand captions
    ShowPlaceholders,   // the placeholder images of the first tiles
    ShowSignIn,         // the sign-in screen becomes the active screen (window)
    HidePictureSources, // link-age and alarm picture sources
    ClearChartTitles,   // history charts' title lines
    PaintTiles,         // tile panels light gray
    Finish,             // Reflog := true (window)
};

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

    // Screens are pages of the page control, named TabItem...; a subsystem asks for its own.
    virtual QWidget *page(const QString &name) const = 0;
    virtual QWidget *activePage() const = 0;
    virtual bool isActive(const QString &pageName) const = 0;
    virtual void activate(const QString &pageName) = 0;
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
    virtual void onPageChanged(QObject *context, std::function<void(QWidget *page)> changed) = 0;
    // Runs `resized` after every resize of the window, once Resize has laid the screens out.
    virtual void onWindowResized(QObject *context, std::function<void()> resized) = 0;

    virtual void ShowMessage(const QString &text) = 0;
    // An error the operator must hear of: its Korean message in a box, its technical text in the
    // log memo.
    virtual void showError(const std::exception &error) = 0;
    // A slow action: the overlay with the message now, the work 100 ms later on the UI thread,
    // once; the overlay is hidden afterwards whatever the work did.
    virtual void deferredCall(const QString &message, std::function<void()> work) = 0;
    // Appends one line to the log memo. The memo itself sits on the registration screen, which
    // lays it out.
    virtual void appendLog(const QString &line) = 0;
    virtual QPlainTextEdit *Memo1() const = 0;
    virtual void HandleException(const std::exception &error) = 0;

    // Start-up: `action` runs once at the first show, in its phase.
    virtual void joinStartup(StartupPhase phase, std::function<void()> action) = 0;
    // A screen's share of Env.ini: `apply` runs in the ApplySettings phase with the file's values,
    // only when the file exists.
    virtual void joinSettings(std::function<void(const EnvSettings::Values &)> apply) = 0;
};

} // namespace app
