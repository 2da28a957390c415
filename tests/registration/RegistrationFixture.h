#pragma once

#include "ConsoleFixture.h"
#include "SimProcess.h"

#include <memory>

class QTimer;

namespace registration {
class Registration;
class RegistrationWorkflow;
} // namespace registration

namespace testing {

// The console on a temporary folder with an administrator signed in (state set directly), its
// controller link pointed at 127.0.0.1:`devicePort` and the joined Wi-Fi network named `ssid`.
class RegistrationFixture {
public:
    RegistrationFixture(const QString &folder, const QString &ssid, quint16 devicePort);

    app::TfTarvine &window() { return m_console.window(); }
    registration::Registration &registration() { return m_console.console().registration(); }
    registration::RegistrationWorkflow &workflow();
    ScriptedDialogs &dialogs() { return m_console.dialogs(); }
    qint64 owner() const { return m_owner; }

    template <class T = QWidget> T *control(const QString &name)
    {
        return m_console.control<T>(name);
    }
    void click(const QString &name) { m_console.click(name); }
    QTimer *timer(const QString &name);
    QStringList log();

    qint64 createOwner(const QString &loginId)
    {
        return m_console.createOwner(loginId, QStringLiteral("pw"), loginId);
    }
    QVariant scalar(const QString &statement) { return m_console.scalar(statement); }
    // The settings screen's entry, as an administrator clicks it.
    void enterRegistration();

private:
    ConsoleFixture m_console;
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
