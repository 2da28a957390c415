#pragma once

#include "TestDoubles.h"
#include "app/TfTarvine.h"
#include "console/Console.h"
#include "detail/Detail.h"
#include "detail/DetailScreen.h"

#include <QPointF>
#include <QTemporaryDir>
#include <QVariant>
#include <array>
#include <memory>

namespace detail::testing {

// One controller as the fixture writes it: its model (with the set-point range and the
// operating states), its ControllerInfo row and its latest report. Defaults: a defrost model,
// switched on, fresh, inside its limits, notification on, not on standby, of owner 1.
struct ControllerSetup {
    QString name = QStringLiteral("냉동창고1");
    QString model = QStringLiteral("RZ410");
    bool modelRow = true; // false: the controller's model has no Model row
    int modelId = 41;
    int inCount = 3;
    int outCount = 4;
    int detailCount = 0;
    double setHigh = 30.0;
    double setLow = -30.0;
    std::array<bool, 5> dOut{};
    bool power = true;
    bool defrostState = false;
    bool defrostMode = false;
    double temp = 3.5;
    double setTemp = 18.0;
    double high = 50.0;
    double low = -10.0;
    bool alarm = true;
    bool standby = false;
    int masterId = 1;
};

// The whole console on a fresh embedded database in a temporary folder, shown offscreen at
// 1920 x 1080, signed in as the administrator admin1 (password Secret1) of owner 1 with a phone
// token, the dashboard on page 1.
class DetailFixture {
public:
    // databasePath: an embedded database to use instead of a new one in the temporary folder.
    explicit DetailFixture(const QString &databasePath = {});
    ~DetailFixture();

    console::Console &console() { return *m_console; }
    app::TfTarvine &window() { return m_console->window(); }
    Detail &detail() { return m_console->detail(); }
    DetailScreen &screen() { return m_console->detail().screen(); }
    ::testing::ScriptedDialogs &dialogs() { return *m_dialogs; }
    ::testing::SettableClock &clock() { return *m_clock; }

    // Adds a controller and returns its ControllerID.
    int addController(const ControllerSetup &setup = {});
    void addModelState(int modelId, std::array<int, 5> k, const QString &name);
    void run(const QString &sql);
    QVariant scalar(const QString &sql); // first column of the first row

    void showDashboard(); // activates TabItemMain, which refreshes it
    // Shows the dashboard and clicks tile `tile`, at a point given as a share of its width and
    // height (in its name bar unless told otherwise).
    void open(int tile = 1, QPointF at = QPointF(0.5, 0.05));
    void click(QWidget *control);
    QString activeScreen();
    // Runs the deferred call (the save of names and limits) if one is waiting.
    void runDeferred();

private:
    QTemporaryDir m_dir;
    ::testing::ScriptedDialogs *m_dialogs = nullptr;
    ::testing::SettableClock *m_clock = nullptr;
    std::unique_ptr<console::Console> m_console;
    int m_serial = 0;
};

} // namespace detail::testing
