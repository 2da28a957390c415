#include "dashboard/AlarmSwitch.h"

#include "app/AuditAuthor.h"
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
    app::SignInState &signIn = m_shell.signIn();
    const bool wasOn = signIn.AlarmNotifyOn != 0;
    const qint32 next = wasOn ? 0 : 1;
    try {
        // The switch and its audit row in one batch; the switch flips once the database said yes.
        data::Statement batch = statements::alarmNotifyForAll(signIn.LoginMasterID, next);
        batch.lines << data::audit::auditCall(
            app::auditAuthor(signIn),
            {QLatin1StringView(data::audit::actions::AlarmNotifyAll), std::nullopt, QString(),
             data::audit::onOff(wasOn), data::audit::onOff(!wasOn)});
        data::load(UniQueryIOT, batch);
        UniQueryIOT.execute();
        signIn.AlarmNotifyOn = next;
        emit alarmNotifyChanged(next != 0);
        m_shell.envSettings().writeAlarm(next);
    } catch (const std::exception &error) {
        m_shell.showError(error);
    }
}

void AlarmSwitch::ImageAlarmClick()
{
    emit alarmSearchRequested();
    m_shell.activate(QStringLiteral("TabItemAlarm"));
}

} // namespace dashboard
