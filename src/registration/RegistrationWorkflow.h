#pragma once

#include "data/Query.h"
#include "registration/AttemptNotices.h"
#include "registration/LinkState.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class QTimer;

namespace app {
class Shell;
}

namespace registration {

class LinkClient;
struct LinkFrame;

// The Wi-Fi name and password to give the controller, as they stand in the screen's editors.
struct WifiCredentials {
    QString name;
    QString password;
};

// The timed registration of a controller: connect to its access point, ask for the serial number,
// send the Wi-Fi credentials and the data-server setting, close the link, register the serial
// number to the signed-in owner and return to the dashboard.
//
// Every step is a one-shot QTimer whose handler first stops its own timer. The handlers of the
// link and registration steps do not run the step inside the timer event: they queue it on the
// user-interface thread, where it runs as soon as the event has returned. The wait overlay tells
// each step and the log memo records everything.
//
// Each click starts an attempt afresh: the timers, the link and the link state of the one before
// are dropped, and a step it had queued does not run. An attempt that ends without the controller
// in the account tells the operator why; the Wi-Fi name and password are checked before anything
// is sent.
class RegistrationWorkflow : public QObject {
    Q_OBJECT
public:
    RegistrationWorkflow(app::Shell &shell, std::function<WifiCredentials()> credentials,
                         QObject *parent = nullptr);
    ~RegistrationWorkflow() override;

    void BtnConnectClick();
    void ButtonTESTClick();
    void ButtonTEST2Click();

    void TimerSerialTimer();
    void TimerSerialCheckTimer();
    void TimerWifiSendTimer();
    void TimerCTimer();
    void TimerPlusOkPreTimer();
    void TimerPlusOkTimer();
    void TimerConnectionCloseTimer();
    void TimerConnectOKTimer();
    void TimerLoadingOutTimer();

    // The link of the registration under way; nullptr once it was released.
    LinkClient *link() const;

signals:
    // The controller was registered: the dashboard counts the owner's controllers again.
    void controllerCountRequested();

private:
    QTimer *makeTimer(const char *name, int interval, void (RegistrationWorkflow::*handler)());
    void handOver(void (RegistrationWorkflow::*step)());
    void startAttempt();

    void createLink();
    void releaseLink();
    bool linkConnected() const;
    void send(const LinkFrame &frame);
    void IdTCPClientConnected();
    void IdTCPClientDisconnected();
    void connectionFailed(const QString &message);
    void IdThreadComponentRun(const QByteArray &bytes);
    void linkBroken(AttemptFailure failure);

    void serialStep();
    void serialCheckStep();
    void wifiSendStep();
    void dataServerStep();
    void plusOkStep();
    void closeStep();
    void closeDone();
    bool registrationRefused();
    bool registrationPending() const;
    void retryRegistration();
    void cancelRegistration();
    // The first cause noted in an attempt is the one the operator is told.
    void noteFailure(AttemptFailure failure);
    AttemptFailure failureAtClose() const;

    void log(const QString &line);
    void overlay(const QString &text);

    app::Shell &m_shell;
    std::function<WifiCredentials()> m_credentials;
    LinkState m_state;
    QPointer<LinkClient> m_link;
    bool m_linkTest = false;        // the link was opened by the hidden test button
    quint64 m_attempt = 0;          // the click a queued step belongs to
    bool m_awaitingOutcome = false; // the operator has not yet been told how the attempt ended
    std::optional<AttemptFailure> m_failure;
    int m_refusals = 0; // registration statements the reachable database refused in a row
    int m_failedRegistrations = 0; // registration statements of this attempt that failed
    data::Query UniQueryPlus;

    QTimer *TimerSerial;
    QTimer *TimerSerialCheck;
    QTimer *TimerWifiSend;
    QTimer *TimerC;
    QTimer *TimerPlusOkPre;
    QTimer *TimerPlusOk;
    QTimer *TimerConnectionClose;
    QTimer *TimerConnectOK;
    QTimer *TimerLoadingOut;
};

} // namespace registration
