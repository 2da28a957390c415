#pragma once

#include "TestDoubles.h"
#include "app/TfTarvine.h"
#include "console/Console.h"

#include <QTemporaryDir>
#include <QWidget>
#include <memory>

namespace alarms {
class AlarmList;
class AlarmListBox;
} // namespace alarms

namespace alarms::testing {

// The whole console at 1920 x 1080 (offscreen) on a fresh embedded database, signed in as owner 1,
// with owner 2's controller and alarm always present so that a lost owner filter shows.
class AlarmListFixture {
public:
    AlarmListFixture();
    ~AlarmListFixture();

    console::Console &console() { return *m_console; }
    app::TfTarvine &window() { return m_console->window(); }
    AlarmList &list();
    AlarmListBox &listBox();
    ::testing::ScriptedDialogs &dialogs() { return *m_dialogs; }

    int addController(qint64 masterId, const QString &name);
    // One alarm; an empty end is an alarm that goes on. Returns its No.
    qint64 addAlarm(int controllerId, const QString &errCode, const QString &start,
                    const QString &end);
    // `count` ended alarms of the controller, one a minute back from 2026-12-01.
    void addAlarms(int controllerId, int count);
    qint64 controllerIdOfAlarm(qint64 alarmNo);
    void run(const QString &sql);
    qint64 scalar(const QString &sql);

    // Opens the list the way the dashboard's alarm entry does, and waits for its rows.
    void openList();
    // Waits until the worker has handed back every read posted so far; false on a time-out.
    bool settle();
    QWidget *control(const QString &name) const;
    // DTextAL1..4 of a row ("<missing>" for a text without widget).
    QStringList rowTexts(int row) const;
    // Clicks the list at the middle of an item, through the mouse.
    void clickItem(int item);
    // Names of the delete buttons visible on screen.
    QStringList visibleButtons() const;

    int otherOwnersAlarm() const { return m_otherOwnersAlarm; }

private:
    QTemporaryDir m_dir;
    ::testing::ScriptedDialogs *m_dialogs = nullptr;
    std::unique_ptr<console::Console> m_console;
    int m_serial = 0;
    qint64 m_otherOwnersAlarm = 0;
};

} // namespace alarms::testing
