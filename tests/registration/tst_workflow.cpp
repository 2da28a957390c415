// The timed registration against tarvine-sim device on loopback: the chain driven timer by timer
// (the armed timer that is due first is fired, as time would), the failures of the link and of
// the database, and one chain in real time.
#include "RegistrationFixture.h"

#include "app/TarvineApplication.h"
#include "app/WaitDialog.h"
#include "data/Connection.h"
#include "registration/LinkClient.h"
#include "registration/RegistrationWorkflow.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTimer>
#include <sqlite3.h>

using testing::RegistrationFixture;
using testing::SimulatedController;

namespace {

const QString Serial = QStringLiteral("TRV240100007");
const QString AccessPoint = QStringLiteral("TarvineAP-RZ410");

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
    QMetaObject::invokeMethod(next, "timeout");
    QTest::qWait(settleMs);
    return next->objectName();
}

// Fires timers until none is armed, or until `stopAt` is the one due next.
QStringList runChain(RegistrationFixture &f, int settleMs, const QString &stopAt = {})
{
    QStringList fired;
    while (fired.size() < 20) {
        const QTimer *next = nextDue(f);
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

} // namespace

class WorkflowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void chainAgainstTheController_data();
    void chainAgainstTheController();
    void refusedConnectionIsReported();
    void otherNetworkGetsTheInstructionsOnly();
    void databaseDownAfterTheCloseIsRetriedUntilRegisteredOnce();
    void serialOfAnotherOwnerIsRefusedAndNotTakenOver();
    void chainInRealTime();
    void hiddenLinkTests();

private:
    void start(const QStringList &simArguments = {}, const QString &ssid = AccessPoint);
    void pressRegister();
    QVariant ownerOfSerial();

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
    m_f->click("TextConnect3");
    QCOMPARE(m_f->window().waitDialog().message(), QStringLiteral("디바이스 \r설정 중 입니다."));
    QVERIFY(m_f->timer("TimerLoadingOut")->isActive());
    QVERIFY(!m_f->window().UniConnection1().connected());
    // TimerSerial is armed once the link is up.
    QTRY_VERIFY(m_f->timer("TimerSerial")->isActive());
}

QVariant WorkflowTest::ownerOfSerial()
{
    return m_f->scalar("Select MasterID as V from ControllerInfo Where SerialNo = '" + Serial +
                       "'");
}

void WorkflowTest::chainAgainstTheController_data()
{
    QTest::addColumn<QStringList>("simArguments");
    QTest::addColumn<int>("settleMs");
    QTest::addColumn<QStringList>("fired");
    QTest::addColumn<bool>("registered");
    QTest::addColumn<QStringList>("lines"); // in this order in the log memo
    QTest::addColumn<QStringList>("controllerSaw");

    const QStringList registeredChain =
        names({"TimerSerial", "TimerSerialCheck", "TimerWifiSend", "TimerC", "TimerPlusOkPre",
               "TimerConnectionClose", "TimerPlusOk", "TimerConnectOK"});
    const QStringList fullLog = {
        "",
        "연결된 Wifi 정보 : " + AccessPoint,
        "",
        "Connect!",
        "2026-12-12 12:00:00",
        "디바이스 연결중입니다.",
        "Read : T",
        "디바이스 정보를 확인중입니다",
        "Wifi 정보를 전송중입니다.",
        "02 11 0B 22 61 62 63 22 2C 22 31 32 33 34 35 36 37 38 22 03 5D",
        "Read : O",
        "Read : K",
        "Read : E",
        "서버에 등록중입니다.",
        "Read : E",
        "디바이스를 계정에 등록중입니다.",
        "디바이스 연결을 해제중입니다.잠시만 기다려주십시오",
        "DisConnect!",
        "Free TCP",
        "디바이스 연결을 해제하였습니다.",
        "디바이스를 계정에 등록중입니다.",
        "디바이스를 계정에 등록 완료하였습니다.",
    };
    const QStringList sawBoth = {"wifi credentials accepted: \"abc\",\"12345678\"",
                                 "data server accepted: \"data.tarvine.ex\",15337"};

    QTest::newRow("cooperative controller")
        << QStringList() << 600 << registeredChain << true << fullLog << sawBoth;
    QTest::newRow("replies one byte at a time")
        << QStringList{"--fault", "split"} << 1500 << registeredChain << true << fullLog << sawBoth;
    QTest::newRow("no answer to the data-server frame: closed by the watchdog")
        << QStringList{"--fault", "silent", "--fault-on", "server"} << 600
        << names({"TimerSerial", "TimerSerialCheck", "TimerWifiSend", "TimerC", "TimerLoadingOut",
                  "TimerConnectionClose"})
        << false << QStringList{"서버에 등록중입니다.", "DisConnect!", "Free TCP"} << sawBoth;
    QTest::newRow("garbage for OKE after the Wi-Fi frame")
        << QStringList{"--fault", "garbage", "--fault-on", "wifi"} << 600
        << names({"TimerSerial", "TimerSerialCheck", "TimerWifiSend", "TimerLoadingOut",
                  "TimerConnectionClose"})
        << false << QStringList{"Wifi 정보를 전송중입니다.", "Read : ~", "Free TCP"}
        << QStringList{"wifi credentials accepted"};
    QTest::newRow("a serial of blanks and control characters")
        << QStringList{"--fault", "blank", "--fault-on", "serial"} << 600
        << names({"TimerSerial", "TimerSerialCheck", "TimerConnectionClose"}) << false
        << QStringList{"디바이스 정보를 확인중입니다", "등록되지 않은 디바이스입니다.", "Free TCP"}
        << QStringList{"serial request"};
    QTest::newRow("the controller hangs up instead of the serial")
        << QStringList{"--fault", "drop", "--fault-on", "serial"} << 600
        << names({"TimerSerial", "TimerSerialCheck", "TimerConnectionClose"}) << false
        << QStringList{"등록되지 않은 디바이스입니다.", "Free TCP"}
        << QStringList{"dropping the connection"};
}

