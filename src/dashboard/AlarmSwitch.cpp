/*
 * Flips the console-wide alarm notification flag, writes it to all the owner's controllers in one
 * batch with its audit row, then stores it in Env.ini. The header's alarm image asks the alarm
 * list to load before its page is activated.
 */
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
    try {
        app::SignInState &signIn = m_shell.signIn();
        qint32 &notify = signIn.AlarmNotifyOn;
        const bool wasOn = notify != 0;
        // The flag is flipped in the sign-in state and announced before the batch runs, so a
        // failing write below only shows a message.
        notify = wasOn ? 0 : 1;
        emit alarmNotifyChanged(notify != 0);
        // The switch of every controller and its audit row: both or neither.
        data::Statement batch = statements::alarmNotifyForAll(signIn.LoginMasterID, notify);
        batch.lines << data::audit::auditCall(
            app::auditAuthor(signIn),
            {QLatin1StringView(data::audit::actions::AlarmNotifyAll), std::nullopt, QString(),
             data::audit::onOff(wasOn), data::audit::onOff(!wasOn)});
        data::load(UniQueryIOT, batch);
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
