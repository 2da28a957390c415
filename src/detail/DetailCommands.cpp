/*
 * Handles the power, defrost and alarm-notification buttons of the detail screen, all through one
 * shared query. Power and defrost first read the controller's current state, ask a question built
 * from it, and on a yes check the controller again and run the command lines together with an
 * audit call. The alarm toggle asks from the state the screen keeps and changes the screen only
 * once the database accepted the change. Sent power and defrost requests switch to the dashboard.
 */
#include "detail/DetailCommands.h"

#include "app/AuditAuthor.h"
#include "app/Dialogs.h"
#include "app/Shell.h"
#include "detail/ControllerCheck.h"
#include "detail/DetailParts.h"
#include "detail/DetailRules.h"
#include "detail/DetailScreen.h"
#include "detail/DetailState.h"
#include "detail/DetailStatements.h"
#include "widgets/ClickableLabel.h"

#include <QLabel>

namespace detail {

namespace {

const QString MayTakeAWhile = QStringLiteral("시간이 다소 소요될 수 있습니다");
// A controller that has not reported since it was registered has no state to toggle.
const QString NotReportedYet = QStringLiteral("단말기의 상태가 아직 수신되지 않았습니다.");

// Only WindowText changes in a copy of the control's palette, which is then set back, so the other
// roles keep their colours.
void setTextColour(QWidget *control, QRgb colour)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(colour));
    control->setPalette(palette);
}

} // namespace

DetailCommands::DetailCommands(app::Shell &shell, DetailScreen &screen, DetailState &state,
                               ControllerCheck &check)
    : m_shell(shell), m_screen(screen), m_state(state), m_check(check),
      m_query(shell.UniConnection1(), QStringLiteral("UniQueryIOT"))
{
}

void DetailCommands::showDefrostAtRest()
{
    // The rest and highlighted looks swap the text and fill colours of the defrost button.
    setTextColour(m_screen.setPoint().defrost().text, 0xFFFF0000);
    m_screen.setPoint().defrost().rectangle->setFill(QColor::fromRgba(0xFFFFFFFF));
}

void DetailCommands::showDefrostHighlighted()
{
    setTextColour(m_screen.setPoint().defrost().text, 0xFFFFFFFF);
    m_screen.setPoint().defrost().rectangle->setFill(QColor::fromRgba(0xFFFF0000));
}

data::audit::Change DetailCommands::switchChange(const char *action, bool from, bool to) const
{
    // The audit change holds the action, the controller ID, an empty string and the on/off texts
    // of the old and new state.
    return {QLatin1StringView(action), m_state.DetailControllerID, QString(),
            data::audit::onOff(from), data::audit::onOff(to)};
}

bool DetailCommands::sendPowerCommand(const QStringList &lines, bool powerState, bool defrost,
                                      const data::audit::Change &change)
{
    // Asked on the answer, not before the question: the question may stay open for long.
    if (!m_check.stillAsShown())
        return false;
    try {
        // The audit call is appended to the command lines, so one prepared batch runs both; the
        // four parameters are then bound by name on it.
        prepare(m_query,
                lines + data::audit::auditCall(app::auditAuthor(m_shell.signIn()), change));
        m_query.setInteger(QStringLiteral("ControllerID"), m_state.DetailControllerID);
        m_query.setInteger(QStringLiteral("MasterID"), m_shell.signIn().LoginMasterID);
        m_query.setBoolean(QStringLiteral("PowerState"), powerState);
        m_query.setBoolean(QStringLiteral("Defrost"), defrost);
        m_query.execute();
        return true;
    } catch (const std::exception &error) {
        m_shell.showError(error);
        return false;
    }
}

