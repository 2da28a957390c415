#pragma once

#include "alarms/AckRules.h"
#include "data/Query.h"

#include <QObject>

namespace app {
class Shell;
}

namespace alarms {

class AckDialog;

// Acknowledging alarms: the dialog "경보 확인" for one alarm record or for every active
// unacknowledged record of one controller, and the save. Administrators and staff alike may
// acknowledge. Nothing is shown as acknowledged before the database wrote the row.
class Acknowledgement : public QObject {
    Q_OBJECT
public:
    explicit Acknowledgement(app::Shell &shell);
    ~Acknowledgement() override;

    // Opens the dialog for one record, or for the controller's unacknowledged active records.
    // With nothing left to acknowledge the operator is told so and no dialog opens.
    void openForAlarm(qint64 alarmNo);
    void openForController(qint32 controllerId);

    // "확인 저장": checks the choice, writes the acknowledgement, closes the dialog.
    void save();

    // The dialog, built on its first call (the first acknowledgement).
    AckDialog &dialog();
    const AckTarget &target() const { return m_target; }

signals:
    // Rows were written: every view of the alarms should read them again.
    void acknowledged();

private:
    void open(const AckTarget &target);

    app::Shell &m_shell;
    AckDialog *m_dialog = nullptr; // a child of the window
    AckTarget m_target;
    QString m_heading; // the alarms of m_target as the dialog named them
    data::Query UniQueryAckTarget;
    data::Query UniQueryAck;
};

} // namespace alarms
