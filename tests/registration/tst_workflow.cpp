// The timed registration against tarvine-sim device on loopback: the chain driven timer by timer
// (the armed timer that is due first is fired, as time would), the failures of the link and of
// the database, and one chain in real time.
#include "RegistrationFixture.h"

#include "app/Services.h"
#include "app/TarvineApplication.h"
#include "app/WaitDialog.h"
#include "data/Connection.h"
#include "registration/AttemptNotices.h"
#include "registration/LinkClient.h"
#include "registration/Registration.h"
#include "registration/RegistrationScreens.h"
#include "registration/RegistrationWorkflow.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <fstream>
#include <sqlite3.h>
#include <string>

using testing::RegistrationFixture;
using testing::SimulatedController;

namespace {

// The simulated controller reports Serial and the tests look it up in ControllerInfo; AccessPoint
// is the network name under which the registration goes ahead and is logged as the connected
// Wi-Fi.
const QString Serial = QStringLiteral("TRV240100007");
const QString AccessPoint = QStringLiteral("TarvineAP-RZ410");

// Only these timers are fired by nextDue and runChain; on equal remaining time the strict
// comparison keeps the one listed earlier here.
constexpr const char *StepTimers[] = {
    "TimerSerial", "TimerSerialCheck",     "TimerWifiSend",  "TimerC",          "TimerPlusOkPre",
    "TimerPlusOk", "TimerConnectionClose", "TimerConnectOK", "TimerLoadingOut",
};

// The armed timer that is due first (ties go to the one armed first); nullptr when none is.
QTimer *nextDue(RegistrationFixture &f)
{
    QTimer *next = nullptr;
    for (const char *name : StepTimers) {
        QTimer *timer = f.timer(QString::fromLatin1(name));
        if (timer->isActive() && (!next || timer->remainingTime() < next->remainingTime()))
            next = timer;
    }
    return next;
}

// Fires the timer that is due first, as time would, and gives the controller `settleMs` to
// answer. Returns its name; empty when no timer is armed.
QString fireNext(RegistrationFixture &f, int settleMs)
{
    QTimer *next = nextDue(f);
    if (!next)
        return {};
    // Emitting timeout through the meta-object runs the connected slots at once instead of after
    // the interval; the timer's own state is untouched, so it stays armed unless those slots stop
    // or restart it.
    QMetaObject::invokeMethod(next, "timeout");
    // Waiting processes events, so the controller's answer reaches the link before the next due
    // timer is chosen.
    QTest::qWait(settleMs);
    return next->objectName();
}

// Fires timers until none is armed, or until `stopAt` is the one due next.
QStringList runChain(RegistrationFixture &f, int settleMs, const QString &stopAt = {})
{
    QStringList fired;
    // The cap of 20 firings ends a chain that keeps re-arming its timers; every chain expected
    // here fires at most 8.
    while (fired.size() < 20) {
        const QTimer *next = nextDue(f);
        // Stopping before `stopAt` leaves that timer armed and unfired, so the caller can change
        // conditions before it runs.
        if (!next || next->objectName() == stopAt)
            break;
        fired.append(fireNext(f, settleMs));
    }
    return fired;
}

QStringList names(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *name : list)
        out.append(QString::fromLatin1(name));
    return out;
}

// Resident memory of this process in kB.
qint64 residentKb()
{
    // std::ifstream reads /proc to its end; QFile takes the size of 0 it reports at its word.
    std::ifstream status("/proc/self/status");
    // A line reads like "VmRSS:    5120 kB": after the first 6 characters stoll skips the blanks
    // and stops at " kB", giving 5120; without such a line the result is 0.
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stoll(line.substr(6));
    }
    return 0;
}
} // namespace

class WorkflowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void chainAgainstTheController_data();
    void chainAgainstTheController();
    void unsendableCredentialsAreRefusedBeforeConnecting_data();
    void unsendableCredentialsAreRefusedBeforeConnecting();
    void everyAttemptStartsFromTheFirstStep();
    void refusedConnectionIsReported();
    void aNewClickIsNotKilledByTheRefusedOnesClose();
    void otherNetworkGetsTheInstructionsOnly();
    void databaseDownAfterTheCloseIsRetriedUntilRegisteredOnce();
    void cancellingTheRetriesTellsHowToFinish();
    void serialOfAnotherOwnerIsRefusedAndNotTakenOver();
    void chainInRealTime();
    void noiseKeepsTheMemoBoundedAndTheWatchdogOnTime();
    void hiddenLinkTests();

