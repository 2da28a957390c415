/*
 * Opens the acknowledgement dialog for one alarm or for a controller's active alarms, and writes
 * the chosen acknowledgement. open() first reads what is still unacknowledged and only then stores
 * m_target and m_heading. save() uses both, so it relies on an open() that succeeded before it.
 * Each save sends the acknowledgement and its audit row as one batch, then closes the dialog. It
 * emits acknowledged() only when rows were written.
 */
#include "alarms/Acknowledgement.h"

#include "alarms/AckDialog.h"
#include "app/AuditAuthor.h"
#include "app/Shell.h"

#include <QWidget>

namespace alarms {

// Both queries run on the shell's UniConnection1, on the calling thread.
Acknowledgement::Acknowledgement(app::Shell &shell)
    : m_shell(shell),
      UniQueryAckTarget(shell.UniConnection1(), QStringLiteral("UniQueryAckTarget")),
      UniQueryAck(shell.UniConnection1(), QStringLiteral("UniQueryAck"))
{
}

Acknowledgement::~Acknowledgement() = default;

AckDialog &Acknowledgement::dialog()
{
    if (!m_dialog) {
        // The dialog is parented to the alarm page's window. It is connected here, once, so
        // repeated opens never add a second save connection.
        m_dialog = new AckDialog(m_shell.page(app::Page::Alarm)->window());
        connect(m_dialog, &AckDialog::saveRequested, this, &Acknowledgement::save);
    }
    return *m_dialog;
}

void Acknowledgement::openForAlarm(qint64 alarmNo)
{
    open({alarmNo, 0});
}

void Acknowledgement::openForController(qint32 controllerId)
{
    open({0, controllerId});
}

void Acknowledgement::open(const AckTarget &target)
{
    QString heading;
    try {
        data::load(UniQueryAckTarget,
                   unacknowledgedStatement(m_shell.signIn().LoginMasterID, target));
        UniQueryAckTarget.open();
        if (!UniQueryAckTarget.eof()) {
            const QString name = UniQueryAckTarget.asText(QStringLiteral("ControllerName"));
            const QString kind = UniQueryAckTarget.asText(QStringLiteral("ErrCode"));
            const QString start = UniQueryAckTarget.asText(QStringLiteral("StartTime"));
            int more = 0;
            // Only the first row is named and the rest are counted; for example, three rows give
            // more = 2.
            for (UniQueryAckTarget.next(); !UniQueryAckTarget.eof(); UniQueryAckTarget.next())
                ++more;
            heading = ackHeading(name, kind, start, more);
        }
        UniQueryAckTarget.close();
    } catch (const std::exception &error) {
        m_shell.showError(error);
        return;
    }
    // A row always gives a heading with its separators, so an empty heading means no alarm was
    // left.
    if (heading.isEmpty()) {
        m_shell.ShowMessage(ackTexts::NothingToAcknowledge);
        return;
    }
    // The target and heading are kept only after a read that succeeded, so save() writes for the
    // alarms the heading named.
    m_target = target;
    m_heading = heading;
    dialog().start(heading);
    dialog().open();
}

void Acknowledgement::save()
{
    const AckComment comment = commentOf(dialog().choice());
    if (!comment.refusal.isEmpty()) {
        m_shell.ShowMessage(comment.refusal); // the dialog stays for a correction
        return;
    }
    AckOutcome outcome;
    try {
        const app::SignInState &state = m_shell.signIn();
        data::Statement batch =
            acknowledgeStatement(state.LoginMasterID, state.LoginUserID, m_target,
                                 dialog().choice().reasonCode, comment.comment);
        // The audit call joins the same batch as the acknowledgement. It carries the controller
        // only for a controller target, with "미확인" as the old value and the stored comment as the
        // new one.
        batch.lines << data::audit::auditCall(
            app::auditAuthor(state),
            {QLatin1StringView(data::audit::actions::AlarmAck),
             m_target.controllerId > 0 ? std::optional<qint32>(m_target.controllerId)
                                       : std::nullopt,
             m_heading, QStringLiteral("미확인"), comment.comment});
        data::load(UniQueryAck, batch);
        UniQueryAck.execute();
        outcome = readAckOutcome(UniQueryAck);
        UniQueryAck.close();
    } catch (const std::exception &error) {
        m_shell.showError(error); // the dialog stays: the operator may try again
        return;
    }
    // The dialog closes whether or not rows were written. A refusal such as another console's
    // earlier acknowledgement is shown after it closes.
    dialog().accept();
    if (outcome.written > 0)
        emit acknowledged();
    else
        m_shell.ShowMessage(outcome.refusal());
}

} // namespace alarms
