#pragma once

#include "SimProcess.h"
#include "TestDoubles.h"
#include "app/TfTarvine.h"
#include "app/console/Console.h"

#include <QTemporaryDir>
#include <memory>

class QTimer;

namespace registration {
class Registration;
class RegistrationWorkflow;
} // namespace registration

namespace testing {

// The console on a temporary folder with an administrator signed in (state set directly) and
// the registration screen open, its controller link pointed at 127.0.0.1:`devicePort`.
class RegistrationFixture {
public:
    RegistrationFixture(const QString &folder, const QString &ssid, quint16 devicePort);
    ~RegistrationFixture();

    app::TfTarvine &window() { return m_console->window(); }
    registration::Registration &registration() { return m_console->registration(); }
    registration::RegistrationWorkflow &workflow();
    ScriptedDialogs &dialogs() { return *m_dialogs; }
    qint64 owner() const { return m_owner; }

    template <class T = QWidget> T *control(const QString &name)
    {
        return window().findChild<T *>(name);
    }
    void click(const QString &name);
    QTimer *timer(const QString &name);
    QStringList log() const;

    // An owner with its administrator, made through usp_User as sign-up does.
    qint64 createOwner(const QString &loginId);
    QVariant scalar(const QString &statement);
    // The settings screen's entry, as an administrator clicks it.
    void enterRegistration();

private:
    std::unique_ptr<app::Console> m_console;
    ScriptedDialogs *m_dialogs = nullptr;
    qint64 m_owner = 0;
};

// tarvine-sim device on a free loopback port.
class SimulatedController {
public:
    explicit SimulatedController(const QString &serial, const QStringList &extra = {});
    quint16 port() const { return m_port; }
    QString output() { return QString::fromUtf8(m_sim.output()); }

private:
    SimProcess m_sim;
    quint16 m_port = 0;
};

// A loopback port nobody listens on.
quint16 refusingPort();

// True when `lines` holds `expected` in this order (other lines may come between).
bool containsInOrder(const QStringList &lines, const QStringList &expected, QString *missing);

} // namespace testing