private:
    // Starts the simulated controller with `simArguments`, builds the fixture on network `ssid`
    // and the simulator's port, enters registration and types the name "abc" and password
    // "12345678" that the controller later reports as accepted.
    void start(const QStringList &simArguments = {}, const QString &ssid = AccessPoint);
    void pressRegister();
    QVariant ownerOfSerial();
    // Points the connection at a file that cannot be opened; returns the database's own path.
    QString blockDatabase();
    // Runs the chain up to the first registration attempt, with the database out of reach.
    QString runToRegistrationWithoutDatabase();

    // Created by start, or by a test itself, and released in cleanup fixture first, then
    // simulator, then folder, the reverse of the order each is built on the next.
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<SimulatedController> m_sim;
    std::unique_ptr<RegistrationFixture> m_f;
};

void WorkflowTest::initTestCase()
{
    app::applyConsoleLook(*qApp);
    QApplication::setQuitOnLastWindowClosed(false);
}

void WorkflowTest::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
}

void WorkflowTest::cleanup()
{
    m_f.reset();
    m_sim.reset();
    m_folder.reset();
}

void WorkflowTest::start(const QStringList &simArguments, const QString &ssid)
{
    m_sim = std::make_unique<SimulatedController>(Serial, simArguments);
    m_f = std::make_unique<RegistrationFixture>(m_folder->path(), ssid, m_sim->port());
    m_f->enterRegistration();
    QVERIFY(!m_f->window().UniConnection1().connected());
    m_f->control<QLineEdit>("EdtWifiID2")->setText("abc");
    m_f->control<QLineEdit>("EdtWifiPW2")->setText("12345678");
}

void WorkflowTest::pressRegister()
{
    // The click shows the wait overlay and arms TimerLoadingOut at once, before any step timer,
    // while the database stays closed.
    m_f->click("TextConnect3");
    QCOMPARE(m_f->window().waitDialog().message(), QStringLiteral("디바이스 \r설정 중 입니다."));
    QVERIFY(m_f->timer("TimerLoadingOut")->isActive());
    QVERIFY(!m_f->window().UniConnection1().connected());
    // TimerSerial is armed once the link is up.
    QTRY_VERIFY(m_f->timer("TimerSerial")->isActive());
}

QVariant WorkflowTest::ownerOfSerial()
{
    // Gives an empty QVariant when no row has the serial; tests compare it with QVariant() for
    // "not registered" and with the owner number as text.
    return m_f->scalar("Select MasterID as V from ControllerInfo Where SerialNo = '" + Serial +
                       "'");
}

