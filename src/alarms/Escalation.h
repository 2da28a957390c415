#pragma once

#include "data/Query.h"

#include <QObject>

class QTimer;

namespace app {
class Shell;
}

namespace alarms {

// "경보 미확인 알림": the owner's escalation time, stored in the database, and while someone is
// signed in the periodic push of alarms left unacknowledged that long (TimerEscalation, every
// 30 s). Several consoles of one owner may run it at once: the database pushes each alarm once.
class Escalation : public QObject {
    Q_OBJECT
public:
    explicit Escalation(app::Shell &shell);

    // Reads the owner's setting after a sign-in and shows it.
    void loadSetting();
    // The settings entry: the next choice, stored, then shown. Administrators only.
    void stepSetting();
    // One round of pushes; failures go to the log memo (the next round tries again).
    void TimerEscalationTimer();

    int minutes() const { return m_minutes; }
    QTimer *timer() const { return m_timer; }

signals:
    void settingShown(int minutes);

private:
    app::Shell &m_shell;
    QTimer *m_timer;
    int m_minutes = 0;
    data::Query UniQueryEscalation;
};

} // namespace alarms
