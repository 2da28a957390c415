/*
 * Runs a registration attempt as a chain of timers. Each timer stops on its first timeout and
 * queues the next step, tagged with the attempt number, so a later click or a cancel drops it. A
 * click checks the credentials and the joined network, resets the state, closes the database and
 * opens a LinkClient. Once connected come the serial request, the serial check, the Wi-Fi frame
 * and, after its OKE, the data-server frame. That frame's OKE starts both the registration timers
 * and the close timer, so the statement runs, retried every 5 seconds, after the link is released.
 * A break, silence or the 20-second watchdog ends in closeStep, which reports the outcome.
 */
#include "registration/RegistrationWorkflow.h"

#include "app/AuditAuthor.h"
#include "app/ConsoleError.h"
#include "app/Services.h"
#include "app/Shell.h"
#include "app/WaitDialog.h"
#include "data/Connection.h"
#include "registration/LinkClient.h"
#include "registration/LinkFrame.h"
#include "registration/RegistrationStatements.h"

#include <QTimer>

namespace registration {

namespace {

// The controller's own access point is named after its model and contains this.
const QString AccessPointMark = QStringLiteral("TarvineAP");

// Refusals of the registration statement, in a row, after which it is not tried again.
constexpr int RefusalsToGiveUp = 2;

// This text is shown when the registration timers start, and again when a close finishes while
// they still run. The overlay version breaks the line with \r; the log version does not.
const QString Registering = QStringLiteral("디바이스를 계정에 등록중입니다.");
const QString RegisteringOverlay = QStringLiteral("디바이스를 계정에 \r등록중입니다.");

// A message box text as one line of the log memo.
QString logLine(QString text)
{
    // Message texts break lines with \r, which is replaced by a space so the log gets a single
    // line.
    return text.replace(QLatin1Char('\r'), QLatin1Char(' '));
}

} // namespace

// Every timer is made once and reused across attempts: 3 seconds for the link steps, 5 seconds for
// registration and closing, and 20 seconds for the watchdog.
RegistrationWorkflow::RegistrationWorkflow(app::Shell &shell,
                                           std::function<WifiCredentials()> credentials,
                                           QObject *parent)
    : QObject(parent), m_shell(shell), m_credentials(std::move(credentials)),
      UniQueryPlus(shell.UniConnection1(), QStringLiteral("UniQueryPlus")),
      TimerSerial(makeTimer("TimerSerial", 3000, &RegistrationWorkflow::TimerSerialTimer)),
      TimerSerialCheck(
          makeTimer("TimerSerialCheck", 3000, &RegistrationWorkflow::TimerSerialCheckTimer)),
      TimerWifiSend(makeTimer("TimerWifiSend", 3000, &RegistrationWorkflow::TimerWifiSendTimer)),
      TimerC(makeTimer("TimerC", 3000, &RegistrationWorkflow::TimerCTimer)),
      TimerPlusOkPre(makeTimer("TimerPlusOkPre", 5000, &RegistrationWorkflow::TimerPlusOkPreTimer)),
      TimerPlusOk(makeTimer("TimerPlusOk", 5000, &RegistrationWorkflow::TimerPlusOkTimer)),
      TimerConnectionClose(makeTimer("TimerConnectionClose", 5000,
                                     &RegistrationWorkflow::TimerConnectionCloseTimer)),
      TimerConnectOK(makeTimer("TimerConnectOK", 3000, &RegistrationWorkflow::TimerConnectOKTimer)),
      TimerLoadingOut(
          makeTimer("TimerLoadingOut", 20000, &RegistrationWorkflow::TimerLoadingOutTimer))
{
}

RegistrationWorkflow::~RegistrationWorkflow() = default;

QTimer *RegistrationWorkflow::makeTimer(const char *name, int interval,
                                        void (RegistrationWorkflow::*handler)())
{
    auto *timer = new QTimer(this);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(interval);
    timer->setTimerType(Qt::PreciseTimer); // steps are counted in whole seconds from the start
    connect(timer, &QTimer::timeout, this, handler);
    return timer;
}

LinkClient *RegistrationWorkflow::link() const
{
    return m_link;
}

// The step runs from the event loop after the timer handler returns, and only if m_attempt has not
// changed since queueing. For example, a step queued in attempt 3 is dropped once a click moves
// m_attempt to 4.
void RegistrationWorkflow::handOver(void (RegistrationWorkflow::*step)())
{
    QMetaObject::invokeMethod(
        this,
        [this, step, attempt = m_attempt] {
            if (attempt == m_attempt) // a later click or a cancel dropped this attempt
                (this->*step)();
        },
        Qt::QueuedConnection);
}

void RegistrationWorkflow::startAttempt()
{
    // The number is bumped first, so every step still queued from the previous attempt is
    // invalidated.
    ++m_attempt;
    for (QTimer *timer : {TimerSerial, TimerSerialCheck, TimerWifiSend, TimerC, TimerPlusOkPre,
                          TimerPlusOk, TimerConnectionClose, TimerConnectOK, TimerLoadingOut})
        timer->stop();
    // A fresh LinkState empties both buffers and resets the step to 0, so an OKE left over from
    // the last attempt cannot count.
    m_state = LinkState();
    m_failure.reset();
    m_awaitingOutcome = true;
    m_linkTest = false;
}

void RegistrationWorkflow::log(const QString &line)
{
    m_shell.appendLog(line);
}

void RegistrationWorkflow::overlay(const QString &text)
{
    m_shell.waitDialog().Show(text);
}

// --- the link -------------------------------------------------------------------------------

void RegistrationWorkflow::createLink()
{
    releaseLink(); // a link left over from an earlier attempt goes first
    const app::Configuration &config = m_shell.services().config;
    m_link = new LinkClient(config.deviceHost, quint16(config.devicePort), this);
    connect(m_link, &LinkClient::connected, this, &RegistrationWorkflow::IdTCPClientConnected);
    connect(m_link, &LinkClient::connectFailed, this, &RegistrationWorkflow::connectionFailed);
    connect(m_link, &LinkClient::disconnected, this,
            &RegistrationWorkflow::IdTCPClientDisconnected);
    connect(m_link, &LinkClient::received, this, &RegistrationWorkflow::IdThreadComponentRun);
    // A hang-up by the controller and a failed read both go through linkBroken, which decides
    // whether the attempt has failed.
    connect(m_link, &LinkClient::closedByController, this, [this] {
        log(QStringLiteral("디바이스가 연결을 끊었습니다."));
        linkBroken(AttemptFailure::ClosedByController);
    });
    connect(m_link, &LinkClient::readFailed, this, [this](const QString &message) {
        log(QStringLiteral("ETh : ") + message);
        linkBroken(AttemptFailure::LinkLost);
    });
}

void RegistrationWorkflow::releaseLink()
{
    LinkClient *link = m_link;
    if (!link)
        return;
    // The reader is stopped before disconnecting, so bytes still arriving do not reach the state.
    if (link->readerActive())
        link->deactivateReader();
    if (link->isConnected())
        link->Disconnect();
    // A link still connecting reports nothing more: its attempt is over.
    link->disconnect(this);
    m_link = nullptr;
    // deleteLater rather than delete, so a link whose signal is being handled further up the stack
    // is not destroyed under it.
    link->deleteLater();
}

bool RegistrationWorkflow::linkConnected() const
{
    return m_link && m_link->isConnected();
}

void RegistrationWorkflow::send(const LinkFrame &frame)
{
    // m_link must be set here; each caller runs only while a link exists.
    m_link->write(frame);
}

void RegistrationWorkflow::IdTCPClientConnected()
{
    try {
        log(QStringLiteral("Connect!"));
        // The reader starts before any frame goes out, so the start of the serial reply is not
        // missed.
        m_link->activateReader();
        // A normal attempt waits TimerSerial's 3 seconds before asking for the serial, while a
        // link test sends its frame at once.
        if (!m_linkTest) {
            TimerSerial->start();
            return;
        }
        try {
            send(linkTestFrame());
        } catch (const std::exception &error) {
            log(app::messageOf(error));
        }
    } catch (const std::exception &error) {
        log(QStringLiteral("E0 ") + app::messageOf(error));
    }
}

void RegistrationWorkflow::IdTCPClientDisconnected()
{
    try {
        if (m_link)
            m_link->deactivateReader();
        log(QStringLiteral("DisConnect!"));
    } catch (const std::exception &error) {
        log(QStringLiteral("ED ") + app::messageOf(error));
    }
}

void RegistrationWorkflow::connectionFailed(const QString &message)
{
    log(QStringLiteral("CONNECTION ERROR! ") + message);
    // The close timer runs in every case, so the failed link is released 5 seconds later.
    TimerConnectionClose->start();
    if (m_linkTest)
        return;
    m_awaitingOutcome = false; // the message below says it all
    // As if the connection had failed before the overlay and the watchdog came up.
    m_shell.waitDialog().Hide();
    TimerLoadingOut->stop();
    m_shell.ShowMessage(QStringLiteral("디바이스 설정모드 해제 후, 다시 진행해 주세요"));
}

void RegistrationWorkflow::IdThreadComponentRun(const QByteArray &bytes)
{
    // Bytes that arrive after the reader was stopped, or after releaseLink, are ignored.
    if (!m_link || !m_link->readerActive())
        return;
    // One line for the whole read: a controller pouring bytes must not bury the memo (and the
    // user-interface thread) under a line per byte.
    log(readLogLine(bytes));
    for (const char byte : bytes) {
        if (!m_link || !m_link->readerActive())
            return;
        // An OKE for the Wi-Fi frame schedules the data-server frame 3 seconds later. An OKE for
        // the data-server frame starts the 5-second registration lead-in and the 5-second close
        // together.
        switch (m_state.read(byte).acknowledged) {
        case LinkState::Acknowledged::None:
            break;
        case LinkState::Acknowledged::Credentials:
            TimerC->start();
            break;
        case LinkState::Acknowledged::DataServer:
            TimerPlusOkPre->start();
            TimerConnectionClose->start();
            break;
        }
    }
}

void RegistrationWorkflow::linkBroken(AttemptFailure failure)
{
    // Nothing more can pass: the link is closed now rather than at the watchdog. After the
    // data-server frame was answered the controller may hang up; the registration goes on.
    if (m_linkTest || registrationPending() || TimerConnectionClose->isActive())
        return;
    // Only the first failure is kept, so a break after a missing serial still reports the missing
    // serial.
    noteFailure(failure);
    TimerConnectionClose->start();
}

// --- clicks -----------------------------------------------------------------------------------

void RegistrationWorkflow::BtnConnectClick()
{
    try {
        const WifiCredentials wifi = m_credentials();
        // An unsendable name or password ends the click before the link or the database is
        // touched.
        const QString unsendable = unsendableCredentials(wifi.name, wifi.password);
        if (!unsendable.isEmpty()) {
            log(logLine(unsendable));
            m_shell.ShowMessage(unsendable);
            return;
        }
        const QString network = m_shell.services().wifi->networkName();
        log(QString());
        log(QStringLiteral("연결된 Wifi 정보 : ") + network);
        log(QString());
        // Without the access-point mark in the network name, the PC is not on the controller's
        // network. The log then tells the operator how to join, and no attempt starts.
        if (!network.contains(AccessPointMark)) {
            for (const QString &line : {
                     QStringLiteral("온도컨트롤러에 연결되어있지 않습니다."),
                     QString(),
                     QStringLiteral("와이파이 설정화면으로 이동하여, "),
                     QStringLiteral("디바이스 모델명으로 된 와이파이에 연결해주세요"),
                     QStringLiteral("온도컨트롤러의 암호는 90614725 입니다"),
                     QString(),
                     QStringLiteral("연결후, 앱으로 돌아와 "),
                     QStringLiteral("Wifi Info Send 버튼을 다시 눌러주세요"),
                 })
                log(line);
            return;
        }
        startAttempt();
        try {
            createLink();
        } catch (const std::exception &error) {
            log(app::messageOf(error));
        }
        // The PC is joined to the controller's access point: the database is out of reach.
        m_shell.UniConnection1().close();
        // If createLink threw, the error is handled as a connection failure, which starts the
        // close timer and shows the message.
        if (!m_link) {
            connectionFailed(QStringLiteral("No link to the controller."));
            return;
        }
        m_link->connectToController(); // TimerSerial starts once the link is up
        overlay(QStringLiteral("디바이스 \r설정 중 입니다."));
        // This is the watchdog: 20 seconds after the click, it starts the close if nothing else
        // has started it.
        TimerLoadingOut->start();
    } catch (const std::exception &error) {
        m_shell.ShowMessage(app::messageOf(error));
    }
}

void RegistrationWorkflow::ButtonTESTClick()
{
    try {
        createLink();
    } catch (const std::exception &error) {
        log(app::messageOf(error));
    }
    // The test calls no startAttempt. m_linkTest keeps connectionFailed, linkBroken and closeDone
    // from reporting an outcome.
    if (!m_link)
        return;
    m_linkTest = true;
    m_link->connectToController(); // the test frame goes out once the link is up
    // The link is closed 5 seconds after the click, whatever the controller answers.
    TimerConnectionClose->start();
}

void RegistrationWorkflow::ButtonTEST2Click()
{
    // This logs the check byte of the test payload in hex, without touching the link.
    log(QStringLiteral("BCC Calc :") + hexByte(BccCalculator(linkTestPayload(), 1).unicode()));
}

// --- timers -----------------------------------------------------------------------------------

void RegistrationWorkflow::TimerSerialTimer()
{
    // Each handler stops its own timer first, so a timer fires once per start.
    TimerSerial->stop();
    handOver(&RegistrationWorkflow::serialStep);
}

void RegistrationWorkflow::TimerSerialCheckTimer()
{
    TimerSerialCheck->stop();
    handOver(&RegistrationWorkflow::serialCheckStep);
}

void RegistrationWorkflow::TimerWifiSendTimer()
{
    TimerWifiSend->stop();
    handOver(&RegistrationWorkflow::wifiSendStep);
}

void RegistrationWorkflow::TimerCTimer()
{
    TimerC->stop();
    handOver(&RegistrationWorkflow::dataServerStep);
}

void RegistrationWorkflow::TimerPlusOkPreTimer()
{
    TimerPlusOkPre->stop();
    // The counters restart with each data-server OKE, so the retry count and the refusals begin at
    // zero for this registration.
    m_refusals = 0;
    m_failedRegistrations = 0;
    overlay(RegisteringOverlay);
    log(Registering);
    // The statement runs 5 seconds later, through TimerPlusOk.
    TimerPlusOk->start();
}

void RegistrationWorkflow::TimerPlusOkTimer()
{
    TimerPlusOk->stop();
    handOver(&RegistrationWorkflow::plusOkStep);
}

void RegistrationWorkflow::TimerConnectionCloseTimer()
{
    TimerConnectionClose->stop();
    handOver(&RegistrationWorkflow::closeStep);
}

void RegistrationWorkflow::TimerConnectOKTimer()
{
    TimerConnectOK->stop();
    try {
        // If a handler of this signal or the page switch throws, the overlay is still hidden
        // before the exception propagates.
        emit controllerCountRequested();
        m_shell.activate(app::Page::Main);
    } catch (...) {
        m_shell.waitDialog().Hide();
        throw;
    }
    m_shell.waitDialog().Hide();
}

void RegistrationWorkflow::TimerLoadingOutTimer()
{
    TimerLoadingOut->stop();
    // The watchdog does not restart a close that is already counting down, which would postpone it
    // by up to 5 seconds.
    if (!TimerConnectionClose->isActive())
        TimerConnectionClose->start();
}

// --- steps ------------------------------------------------------------------------------------

void RegistrationWorkflow::serialStep()
{
    // If the link dropped during the 3-second wait, the step is skipped and the close timer or the
    // watchdog ends the attempt.
    if (!linkConnected())
        return;
    try {
        overlay(QStringLiteral("디바이스에 연결중입니다."));
        log(m_shell.clock().now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        log(QStringLiteral("디바이스 연결중입니다."));
        // Collecting starts before the request, so every byte of the reply is kept.
        m_state.beginSerialReply();
        send(serialRequestFrame());
        TimerSerialCheck->start();
    } catch (const std::exception &error) {
        log(QStringLiteral("Serial : ") + app::messageOf(error));
        noteFailure(AttemptFailure::LinkLost);
    }
}

void RegistrationWorkflow::serialCheckStep()
{
    try {
        overlay(QStringLiteral("디바이스 정보를 \r확인중입니다"));
        log(QStringLiteral("디바이스 정보를 확인중입니다"));
        // A reply that is empty after trimming counts as no serial at all.
        if (!m_state.hasSerialReply()) {
            overlay(QStringLiteral("등록되지 않은 \r디바이스입니다."));
            log(QStringLiteral("등록되지 않은 디바이스입니다."));
            noteFailure(AttemptFailure::NoSerial);
            TimerConnectionClose->start();
            return;
        }
        // Collecting ends here, so later bytes such as an OKE do not grow the serial buffer.
        m_state.endSerialReply();
        TimerWifiSend->start();
    } catch (const std::exception &error) {
        log(QStringLiteral("Serial Check : ") + app::messageOf(error));
    }
}

void RegistrationWorkflow::wifiSendStep()
{
    if (!linkConnected())
        return;
    try {
        overlay(QStringLiteral("Wifi 정보를 \r전송중입니다."));
        log(QStringLiteral("Wifi 정보를 전송중입니다."));
        // Step 1 is armed before the frame is sent, so an OKE that arrives at once is counted;
        // step 2 is armed the same way below.
        m_state.beginCredentials();
        // The credentials are read again from the editors as they are now.
        const WifiCredentials wifi = m_credentials();
        const LinkFrame frame = wifiCredentialsFrame(wifi.name, wifi.password);
        send(frame);
        for (const QString &line : frame.log)
            log(line);
    } catch (const std::exception &error) {
        log(QStringLiteral("E1 : ") + app::messageOf(error));
        noteFailure(AttemptFailure::LinkLost);
    }
}

void RegistrationWorkflow::dataServerStep()
{
    if (!linkConnected())
        return;
    try {
        overlay(QStringLiteral("서버에 등록중입니다."));
        log(QStringLiteral("서버에 등록중입니다."));
        m_state.beginDataServer();
        const LinkFrame frame = dataServerFrame(m_shell.services().config.dataServerHost);
        send(frame);
        for (const QString &line : frame.log)
            log(line);
    } catch (const std::exception &error) {
        log(app::messageOf(error));
        noteFailure(AttemptFailure::LinkLost);
    }
}

void RegistrationWorkflow::closeStep()
{
    try {
        overlay(QStringLiteral("연결을 해제중입니다.\r잠시만 기다려주십시오"));
        log(QStringLiteral("디바이스 연결을 해제중입니다.잠시만 기다려주십시오"));
        releaseLink();
        log(QStringLiteral("Free TCP"));
        overlay(QStringLiteral("디바이스 연결을 \r해제하였습니다."));
        log(QStringLiteral("디바이스 연결을 해제하였습니다."));
        // Pending events run (the overlay shows the text) before the close decides what follows;
        // a queued call rather than a nested event loop, so no other step runs half-way here.
        handOver(&RegistrationWorkflow::closeDone);
    } catch (const std::exception &error) {
        // On failure, the overlay and the watchdog are dropped and closeDone is not queued, so no
        // outcome message follows.
        log(QStringLiteral("Close ERROR! ") + app::messageOf(error));
        m_shell.waitDialog().Hide();
        TimerLoadingOut->stop();
    }
}

void RegistrationWorkflow::closeDone()
{
    TimerLoadingOut->stop();
    // After the data-server OKE this is the normal path: the registration timers still run, so the
    // outcome comes from plusOkStep.
    if (registrationPending()) {
        overlay(RegisteringOverlay);
        log(Registering);
        return;
    }
    m_shell.waitDialog().Hide();
    // The outcome is shown once: connectionFailed, a success, a refusal or a cancel clears
    // m_awaitingOutcome beforehand.
    if (!m_awaitingOutcome || m_linkTest)
        return;
    m_awaitingOutcome = false;
    // For example, a controller that stays silent after the Wi-Fi frame notes nothing and leaves
    // the step at 1, which gives NoCredentialsAnswer.
    m_shell.ShowMessage(failureNotice(m_failure.value_or(failureAtClose())));
}

bool RegistrationWorkflow::registrationPending() const
{
    // While plusOkStep itself runs, neither timer is active; retryRegistration restarts
    // TimerPlusOk, which makes the registration pending again.
    return TimerPlusOkPre->isActive() || TimerPlusOk->isActive();
}

void RegistrationWorkflow::noteFailure(AttemptFailure failure)
{
    if (!m_failure)
        m_failure = failure;
}

AttemptFailure RegistrationWorkflow::failureAtClose() const
{
    // Nothing noted on the way: the frame that waited for its answer tells what was missing.
    if (!m_state.hasSerialReply())
        return AttemptFailure::NoSerial;
    switch (m_state.RegistrationStep()) {
    case 1:
        return AttemptFailure::NoCredentialsAnswer;
    case 2:
        return AttemptFailure::NoServerAnswer;
    default:
        // A serial but step 0 means the Wi-Fi frame never went out.
        return AttemptFailure::LinkLost;
    }
}

void RegistrationWorkflow::plusOkStep()
{
    data::Connection &connection = m_shell.UniConnection1();
    try {
        // The connection is opened anew on each try, since releaseLink has ended the session with
        // the controller.
        connection.open();
        if (connection.connected()) {
            data::Query &plus = UniQueryPlus;
            // The query is emptied and rebuilt on every try, so statements from an earlier try do
            // not pile up.
            plus.close();
            plus.clear();
            plus.add(registrationStatement());
            // The registration and its audit row: both or neither.
            for (const QString &line : data::audit::auditCall(
                     app::auditAuthor(m_shell.signIn()),
                     {QLatin1StringView(data::audit::actions::Register), std::nullopt,
                      m_state.serialNumber(), QString(), QStringLiteral("등록")}))
                plus.add(line);
            plus.setInteger(QStringLiteral("MasterID"), m_shell.signIn().LoginMasterID);
            plus.setText(QStringLiteral("Serial"), m_state.serialNumber());
            plus.execute();
            m_refusals = 0;
            m_awaitingOutcome = false;
            log(QStringLiteral("디바이스를 계정에 등록 완료하였습니다."));
            TimerConnectOK->start();
            return;
        }
    } catch (const std::exception &error) {
        const QString message = app::messageOf(error);
        log(QStringLiteral("Plus : ") + message);
        // The database is there and said no (a serial number of another owner): asked twice in
        // a row, so a link that broke under the statement and came back at once is not taken
        // for a refusal. Trying on would only be refused again, behind an overlay that never goes.
        m_refusals = registrationRefused() ? m_refusals + 1 : 0;
        // For example: a refusal, then a lost connection that resets the count to 0, then two
        // refusals in a row, after which it gives up.
        if (m_refusals >= RefusalsToGiveUp) {
            m_awaitingOutcome = false;
            m_shell.waitDialog().Hide();
            m_shell.ShowMessage(refusedNotice(app::operatorMessageOf(error)));
            return;
        }
    }
    // This is reached after a failure short of giving up, or when open left the connection down
    // without throwing.
    retryRegistration();
}

void RegistrationWorkflow::retryRegistration()
{
    // Again in 5 seconds, until the database is reachable or the operator gives up.
    ++m_failedRegistrations;
    overlay(retryingOverlay(m_failedRegistrations));
    // The cancel action is offered again with each retry overlay.
    m_shell.waitDialog().offerAction(QStringLiteral("취소"), [this] { cancelRegistration(); });
    TimerPlusOk->start();
}

void RegistrationWorkflow::cancelRegistration()
{
    if (!m_awaitingOutcome)
        return; // registered meanwhile: the dashboard follows
    TimerPlusOk->stop();
    ++m_attempt; // an attempt already queued does not run
    m_awaitingOutcome = false;
    log(QStringLiteral("디바이스를 계정에 등록하지 않고 중단하였습니다."));
    // The message names the serial that was read, which stays unregistered.
    m_shell.ShowMessage(notRegisteredNotice(m_state.serialNumber()));
}

bool RegistrationWorkflow::registrationRefused()
{
    data::Connection &connection = m_shell.UniConnection1();
    // A connection that is down cannot have refused; the failure counts as the database being out
    // of reach.
    if (!connection.connected())
        return false;
    try {
        data::Query probe(connection, QStringLiteral("UniQueryPlusCheck"));
        probe.add(QStringLiteral("Select 1 as V"));
        // A trivial query that succeeds shows the database is reachable, so the failed statement
        // is taken as a refusal.
        probe.open();
        return true;
    } catch (const std::exception &) {
        // The connection broke on the way: open it afresh at the next attempt.
        connection.close();
        return false;
    }
}

} // namespace registration