void WorkflowTest::chainAgainstTheController_data()
{
    using registration::AttemptFailure;
    using registration::failureNotice;
    QTest::addColumn<QStringList>("simArguments");
    QTest::addColumn<int>("settleMs");
    QTest::addColumn<QStringList>("fired");
    QTest::addColumn<bool>("registered");
    QTest::addColumn<QStringList>("lines"); // in this order in the log memo
    QTest::addColumn<QStringList>("controllerSaw");
    QTest::addColumn<QStringList>("messages");

    // On success TimerConnectionClose fires before TimerPlusOk: the link to the controller is
    // closed before the controller is written to the account.
    const QStringList registeredChain =
        names({"TimerSerial", "TimerSerialCheck", "TimerWifiSend", "TimerC", "TimerPlusOkPre",
               "TimerConnectionClose", "TimerPlusOk", "TimerConnectOK"});
    // The controller's reads are logged as they arrive, so the rows that split replies pass more
    // "Read :" lines; the OKE reads appear twice, after the Wi-Fi frame and after the server line.
    const auto fullLog = [](const QStringList &serialReads, const QStringList &okeReads) {
        return QStringList{
                   "",
                   "연결된 Wifi 정보 : " + AccessPoint,
                   "",
                   "Connect!",
                   "2026-12-12 12:00:00",
                   "디바이스 연결중입니다.",
               } +
               serialReads +
               QStringList{
                   "디바이스 정보를 확인중입니다",
                   "Wifi 정보를 전송중입니다.",
                   "02 11 0B 22 61 62 63 22 2C 22 31 32 33 34 35 36 37 38 22 03 5D",
               } +
               okeReads + QStringList{"서버에 등록중입니다."} + okeReads +
               QStringList{
                   "디바이스를 계정에 등록중입니다.",
                   "디바이스 연결을 해제중입니다.잠시만 기다려주십시오",
                   "DisConnect!",
                   "Free TCP",
                   "디바이스 연결을 해제하였습니다.",
                   "디바이스를 계정에 등록중입니다.",
                   "디바이스를 계정에 등록 완료하였습니다.",
               };
    };
    const QStringList sawBoth = {"wifi credentials accepted: \"abc\",\"12345678\"",
                                 "data server accepted: \"data.tarvine.ex\",15337"};
    // When the Wi-Fi frame is not answered, the watchdog TimerLoadingOut fires in place of TimerC
    // and the close follows.
    const QStringList unanswered = names({"TimerSerial", "TimerSerialCheck", "TimerWifiSend",
                                          "TimerLoadingOut", "TimerConnectionClose"});

    QTest::newRow("cooperative controller")
        << QStringList() << 600 << registeredChain << true
        << fullLog({"Read : TRV240100007<0D><0A>"}, {"Read : OKE<0D><0A>"}) << sawBoth
        << QStringList();
    // Single-byte replies take longer to arrive, so each step gets 1500 ms instead of 600.
    QTest::newRow("replies one byte at a time")
        << QStringList{"--fault", "split"} << 1500 << registeredChain << true
        << fullLog({"Read : T", "Read : R"}, {"Read : O", "Read : K", "Read : E"}) << sawBoth
        << QStringList();
    // No answer to the data-server frame: the watchdog fires after TimerC instead of
    // TimerPlusOkPre, and nothing is registered.
    QTest::newRow("no answer to the data-server frame: closed by the watchdog")
        << QStringList{"--fault", "silent", "--fault-on", "server"} << 600
        << names({"TimerSerial", "TimerSerialCheck", "TimerWifiSend", "TimerC", "TimerLoadingOut",
                  "TimerConnectionClose"})
        << false << QStringList{"서버에 등록중입니다.", "DisConnect!", "Free TCP"} << sawBoth
        << QStringList{failureNotice(AttemptFailure::NoServerAnswer)};
    QTest::newRow("garbage for OKE after the Wi-Fi frame")
        << QStringList{"--fault", "garbage", "--fault-on", "wifi"} << 600 << unanswered << false
        << QStringList{"Wifi 정보를 전송중입니다.", "Read : <06><15>~#%&*<7F><0D><0A>", "Free TCP"}
        << QStringList{"wifi credentials accepted"}
        << QStringList{failureNotice(AttemptFailure::NoCredentialsAnswer)};
    QTest::newRow("an OKE nobody asked for, then no answer to the Wi-Fi frame")
        << QStringList{"--stray-oke", "1500", "--fault", "silent", "--fault-on", "wifi"} << 1000
        << unanswered << false
        << QStringList{"디바이스 정보를 확인중입니다", "Read : OKE<0D><0A>",
                       "Wifi 정보를 전송중입니다.", "Free TCP"}
        << QStringList{"an OKE nobody asked for", "wifi credentials accepted"}
        << QStringList{failureNotice(AttemptFailure::NoCredentialsAnswer)};
    QTest::newRow("the controller hangs up instead of answering the Wi-Fi frame")
        << QStringList{"--fault", "drop", "--fault-on", "wifi"} << 600
        << names({"TimerSerial", "TimerSerialCheck", "TimerWifiSend", "TimerConnectionClose"})
        << false
        << QStringList{"Wifi 정보를 전송중입니다.", "디바이스가 연결을 끊었습니다.", "Free TCP"}
        << QStringList{"dropping the connection"}
        << QStringList{failureNotice(AttemptFailure::ClosedByController)};
    // A serial with no usable characters ends the chain after the serial check and goes straight
    // to the close.
    QTest::newRow("a serial of blanks and control characters")
        << QStringList{"--fault", "blank", "--fault-on", "serial"} << 600
        << names({"TimerSerial", "TimerSerialCheck", "TimerConnectionClose"}) << false
        << QStringList{"디바이스 정보를 확인중입니다", "등록되지 않은 디바이스입니다.", "Free TCP"}
        << QStringList{"serial request"} << QStringList{failureNotice(AttemptFailure::NoSerial)};
    QTest::newRow("the controller hangs up instead of the serial")
        << QStringList{"--fault", "drop", "--fault-on", "serial"} << 600
        << names({"TimerSerial", "TimerSerialCheck", "TimerConnectionClose"}) << false
        << QStringList{"디바이스가 연결을 끊었습니다.", "등록되지 않은 디바이스입니다.", "Free TCP"}
        << QStringList{"dropping the connection"}
        << QStringList{failureNotice(AttemptFailure::ClosedByController)};
}

