#pragma once

#include "data/Query.h"

#include <QObject>

namespace app {
class Shell;
}

namespace dashboard {

// The console-wide alarm notification switch (TextAlarm on the settings screen) and the way
// from the dashboard header to the alarm list.
class AlarmSwitch : public QObject {
    Q_OBJECT
public:
    explicit AlarmSwitch(app::Shell &shell);

    // Toggles AlarmNotifyOn, gives all the owner's controllers the same alarm flag and
    // remembers the switch in Env.ini. Errors are shown as a message.
    void TextAlarmClick();

    // The header's alarm image: load the alarm list, then show it.
    void ImageAlarmClick();

signals:
    // The switch changed (the settings screen's caption follows it).
    void alarmNotifyChanged(bool on);
    // The alarm list should load its rows (AlarmSearch) before it is shown.
    void alarmSearchRequested();

private:
    app::Shell &m_shell;
    data::Query UniQueryIOT;
};

} // namespace dashboard
