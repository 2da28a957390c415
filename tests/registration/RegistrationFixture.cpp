/*
 * Sets up the console that the registration tests drive. RegistrationFixture wraps a
 * ConsoleFixture whose set-up callback fixes the joined Wi-Fi name, points the controller link at
 * loopback on the given port and sets the data-server host. Its constructor then waits for the
 * start-up connection timer to stop, finds or creates the owner account, writes the sign-in state
 * and seeds the log. Later calls reach the workflow, its timers by name and the log's lines.
 * SimulatedController runs the device simulator and learns the port it printed, and refusingPort
 * and containsInOrder are free helpers for connection and log checks.
 */
#include "RegistrationFixture.h"

#include "registration/Registration.h"
#include "registration/RegistrationWorkflow.h"

#include <QPlainTextEdit>
#include <QTcpServer>
#include <QTimer>

namespace testing {

RegistrationFixture::RegistrationFixture(const QString &folder, const QString &ssid,
                                         quint16 devicePort)
    : m_console(folder, {}, [&](TestServices &test) {
          test.services.wifi = std::make_unique<app::FixedWifiInfo>(ssid);
          test.services.config.deviceHost = QStringLiteral("127.0.0.1");
          test.services.config.devicePort = devicePort;
          test.services.config.dataServerHost = QStringLiteral("data.tarvine.ex");
      })
{
    // The start-up's own connection attempt is over before the test closes the connection.
    QTRY_VERIFY(!window().findChild<QTimer *>(QStringLiteral("TimerFirstCheck"))->isActive());

    // A second console on the same folder finds its owner there.
    m_owner =
        scalar(QStringLiteral("Select MasterID as V from MasterUser Where LoginID = 'owner1'"))
            .toLongLong();
    // The lookup of an owner that does not exist yet comes back null, which toLongLong reads as 0,
    // so the first console on a folder creates the owner and later ones reuse it.
    if (m_owner == 0)
        m_owner = createOwner(QStringLiteral("owner1"));
    window().signIn().LoginMasterID = qint32(m_owner);
    window().signIn().IsStaffUser = false;
    // An empty memo would take the first empty line as its own: start it with a line.
    window().appendLog(QStringLiteral("-- test --"));
}

registration::RegistrationWorkflow &RegistrationFixture::workflow()
{
    return registration().workflow();
}

QTimer *RegistrationFixture::timer(const QString &name)
{
    // The workflow's own timers, found by their names as the tests find every control.
    QTimer *found = workflow().findChild<QTimer *>(name, Qt::FindDirectChildrenOnly);
    // qFatal ends the run, so callers never get a null timer back.
    if (!found)
        qFatal("no timer %s", qPrintable(name));
    return found;
}

QStringList RegistrationFixture::log()
{
    // An empty log still gives one empty string, since split keeps empty parts.
    return window().log().toPlainText().split(QLatin1Char('\n'));
}

void RegistrationFixture::enterRegistration()
{
    window().activate(app::Page::Manage);
    click(QStringLiteral("TextManage1"));
    QCOMPARE(window().activePage()->objectName(), QStringLiteral("TabItemConnect2"));
}

SimulatedController::SimulatedController(const QString &serial, const QStringList &extra)
{
    // Port 0 lets the system choose a free port; the simulator prints the one it got, and the
    // regular expression's capture group carries the number back.
    m_sim.start(QStringList{QStringLiteral("device"), QStringLiteral("--listen"),
                            QStringLiteral("127.0.0.1:0"), QStringLiteral("--serial"), serial} +
                extra);
    const QString port =
        m_sim.waitForLine(QRegularExpression(QStringLiteral("listening on 127.0.0.1:(\\d+)")));
    // An empty capture means no matching line came, and the simulator's output so far is printed
    // before aborting.
    if (port.isEmpty())
        qFatal("tarvine-sim device did not start: %s", m_sim.output().constData());
    m_port = quint16(port.toUInt());
}

quint16 refusingPort()
{
    // The port is taken while the server listens and is freed by close, so nothing listens on it
    // when it is returned.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

// Each search starts just after the previous match, so repeated expected lines need as many later
// matching lines; on failure the first line not found goes to `missing`, which must then point
// somewhere.
bool containsInOrder(const QStringList &lines, const QStringList &expected, QString *missing)
{
    qsizetype at = 0;
    for (const QString &line : expected) {
        at = lines.indexOf(line, at);
        if (at < 0) {
            *missing = line;
            return false;
        }
        ++at;
    }
    return true;
}

} // namespace testing