void WorkflowTest::chainAgainstTheController()
{
    QFETCH(QStringList, simArguments);
    QFETCH(int, settleMs);
    QFETCH(bool, registered);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, controllerSaw);
    start(simArguments);
    // The count of controllers is requested exactly once after a registration and never after a
    // failure.
    QSignalSpy countRequests(&m_f->registration(),
                             &registration::Registration::controllerCountRequested);

    pressRegister();
    QTEST(runChain(*m_f, settleMs), "fired");

    const QStringList log = m_f->log();
    QString missing;
    QVERIFY2(testing::containsInOrder(log, lines, &missing),
             qPrintable(missing + " in\n" + log.join('\n')));
    QVERIFY(!log.filter("ETh").size());
    // Whatever the outcome, the link is freed exactly once and none is left, and the wait overlay
    // is gone.
    QCOMPARE(log.count("Free TCP"), 1);
    QVERIFY(!m_f->workflow().link());
    QVERIFY(!m_f->window().waitDialog().isShown());
    QCOMPARE(ownerOfSerial(), registered ? QVariant(QString::number(m_f->owner())) : QVariant());
    QCOMPARE(countRequests.size(), registered ? 1 : 0);
    QCOMPARE(m_f->window().activePage()->objectName(),
             registered ? QStringLiteral("TabItemMain") : QStringLiteral("TabItemConnect2"));
    QTEST(m_f->dialogs().messages, "messages");
    const QString sim = m_sim->output();
    for (const QString &said : controllerSaw)
        QVERIFY2(sim.contains(said), qPrintable(sim));
    // The simulator must not have rejected any frame the console sent.
    QVERIFY2(!sim.contains("rejected"), qPrintable(sim));
}

void WorkflowTest::unsendableCredentialsAreRefusedBeforeConnecting_data()
{
    // The rules and their texts are the link test's; here: refused before anything is sent.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::newRow("Korean password") << "abc"
                                     << "비밀";
    QTest::newRow("accented name") << "café"
                                   << "12345678";
    QTest::newRow("empty name") << ""
                                << "12345678";
    QTest::newRow("empty password") << "abc"
                                    << "";
}

void WorkflowTest::unsendableCredentialsAreRefusedBeforeConnecting()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    start();
    m_f->control<QLineEdit>("EdtWifiID2")->setText(name);
    m_f->control<QLineEdit>("EdtWifiPW2")->setText(password);

    m_f->click("TextConnect3");
    // 300 ms leaves time for any connection, so the simulator's output without "connected from"
    // shows that none was made.
    QTest::qWait(300);
    // The expected text is the one unsendableCredentials gives for this pair; being non-empty
    // shows that the pair is indeed refused.
    const QString refusal = registration::unsendableCredentials(name, password);
    QVERIFY(!refusal.isEmpty());
    QCOMPARE(m_f->dialogs().messages, QStringList{refusal});
    QVERIFY(!m_f->window().waitDialog().isShown());
    QVERIFY(!m_f->workflow().link());
    QCOMPARE(runChain(*m_f, 0), QStringList());
    QVERIFY(!m_sim->output().contains("connected from"));
}

