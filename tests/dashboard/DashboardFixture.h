#pragma once

#include "TestDoubles.h"
#include "app/TfTarvine.h"
#include "console/Console.h"
#include "dashboard/Dashboard.h"
#include "data/Query.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <array>
#include <memory>
#include <optional>

class QLabel;
class QTimer;

namespace dashboard::testing {

// One controller as the fixture writes it: its ControllerInfo row, its model and its
// TempState row (the latest report). Defaults: a fresh, switched-on controller inside its limits.
struct ControllerSetup {
    QString name;
    QString model = QStringLiteral("RZ410");
    int inCount = 3;
    int outCount = 4;
    std::array<int, 5> kIndex = {1, 2, 3, 4, 5};
    std::array<bool, 5> dIn{};
    std::array<bool, 5> dOut{};
    int ageSeconds = 10;  // age of the last report at the fixture clock
    bool reported = true; // false: no TempState row at all
    bool power = true;
    double temp = 3.5;
    double setTemp = 2.0;
    double high = 50.0;
    double low = -10.0;
    bool alarm = true;
    QString err = QStringLiteral("000");
    int masterId = 1;
};

// The console on a fresh embedded database in a temporary folder, signed in as owner 1 on page 1
// of 1, with the doubles of every seam and its timers stopped (tests fire them).
class DashboardFixture {
public:
    DashboardFixture();
    ~DashboardFixture();

    QString folder() const { return m_dir.path(); }
    console::Console &console() { return *m_console; }
    app::TfTarvine &window() { return m_console->window(); }
    Dashboard &dashboard() { return m_console->dashboard(); }
    QTimer *timer(const QString &name) { return control<QTimer>(name); }
    ::testing::ScriptedDialogs &dialogs() { return *m_dialogs; }
    ::testing::SettableClock &clock() { return *m_clock; }
    ::testing::SettableInternet &internet() { return *m_internet; }
    ::testing::RecordingPlayer &player() { return *m_player; }

    // Adds a controller and returns its ControllerID.
    int addController(const ControllerSetup &setup);
    void addControllers(int count, const ControllerSetup &setup = {});
    void run(const QString &sql); // a statement through the gateway
    qint64 scalar(const QString &sql);

    void showDashboard();                             // activates TabItemMain (which refreshes)
    void refresh();                                   // MainRefresh
    // A tick of TimerTempCheck, and the wait for what it asked of the worker; false when no
    // answer came.
    [[nodiscard]] bool tick();
    [[nodiscard]] bool waitForWorker();
    void layOut(int width = 1920, int height = 1080); // show at a size and settle the layouts

    template <typename T = QLabel> T *control(const QString &name)
    {
        return m_console->window().findChild<T *>(name);
    }
    QString text(const QString &name);

private:
    QTemporaryDir m_dir;
    ::testing::ScriptedDialogs *m_dialogs = nullptr;
    ::testing::SettableClock *m_clock = nullptr;
    ::testing::SettableInternet *m_internet = nullptr;
    ::testing::RecordingPlayer *m_player = nullptr;
    std::unique_ptr<console::Console> m_console;
    std::unique_ptr<data::Query> m_query;
    int m_serial = 0;
};

} // namespace dashboard::testing
