#pragma once

#include "app/EnvSettings.h"

#include <QObject>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace app {
struct LayoutUnits;
}

namespace widgets {
class ClickableLabel;
class RoundedRectangle;
} // namespace widgets

namespace accounts {

class Backdrop;

// The controls of the sign-in screen TabItemLogin over its background picture ImageLogin, and
// their layout: the form LayoutLogin (side margins H / 13, bottom margin H / 4 - 100, buttons a
// seventh of its height), the notices under it and the server name at the bottom right.
class SignInScreen : public QObject {
    Q_OBJECT
public:
    explicit SignInScreen(QWidget *page);

    QLineEdit *EditID() const { return m_id; }
    QLineEdit *EditPW() const { return m_password; }
    QCheckBox *CheckBoxPassword() const { return m_showPassword; }
    QCheckBox *CheckBoxLoginAuto() const { return m_autoLogin; }
    widgets::ClickableLabel *TextLogin() const { return m_login; }
    widgets::ClickableLabel *TextJoin() const { return m_join; }
    QWidget *LayoutLogin() const { return m_form; }
    QLabel *TextServer() const { return m_server; }

    // The remembered sign-in of Env.ini: the ID, and with "login_Auto" the password and the tick;
    // the password's text is selected.
    void applySettings(const app::EnvSettings::Values &values);

    void applyLayout(const app::LayoutUnits &units);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeControls();

    QWidget *m_page;
    Backdrop *m_backdrop;
    QWidget *m_form;
    QLineEdit *m_id;
    QLineEdit *m_password;
    QCheckBox *m_showPassword;
    QCheckBox *m_autoLogin;
    QLabel *m_version;
    widgets::RoundedRectangle *m_loginRectangle;
    widgets::RoundedRectangle *m_joinRectangle;
    widgets::ClickableLabel *m_login;
    widgets::ClickableLabel *m_join;
    std::vector<QLabel *> m_notes;
    QLabel *m_server;
    int m_unitH = 855;
    int m_noteFont = 20;
};

} // namespace accounts