void WorkflowTest::everyAttemptStartsFromTheFirstStep()
{
    // The data-server frame goes unanswered, so the step it set is left over when the attempt
    // ends; the next attempt must not take the stray "OKE" before its Wi-Fi frame for the answer.
    start({"--stray-oke", "1500", "--fault", "silent", "--fault-on", "server"});
    // Two attempts in one fixture must fire the same six timers and add one message each; the
    // simulator counts both the stray OKE and the data-server frame twice, so the second attempt
    // sent everything again from the start.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        pressRegister();
        QCOMPARE(runChain(*m_f, 1000),
                 names({"TimerSerial", "TimerSerialCheck", "TimerWifiSend", "TimerC",
                        "TimerLoadingOut", "TimerConnectionClose"}));
        QCOMPARE(ownerOfSerial(), QVariant());
        QCOMPARE(m_f->dialogs().messages.size(), attempt);
        QCOMPARE(m_f->dialogs().messages.last(),
                 registration::failureNotice(registration::AttemptFailure::NoServerAnswer));
    }
    QCOMPARE(m_sim->output().count("an OKE nobody asked for"), 2);
    QCOMPARE(m_sim->output().count("data server accepted"), 2);
}

void WorkflowTest::refusedConnectionIsReported()
{
    // Built without a simulator on a port that refuses: the error is logged as "CONNECTION ERROR!
    // " with a reason, only the close is armed, and neither the serial step nor the watchdog
    // starts.
    m_f = std::make_unique<RegistrationFixture>(m_folder->path(), AccessPoint,
                                                testing::refusingPort());
    m_f->enterRegistration();
    m_f->control<QLineEdit>("EdtWifiID2")->setText("abc");
    m_f->control<QLineEdit>("EdtWifiPW2")->setText("12345678");
    m_f->click("TextConnect3");
    QTRY_VERIFY(m_f->timer("TimerConnectionClose")->isActive());
    QVERIFY(!m_f->log().filter(QRegularExpression("^CONNECTION ERROR! .+")).isEmpty());
    QCOMPARE(m_f->dialogs().messages,
             QStringList{QStringLiteral("디바이스 설정모드 해제 후, 다시 진행해 주세요")});
    QVERIFY(!m_f->timer("TimerSerial")->isActive());
    QVERIFY(!m_f->timer("TimerLoadingOut")->isActive());
    QVERIFY(!m_f->window().waitDialog().isShown());

    // Firing the close frees the link but logs no "DisConnect!", since no connection was ever
    // made.
    QCOMPARE(runChain(*m_f, 100), names({"TimerConnectionClose"}));
    QVERIFY(m_f->log().contains("Free TCP"));
    QVERIFY(!m_f->log().contains("DisConnect!"));
    QVERIFY(!m_f->window().waitDialog().isShown());
}

void WorkflowTest::aNewClickIsNotKilledByTheRefusedOnesClose()
{
    start();
    app::Configuration &config = m_f->window().services().config;
    // The port is read anew at each click, so changing the configuration sends the first click to
    // the refusing port and the next to the simulator.
    config.devicePort = testing::refusingPort();
    m_f->click("TextConnect3");
    QTRY_VERIFY(m_f->timer("TimerConnectionClose")->isActive());

    // Within the 5 seconds of that close, the operator tries again, now with the controller there.
    config.devicePort = m_sim->port();
    pressRegister();
    // The new click must have disarmed the pending close of the refused attempt, which would
    // otherwise tear down the new link mid-chain; the only message left is the refused attempt's.
    QVERIFY(!m_f->timer("TimerConnectionClose")->isActive());
    QCOMPARE(runChain(*m_f, 600),
             names({"TimerSerial", "TimerSerialCheck", "TimerWifiSend", "TimerC", "TimerPlusOkPre",
                    "TimerConnectionClose", "TimerPlusOk", "TimerConnectOK"}));
    QCOMPARE(ownerOfSerial(), QVariant(QString::number(m_f->owner())));
    QCOMPARE(m_f->dialogs().messages,
             QStringList{QStringLiteral("디바이스 설정모드 해제 후, 다시 진행해 주세요")});
}

