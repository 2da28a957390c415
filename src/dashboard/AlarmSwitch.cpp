#include "dashboard/AlarmSwitch.h"

#include "app/ConsoleError.h"
#include "app/EnvSettings.h"
#include "app/TfTarvine.h"

namespace dashboard {

AlarmSwitch::AlarmSwitch(app::TfTarvine &window)
    : QObject(&window), m_window(window),
      UniQueryIOT(window.UniConnection1(), QStringLiteral("UniQueryIOT"))
{
}

void AlarmSwitch::TextAlarmClick()
{
    try {
        qint32 &notify = m_window.signIn().AlarmNotifyOn;
        if (notify != 0) {
            notify = 0;
            m_window.setControlText(QStringLiteral("TextAlarm"), QStringLiteral("경 보 알 림 OFF"));
        } else {
            notify = 1;
            m_window.setControlText(QStringLiteral("TextAlarm"), QStringLiteral("경 보 알 림 ON"));
        }
        UniQueryIOT.close();
        UniQueryIOT.clear();
        UniQueryIOT.add(QStringLiteral("update ControllerInfo Set Alarm = ") +
                        QString::number(notify));
        UniQueryIOT.add(QStringLiteral("where MasterID = ") +
                        QString::number(m_window.signIn().LoginMasterID));
        UniQueryIOT.execute();
        m_window.envSettings().writeAlarm(notify);
    } catch (const std::exception &error) {
        m_window.showError(error);
    }
}

void AlarmSwitch::ImageAlarmClick()
{
    emit alarmSearchRequested();
    m_window.activate(QStringLiteral("TabItemAlarm"));
}

} // namespace dashboard
