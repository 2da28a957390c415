#pragma once

#include <QObject>

namespace app {
class Shell;
}

namespace widgets {
class ClickableLabel;
}

namespace registration {

class ConnectScreen;
class DeviceScreen;
class RegistrationWorkflow;

// Controller registration over Wi-Fi, built into TabItemConnect2 (the operator's screen) and
// TabItemConnect (the technical screen with the log memo): the Wi-Fi settings of Env.ini, the
// screens' actions and the timed workflow.
class Registration : public QObject {
    Q_OBJECT
public:
    explicit Registration(app::Shell &shell);
    ~Registration() override;

    // The settings screen's registration entry (administrators only): the PC is about to join
    // the controller's access point, so the database connection is closed.
    void enter();

    void ButtonWifiSaveClick();
    void TextConnectTitleClick();

    ConnectScreen &screen() const { return *m_screen; }
    RegistrationWorkflow &workflow() const { return *m_workflow; }

    // The back controls of both screens (the console leads them to the settings screen).
    widgets::ClickableLabel *TextConnectBack() const;
    widgets::ClickableLabel *ImageConnectBack() const;

signals:
    // A controller joined the account: count the owner's controllers again (the dashboard is
    // opened right after).
    void controllerCountRequested();

private:

    app::Shell &m_shell;
    ConnectScreen *m_screen;
    DeviceScreen *m_device;
    RegistrationWorkflow *m_workflow;
};

} // namespace registration
