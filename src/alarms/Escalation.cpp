#include "alarms/Escalation.h"

#include "alarms/EscalationRules.h"
#include "app/ConsoleError.h"
#include "app/Shell.h"
#include "data/Connection.h"

#include <QTimer>
#include <QUuid>

namespace alarms {

Escalation::Escalation(app::Shell &shell)
    : m_shell(shell), m_timer(new QTimer(this)),
      UniQueryEscalation(shell.UniConnection1(), QStringLiteral("UniQueryEscalation"))
{
    m_timer->setObjectName(QStringLiteral("TimerEscalation"));
    m_timer->setInterval(30000);
    connect(m_timer, &QTimer::timeout, this, &Escalation::TimerEscalationTimer);
    m_timer->start();
}

void Escalation::loadSetting()
{
    try {
        data::load(UniQueryEscalation, escalationSettingStatement(m_shell.signIn().LoginMasterID));
        UniQueryEscalation.open();
        m_minutes = int(UniQueryEscalation.asInteger(QStringLiteral("UnackMinutes")));
        UniQueryEscalation.close();
    } catch (const std::exception &error) {
        m_shell.appendLog(QStringLiteral("Escalation Error : ") + app::messageOf(error));
    }
    emit settingShown(m_minutes);
}

void Escalation::stepSetting()
{
    if (m_shell.signIn().IsStaffUser) {
        m_shell.ShowMessage(QStringLiteral("관리자만 가능한 기능입니다"));
        return;
    }
    const int next = nextEscalation(m_minutes);
    try {
        data::load(UniQueryEscalation,
                   storeEscalationStatement(m_shell.signIn().LoginMasterID, next));
        UniQueryEscalation.execute();
        UniQueryEscalation.close();
    } catch (const std::exception &error) {
        m_shell.showError(error); // the setting shown stays the stored one
        return;
    }
    m_minutes = next;
    emit settingShown(m_minutes);
}

void Escalation::TimerEscalationTimer()
{
    const app::SignInState &state = m_shell.signIn();
    // Only the administrator's phone is told, and only while someone of the owner is signed in.
    if (state.LoginMasterID <= 0 || state.AdminPushToken.isEmpty() ||
        !m_shell.UniConnection1().connected())
        return;
    try {
        data::load(UniQueryEscalation,
                   escalateStatement(state.LoginMasterID, state.AdminPushToken,
                                     QUuid::createUuid().toString(QUuid::WithoutBraces)));
        UniQueryEscalation.execute();
        UniQueryEscalation.close();
    } catch (const std::exception &error) {
        m_shell.appendLog(QStringLiteral("Escalation Error : ") + app::messageOf(error));
    }
}

} // namespace alarms