void WorkflowTest::otherNetworkGetsTheInstructionsOnly()
{
    // The network name differs from AccessPoint, so the click only appends the instructions to the
    // log (compared from index before.size()), arms no timer and never connects.
    start({}, QStringLiteral("Office-5G"));
    const QStringList before = m_f->log();
    m_f->click("TextConnect3");
    QTest::qWait(300);
    QCOMPARE(m_f->log().mid(before.size()),
             (QStringList{"", "연결된 Wifi 정보 : Office-5G", "",
                          "온도컨트롤러에 연결되어있지 않습니다.", "",
                          "와이파이 설정화면으로 이동하여, ",
                          "디바이스 모델명으로 된 와이파이에 연결해주세요",
                          "온도컨트롤러의 암호는 90614725 입니다", "", "연결후, 앱으로 돌아와 ",
                          "Wifi Info Send 버튼을 다시 눌러주세요"}));
    QCOMPARE(runChain(*m_f, 0), QStringList());
    QVERIFY(!m_f->window().waitDialog().isShown());
    QVERIFY(!m_sim->output().contains("connected from"));
}

QString WorkflowTest::blockDatabase()
{
    data::Connection &connection = m_f->window().UniConnection1();
    const QString database = connection.server();
    QFile blocker(m_folder->filePath("blocker"));
    // A plain file named "blocker" is made once; a path beneath it has a file as its folder, so
    // the database at that path can never be opened. The old path is returned to be restored.
    if (!blocker.exists() && blocker.open(QIODevice::WriteOnly))
        blocker.close();
    connection.setServer(m_folder->filePath("blocker/Tarvine.db"));
    return database;
}

QString WorkflowTest::runToRegistrationWithoutDatabase()
{
    pressRegister();
    // Stops with TimerPlusOk armed but not fired; an unexpected list of fired timers is only
    // warned about, and the caller's checks decide the outcome.
    const QStringList fired = runChain(*m_f, 600, "TimerPlusOk");
    if (fired != names({"TimerSerial", "TimerSerialCheck", "TimerWifiSend", "TimerC",
                        "TimerPlusOkPre", "TimerConnectionClose"}))
        qWarning() << "fired" << fired;
    // The PC is still on the controller's network: the database cannot be opened.
    return blockDatabase();
}