void DetailCommands::ImageDetailPowerClick()
{
    bool poweredOn = false;
    try {
        openLines(m_query, statements::powerState(m_state.DetailControllerID));
        if (m_query.eof()) {
            m_shell.ShowMessage(NotReportedYet);
            return;
        }
        // The state read here picks the question: a controller read as on gets powerRequest(true),
        // and its powerState is what the yes sends.
        poweredOn = m_query.asBoolean(QStringLiteral("PowerState"));
    } catch (const std::exception &error) {
        m_shell.showError(error);
        return;
    }
    const PowerRequest request = powerRequest(poweredOn);
    // The request and the state read now are copied into the answer, so the audit records the
    // state as it was when asked.
    m_shell.dialogs().ask(request.question, [this, request, poweredOn] {
        if (!sendPowerCommand(
                statements::powerCommand(), request.powerState, false,
                switchChange(data::audit::actions::Power, poweredOn, request.powerState)))
            return;
        m_shell.ShowMessage(QStringLiteral("전원 상태 변경 요청을 하였습니다.\r") + MayTakeAWhile);
        m_shell.activate(app::Page::Main);
    });
}

void DetailCommands::TextDefrostClick()
{
    // Highlighted from the click on; each failing exit below puts the button back to rest.
    showDefrostHighlighted();
    bool poweredOn = false;
    bool defrosting = false;
    try {
        openLines(m_query, statements::powerAndDefrostState(m_state.DetailControllerID));
        if (m_query.eof()) {
            showDefrostAtRest();
            m_shell.ShowMessage(NotReportedYet);
            return;
        }
        poweredOn = m_query.asBoolean(QStringLiteral("PowerState"));
        defrosting = m_query.asBoolean(QStringLiteral("DefrostState"));
    } catch (const std::exception &error) {
        showDefrostAtRest();
        m_shell.showError(error);
        return;
    }
    // With the power off no defrost question is asked.
    if (!poweredOn) {
        m_shell.ShowMessage(QStringLiteral("전원이 꺼져있습니다."));
        return;
    }
    const DefrostRequest request = defrostRequest(defrosting);
    // When ask returns false the button goes back to rest at once; after a yes the answer restores
    // it only if the send fails.
    const bool yes = m_shell.dialogs().ask(request.question(), [this, request, defrosting] {
        if (!sendPowerCommand(
                statements::defrostCommand(), true, request.defrost,
                switchChange(data::audit::actions::Defrost, defrosting, request.defrost))) {
            showDefrostAtRest();
            return;
        }
        m_shell.ShowMessage(request.sentMessage());
        m_shell.activate(app::Page::Main);
    });
    if (!yes)
        showDefrostAtRest();
}

void DetailCommands::ImageDetailAlarmClick()
{
    // The ID and the wanted state are taken when asking: with alarms on, turnOn is false and the
    // audit records on to off.
    const qint32 controllerId = m_state.DetailControllerID;
    const bool turnOn = !m_state.alarmOn;
    m_shell.dialogs().ask(
        alarmQuestion(m_state.committed.shownName(), m_state.alarmOn),
        [this, controllerId, turnOn] {
            // An answer arriving after another controller was loaded is dropped, as is one for a
            // controller no longer as shown.
            if (controllerId != m_state.DetailControllerID || !m_check.stillAsShown())
                return;
            try {
                executeLines(m_query, statements::alarmNotification(
                                          controllerId, m_shell.signIn().LoginMasterID, turnOn) +
                                          data::audit::auditCall(
                                              app::auditAuthor(m_shell.signIn()),
                                              switchChange(data::audit::actions::AlarmNotify,
                                                           !turnOn, turnOn)));
            } catch (const std::exception &error) {
                m_shell.showError(error);
                return;
            }
            // The picture follows the database only once it said yes.
            m_state.alarmOn = turnOn;
            // The Tag of 1 or 0 on the alarm image mirrors the new state.
            m_screen.commands().ImageDetailAlarm()->setProperty("Tag", turnOn ? 1 : 0);
            m_screen.commands().showNotification(turnOn);
        });
}

} // namespace detail
