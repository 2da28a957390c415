/*
 * Wires the two registration screens to the Wi-Fi settings and to the timed RegistrationWorkflow.
 * The constructor builds ConnectScreen on the Connect2 page and DeviceScreen on the Connect page,
 * which shows the shell's log. It creates the workflow with a callback that reads the operator
 * screen's editors, and it forwards the workflow's controllerCountRequested signal. Both screens'
 * save actions lead to ButtonWifiSaveClick and both send actions lead to the workflow. The shell's
 * layout changes and settings loads are pushed into the screens.
 */
#include "registration/Registration.h"

#include "app/EnvSettings.h"
#include "app/Shell.h"
#include "data/Connection.h"
#include "registration/RegistrationScreens.h"
#include "registration/RegistrationWorkflow.h"
#include "widgets/ClickableLabel.h"
#include "widgets/HoverFeedback.h"

#include <QLineEdit>
#include <QPushButton>

namespace registration {

Registration::Registration(app::Shell &shell)
    : m_shell(shell), m_screen(new ConnectScreen(shell.page(app::Page::Connect2))),
      m_device(new DeviceScreen(shell.page(app::Page::Connect), shell.log()))
{
    // The callback reads the editors' text each time a step calls it, so an edit made after the
    // click still reaches the frames the workflow sends.
    m_workflow = new RegistrationWorkflow(
        shell,
        [this] {
            return WifiCredentials{m_screen->EdtWifiID2()->text(), m_screen->EdtWifiPW2()->text()};
        },
        this);
    connect(m_workflow, &RegistrationWorkflow::controllerCountRequested, this,
            &Registration::controllerCountRequested);

    using widgets::ClickableLabel;
    connect(m_screen->TextConnectTitle(), &ClickableLabel::clicked, this,
            &Registration::TextConnectTitleClick);
    connect(m_screen->TextConnect2(), &ClickableLabel::clicked, this,
            &Registration::ButtonWifiSaveClick);
    connect(m_screen->TextConnect3(), &ClickableLabel::clicked, m_workflow,
            &RegistrationWorkflow::BtnConnectClick);
    connect(m_device->ButtonWifiSave(), &QPushButton::clicked, this,
            &Registration::ButtonWifiSaveClick);
    connect(m_device->BtnConnect(), &QPushButton::clicked, m_workflow,
            &RegistrationWorkflow::BtnConnectClick);
    connect(m_device->ButtonTEST(), &QPushButton::clicked, m_workflow,
            &RegistrationWorkflow::ButtonTESTClick);
    connect(m_device->ButtonTEST2(), &QPushButton::clicked, m_workflow,
            &RegistrationWorkflow::ButtonTEST2Click);
    // TextConnect1, TextConnect4, ButtonWifiName, ButtonWifiSet and the Wi-Fi name label do
    // nothing: the PC's own Wi-Fi settings are outside the console.

    for (ClickableLabel *text :
         {m_screen->TextConnectBack(), m_screen->TextConnect1(), m_screen->TextConnect2(),
          m_screen->TextConnect3(), m_screen->TextConnect4()})
        widgets::attachHover(text, widgets::HoverLook::ParentRectangle);
    widgets::attachHover(m_device->ImageConnectBack(), widgets::HoverLook::BackPicture);

    shell.onLayout(this, [this](const app::LayoutUnits &units) {
        m_screen->applyLayout(units);
        m_device->applyLayout(units);
    });
    // Loaded settings fill only the operator screen's editors; the technical screen's editors are
    // left untouched.
    shell.joinSettings([this](const app::EnvSettings::Values &values) {
        m_screen->EdtWifiID2()->setText(values.wifiId);
        m_screen->EdtWifiPW2()->setText(values.wifiPassword);
    });
}

Registration::~Registration() = default;

widgets::ClickableLabel *Registration::TextConnectBack() const
{
    return m_screen->TextConnectBack();
}

widgets::ClickableLabel *Registration::ImageConnectBack() const
{
    return m_device->ImageConnectBack();
}

void Registration::enter()
{
    m_shell.UniConnection1().close();
    // The back arrow is reset to its resting picture, so a hovered picture left over from the last
    // visit does not stay.
    m_device->showRestingBack();
    m_shell.activate(app::Page::Connect2);
}

void Registration::ButtonWifiSaveClick()
{
    try {
        // writeWifi also takes the signed-in user's AlarmNotifyOn value, read from the sign-in
        // state at the time of the click.
        m_shell.envSettings().writeWifi(m_screen->EdtWifiID2()->text(),
                                        m_screen->EdtWifiPW2()->text(),
                                        m_shell.signIn().AlarmNotifyOn);
    } catch (const std::exception &error) {
        m_shell.HandleException(error); // "저장되었습니다" is not shown
        return;
    }
    m_shell.ShowMessage(QStringLiteral("저장되었습니다"));
}

void Registration::TextConnectTitleClick()
{
    // The operator screen's title leads to the technical screen.
    m_shell.activate(app::Page::Connect);
}

} // namespace registration
