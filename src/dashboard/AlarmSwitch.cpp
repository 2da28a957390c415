#include "dashboard/AlarmSwitch.h"

#include "app/ConsoleError.h"
#include "app/Shell.h"
#include "dashboard/Statements.h"

namespace dashboard {

AlarmSwitch::AlarmSwitch(app::Shell &shell)
    : m_shell(shell), UniQueryIOT(shell.UniConnection1(), QStringLiteral("UniQueryIOT"))
{
}

void AlarmSwitch::TextAlarmClick()
{
    try {
        qint32 &notify = m_shell.signIn().AlarmNotifyOn;
        notify = notify != 0 ? 0 : 1;
        emit alarmNotifyChanged(notify != 0);
        data::load(UniQueryIOT,
                   statements::alarmNotifyForAll(m_shell.signIn().LoginMasterID, notify));
        UniQueryIOT.execute();
        m_shell.envSettings().writeAlarm(notify);
    } catch (const std::exception &error) {
        m_shell.showError(error);
    }
}

void AlarmSwitch::ImageAlarmClick()
{
    emit alarmSearchRequested();
    m_shell.activate(app::Page::Alarm);
}

} // namespace dashboard