void WorkflowTest::chainAgainstTheController()
{
    QFETCH(QStringList, simArguments);
    QFETCH(int, settleMs);
    QFETCH(bool, registered);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, controllerSaw);
    start(simArguments);
    QSignalSpy countRequests(&m_f->window(), &app::TfTarvine::controllerCountRequested);

    pressRegister();
    QTEST(runChain(*m_f, settleMs), "fired");

    const QStringList log = m_f->log();
    QString missing;
    QVERIFY2(testing::containsInOrder(log, lines, &missing),
             qPrintable(missing + " in\n" + log.join('\n')));
    QVERIFY(!log.filter("ETh").size());
    QCOMPARE(log.count("Free TCP"), 1);
    QVERIFY(!m_f->workflow().link());
    QVERIFY(!m_f->window().waitDialog().isShown());
    QCOMPARE(ownerOfSerial(), registered ? QVariant(QString::number(m_f->owner())) : QVariant());
    QCOMPARE(countRequests.size(), registered ? 1 : 0);
    QCOMPARE(m_f->window().activePage()->objectName(),
             registered ? QStringLiteral("TabItemMain") : QStringLiteral("TabItemConnect2"));
    const QString sim = m_sim->output();
    for (const QString &said : controllerSaw)
        QVERIFY2(sim.contains(said), qPrintable(sim));
    QVERIFY2(!sim.contains("rejected"), qPrintable(sim));
}

void WorkflowTest::refusedConnectionIsReported()
{
    m_f = std::make_unique<RegistrationFixture>(m_folder->path(), AccessPoint,
                                                testing::refusingPort());
    m_f->enterRegistration();
    m_f->click("TextConnect3");
    QTRY_VERIFY(m_f->timer("TimerConnectionClose")->isActive());
    QVERIFY(!m_f->log().filter(QRegularExpression("^CONNECTION ERROR! .+")).isEmpty());
    QCOMPARE(m_f->dialogs().messages,
             QStringList{QStringLiteral("디바이스 설정모드 해제 후, 다시 진행해 주세요")});
    QVERIFY(!m_f->timer("TimerSerial")->isActive());
    QVERIFY(!m_f->timer("TimerLoadingOut")->isActive());
    QVERIFY(!m_f->window().waitDialog().isShown());

    QCOMPARE(runChain(*m_f, 100), names({"TimerConnectionClose"}));
    QVERIFY(m_f->log().contains("Free TCP"));
    QVERIFY(!m_f->log().contains("DisConnect!"));
    QVERIFY(!m_f->window().waitDialog().isShown());
}