void WorkflowTest::databaseDownAfterTheCloseIsRetriedUntilRegisteredOnce()
{
    start();
    // Every write of the registration is counted by the database itself.
    m_f->window().UniConnection1().open();
    // Each insert or update of ControllerInfo adds a row to RegistrationWrites, so a count of 1 at
    // the end proves a single write across all the retries.
    QCOMPARE(sqlite3_exec(m_f->window().UniConnection1().embeddedHandle(),
                          "CREATE TABLE RegistrationWrites(n INTEGER);"
                          "CREATE TRIGGER RegisteredNew AFTER INSERT ON ControllerInfo "
                          "BEGIN INSERT INTO RegistrationWrites VALUES(1); END;"
                          "CREATE TRIGGER RegisteredAgain AFTER UPDATE ON ControllerInfo "
                          "BEGIN INSERT INTO RegistrationWrites VALUES(1); END;",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    // Entering registration again closes the database opened for the triggers.
    m_f->enterRegistration();
    const QString database = runToRegistrationWithoutDatabase();
    // Each failed attempt adds one "Plus : " log line, re-arms TimerPlusOk at 5000 ms and shows
    // retryingOverlay(attempt); no message is raised while retrying.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        QCOMPARE(fireNext(*m_f, 50), QStringLiteral("TimerPlusOk"));
        QCOMPARE(m_f->log().filter(QRegularExpression("^Plus : .+")).size(), attempt);
        QVERIFY(m_f->timer("TimerPlusOk")->isActive());
        QCOMPARE(m_f->timer("TimerPlusOk")->interval(), 5000);
        QCOMPARE(m_f->window().waitDialog().message(), registration::retryingOverlay(attempt));
        QVERIFY(
            m_f->window().waitDialog().message().startsWith("디바이스를 계정에 \r등록중입니다."));
    }
    QVERIFY(m_f->dialogs().messages.isEmpty());

    // With the real path restored, the next TimerPlusOk writes the registration and TimerConnectOK
    // moves to the main page.
    m_f->window().UniConnection1().setServer(database);
    QCOMPARE(runChain(*m_f, 50), names({"TimerPlusOk", "TimerConnectOK"}));
    QCOMPARE(ownerOfSerial(), QVariant(QString::number(m_f->owner())));
    QCOMPARE(m_f->scalar("Select Count(*) as V from RegistrationWrites"), QVariant("1"));
    QCOMPARE(m_f->log().count("디바이스를 계정에 등록 완료하였습니다."), 1);
    QCOMPARE(m_f->window().activePage()->objectName(), QStringLiteral("TabItemMain"));
}

void WorkflowTest::cancellingTheRetriesTellsHowToFinish()
{
    start();
    const QString database = runToRegistrationWithoutDatabase();
    QCOMPARE(fireNext(*m_f, 50), QStringLiteral("TimerPlusOk"));
    QCOMPARE(fireNext(*m_f, 50), QStringLiteral("TimerPlusOk"));
    QCOMPARE(m_f->window().waitDialog().message(), registration::retryingOverlay(2));

    // The wait overlay's action button reads "취소"; pressing it hides the overlay, disarms every
    // step timer and tells how to finish with notRegisteredNotice(Serial).
    auto *cancel = m_f->window().findChild<QPushButton *>("WaitAction");
    QVERIFY(cancel && cancel->isVisible());
    QCOMPARE(cancel->text(), QStringLiteral("취소"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(!m_f->window().waitDialog().isShown());
    QCOMPARE(runChain(*m_f, 50), QStringList());
    QCOMPARE(m_f->dialogs().messages, QStringList{registration::notRegisteredNotice(Serial)});
    // The path is restored only to read the owner: nothing was written.
    m_f->window().UniConnection1().setServer(database);
    QCOMPARE(ownerOfSerial(), QVariant());

    // Registering the same controller again later finishes the job.
    m_f->enterRegistration();
    pressRegister();
    QCOMPARE(runChain(*m_f, 600).last(), QStringLiteral("TimerConnectOK"));
    QCOMPARE(ownerOfSerial(), QVariant(QString::number(m_f->owner())));
    QCOMPARE(m_f->dialogs().messages.size(), 1);
}

void WorkflowTest::serialOfAnotherOwnerIsRefusedAndNotTakenOver()
{
    start();
    const qint64 other = m_f->createOwner("owner2");
    m_f->window().UniConnection1().open();
    {
        data::Query take(m_f->window().UniConnection1(), "fixture");
        take.add("Exec usp_Controller @Option = 'F', @MasterID = :MasterID, @Serial= :Serial");
        take.setInteger("MasterID", other);
        take.setText("Serial", Serial);
        take.execute();
    }
    m_f->enterRegistration();
    pressRegister();
    // TimerPlusOk fires twice: after two refusals from a database that answers, it is not armed
    // again.
    QCOMPARE(runChain(*m_f, 600),
             names({"TimerSerial", "TimerSerialCheck", "TimerWifiSend", "TimerC", "TimerPlusOkPre",
                    "TimerConnectionClose", "TimerPlusOk", "TimerPlusOk"}));
    // Refused twice in a row by a database that answers: not tried again.
    const QStringList refusal = m_f->log().filter("Plus : ");
    QCOMPARE(refusal.size(), 2);
    // The first refusal in the log names the serial and the stored procedure, while the operator
    // sees refusedNotice with the database's reason; the serial stays with `other` and the
    // registration page stays active.
    QVERIFY2(refusal.first().contains(Serial), qPrintable(refusal.first()));
    QCOMPARE(ownerOfSerial(), QVariant(QString::number(other)));
    QVERIFY(!m_f->window().waitDialog().isShown());
    // The operator reads the database's Korean reason; its technical text is in the log only.
    QCOMPARE(m_f->dialogs().messages,
             QStringList{registration::refusedNotice(
                 QStringLiteral("이미 다른 계정에 등록된 온도컨트롤러입니다 : ") + Serial)});
    QVERIFY(refusal.first().contains("usp_Controller"));
    QCOMPARE(m_f->window().activePage()->objectName(), QStringLiteral("TabItemConnect2"));
}

void WorkflowTest::chainInRealTime()
{
    start();
    // The clock starts right after the click: the link must be freed 16.5 to 19.5 s later with the
    // watchdog off, TimerPlusOk armed and the overlay shown, and the registration lands 21.5 to
    // 24.5 s after the click, about 5 s, one TimerPlusOk interval, after the close.
    QElapsedTimer clock;
    m_f->click("TextConnect3");
    clock.start();
    QTRY_VERIFY_WITH_TIMEOUT(m_f->log().contains("Free TCP"), 22000);
    const qint64 closedAt = clock.elapsed();
    QVERIFY2(closedAt >= 16500 && closedAt < 19500, qPrintable(QString::number(closedAt)));
    QVERIFY(!m_f->timer("TimerLoadingOut")->isActive());
    QVERIFY(m_f->timer("TimerPlusOk")->isActive());
    QVERIFY(m_f->window().waitDialog().isShown());

    QTRY_VERIFY_WITH_TIMEOUT(m_f->log().contains("디바이스를 계정에 등록 완료하였습니다."), 8000);
    const qint64 registeredAt = clock.elapsed();
    QVERIFY2(registeredAt >= 21500 && registeredAt < 24500,
             qPrintable(QString::number(registeredAt)));
    QCOMPARE(ownerOfSerial(), QVariant(QString::number(m_f->owner())));
    QTRY_COMPARE_WITH_TIMEOUT(m_f->window().activePage()->objectName(),
                              QStringLiteral("TabItemMain"), 5000);
    QVERIFY(!m_f->window().waitDialog().isShown());
    QCOMPARE(m_f->log().count("Free TCP"), 1);
}

void WorkflowTest::noiseKeepsTheMemoBoundedAndTheWatchdogOnTime()
{
    // 1 MiB of junk instead of an answer to the Wi-Fi frame: the link is closed by the watchdog
    // 25 seconds after the click, as with a silent controller.
    start({"--fault", "noise", "--fault-on", "wifi"});
    // Memory is read before the click and may grow by less than 50 MiB (50 * 1024 kB) while the 1
    // MiB of noise arrives.
    const qint64 before = residentKb();
    QVERIFY(before > 0);
    QElapsedTimer clock;
    m_f->click("TextConnect3");
    clock.start();
    QTRY_VERIFY_WITH_TIMEOUT(m_f->log().contains("Free TCP"), 40000);
    const qint64 closedAt = clock.elapsed();
    const qint64 grownKb = residentKb() - before;
    qInfo("closed %lld ms after the click; resident memory grew by %lld kB", closedAt, grownKb);
    QVERIFY2(m_sim->output().contains("1048576 bytes of noise"), qPrintable(m_sim->output()));
    // The close must come 24 to 27 s after the click, around the watchdog's time.
    QVERIFY2(closedAt >= 24000 && closedAt < 27000, qPrintable(QString::number(closedAt)));
    QVERIFY2(grownKb < 50 * 1024, qPrintable(QString::number(grownKb)));
    const QTextDocument &log = m_f->window().log();
    // The log stays within LogLines blocks and under 2000 * 200 = 400000 characters.
    QVERIFY(log.blockCount() <= app::Shell::LogLines);
    QVERIFY(log.toPlainText().size() < 2000 * 200);
    // The failure notice may be raised after the log line, so it is waited for.
    QTRY_COMPARE(m_f->dialogs().messages, QStringList{registration::failureNotice(
                                              registration::AttemptFailure::NoCredentialsAnswer)});
    QCOMPARE(ownerOfSerial(), QVariant());
}

void WorkflowTest::hiddenLinkTests()
{
    start();
    // The test buttons are hidden on the technical screen, so their slots are called directly; the
    // BCC one only logs its result as the last line.
    m_f->workflow().ButtonTEST2Click();
    QCOMPARE(m_f->log().last(), QStringLiteral("BCC Calc :EE"));

    m_f->workflow().ButtonTESTClick();
    QVERIFY(m_f->timer("TimerConnectionClose")->isActive());
    // C8 and the check EE taken over it cross the 7-bit link as 3F.
    QTRY_VERIFY(m_sim->output().contains("RX 02 04 20 01 00 3F 03 3F 0D 0A"));
    // The link test arms only the close: firing it frees the link, and the serial step never
    // starts.
    QCOMPARE(runChain(*m_f, 100), names({"TimerConnectionClose"}));
    QVERIFY(m_f->log().contains("Free TCP"));
    QVERIFY(!m_f->timer("TimerSerial")->isActive());
}

QTEST_MAIN(WorkflowTest)
#include "tst_workflow.moc"