void WorkflowTest::otherNetworkGetsTheInstructionsOnly()
{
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

void WorkflowTest::databaseDownAfterTheCloseIsRetriedUntilRegisteredOnce()
{
    start();
    // Every write of the registration is counted by the database itself.
    m_f->window().UniConnection1().open();
    QCOMPARE(sqlite3_exec(m_f->window().UniConnection1().embeddedHandle(),
                          "CREATE TABLE RegistrationWrites(n INTEGER);"
                          "CREATE TRIGGER RegisteredNew AFTER INSERT ON ControllerInfo "
                          "BEGIN INSERT INTO RegistrationWrites VALUES(1); END;"
                          "CREATE TRIGGER RegisteredAgain AFTER UPDATE ON ControllerInfo "
                          "BEGIN INSERT INTO RegistrationWrites VALUES(1); END;",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    m_f->enterRegistration();
    pressRegister();
    QCOMPARE(runChain(*m_f, 600, "TimerPlusOk"),
             names({"TimerSerial", "TimerSerialCheck", "TimerWifiSend", "TimerC", "TimerPlusOkPre",
                    "TimerConnectionClose"}));

    // The PC is still on the controller's network: the database cannot be opened.
    data::Connection &connection = m_f->window().UniConnection1();
    const QString database = connection.server();
    QFile blocker(m_folder->filePath("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    connection.setServer(m_folder->filePath("blocker/Tarvine.db"));
    for (int attempt = 1; attempt <= 3; ++attempt) {
        QCOMPARE(fireNext(*m_f, 50), QStringLiteral("TimerPlusOk"));
        QCOMPARE(m_f->log().filter(QRegularExpression("^Plus : .+")).size(), attempt);
        QVERIFY(m_f->timer("TimerPlusOk")->isActive());
        QCOMPARE(m_f->timer("TimerPlusOk")->interval(), 5000);
        QCOMPARE(m_f->window().waitDialog().message(),
                 QStringLiteral("디바이스를 계정에 \r등록중입니다."));
    }
    QVERIFY(m_f->dialogs().messages.isEmpty());

    connection.setServer(database);
    QCOMPARE(runChain(*m_f, 50), names({"TimerPlusOk", "TimerConnectOK"}));
    QCOMPARE(ownerOfSerial(), QVariant(QString::number(m_f->owner())));
    QCOMPARE(m_f->scalar("Select Count(*) as V from RegistrationWrites"), QVariant("1"));
    QCOMPARE(m_f->log().count("디바이스를 계정에 등록 완료하였습니다."), 1);
    QCOMPARE(m_f->window().activePage()->objectName(), QStringLiteral("TabItemMain"));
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
    QCOMPARE(runChain(*m_f, 600),
             names({"TimerSerial", "TimerSerialCheck", "TimerWifiSend", "TimerC", "TimerPlusOkPre",
                    "TimerConnectionClose", "TimerPlusOk", "TimerPlusOk"}));
    // Refused twice in a row by a database that answers: not tried again.
    const QStringList refusal = m_f->log().filter("Plus : ");
    QCOMPARE(refusal.size(), 2);
    QVERIFY2(refusal.first().contains(Serial), qPrintable(refusal.first()));
    QCOMPARE(ownerOfSerial(), QVariant(QString::number(other)));
    QVERIFY(!m_f->window().waitDialog().isShown());
    QCOMPARE(m_f->dialogs().messages.size(), 1);
    QVERIFY(m_f->dialogs().messages.first().contains(Serial));
    QCOMPARE(m_f->window().activePage()->objectName(), QStringLiteral("TabItemConnect2"));
}

void WorkflowTest::chainInRealTime()
{
    start();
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

void WorkflowTest::hiddenLinkTests()
{
    start();
    m_f->workflow().ButtonTEST2Click();
    QCOMPARE(m_f->log().last(), QStringLiteral("BCC Calc :EE"));

    m_f->workflow().ButtonTESTClick();
    QVERIFY(m_f->timer("TimerConnectionClose")->isActive());
    // C8 and the check EE taken over it cross the 7-bit link as 3F.
    QTRY_VERIFY(m_sim->output().contains("RX 02 04 20 01 00 3F 03 3F 0D 0A"));
    QCOMPARE(runChain(*m_f, 100), names({"TimerConnectionClose"}));
    QVERIFY(m_f->log().contains("Free TCP"));
    QVERIFY(!m_f->timer("TimerSerial")->isActive());
}

QTEST_MAIN(WorkflowTest)
#include "tst_workflow.moc"
