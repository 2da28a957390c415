#include "detail/StandbyRemoval.h"

#include "app/ConsoleError.h"
#include "app/Shell.h"
#include "detail/ControllerCheck.h"
#include "detail/DetailScreen.h"
#include "detail/DetailState.h"
#include "detail/DetailStatements.h"
#include "widgets/ClickableLabel.h"

#include <QLabel>
#include <QLineEdit>

namespace detail {

namespace {

struct PanelTexts {
    const char *title;
    const char *body;
};

PanelTexts textsOf(StandbyRemoval::Operation operation)
{
    switch (operation) {
    case StandbyRemoval::Operation::StandbyOn:
        return {"단말기 사용 대기", "단말기의 사용을 일시적으로\r대기합니다.\r사용대기 시에는 "
                                    "단말기의\r모든 기능이 정지됩니다.\r사용대기를 원하시면\r"
                                    "비밀번호를 입력하세요"};
    case StandbyRemoval::Operation::StandbyOff:
        return {"단말기 사용 대기 해제", "비밀번호를 입력하세요"};
    case StandbyRemoval::Operation::Removal:
        break;
    }
    return {"단말기 등록 삭제", "비밀번호를 입력하세요"};
}

} // namespace

StandbyRemoval::StandbyRemoval(app::Shell &shell, DetailScreen &screen, DetailState &state,
                               ControllerCheck &check)
    : m_shell(shell), m_screen(screen), m_state(state), m_check(check),
      m_query(shell.UniConnection1(), QStringLiteral("UniQueryDelete"))
{
}

void StandbyRemoval::setCredentials(std::function<SignInCredentials()> credentials)
{
    m_credentials = std::move(credentials);
}

void StandbyRemoval::setOperation(Operation operation)
{
    m_pending = operation;
    const PanelTexts texts = textsOf(operation);
    // A QLabel breaks lines at "\n"; the texts keep the console's "\r".
    m_screen.TextPW1->setText(QString::fromUtf8(texts.title));
    m_screen.TextPW2->setText(
        QString::fromUtf8(texts.body).replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

void StandbyRemoval::hidePanel()
{
    m_screen.RectanglePW->hide();
    m_screen.EditPW2->clear();
}

void StandbyRemoval::showPanel(Operation operation, double pageShare, int extra)
{
    setOperation(operation);
    m_screen.setPasswordPanelHeight(pageShare, extra);
    m_screen.RectanglePW->show();
    m_screen.RectanglePW->raise();
    m_screen.EditPW2->setFocus();
}

void StandbyRemoval::ImageXClick()
{
    m_screen.EditPW2->clear();
    if (m_screen.RectanglePW->isVisible()) {
        m_screen.RectanglePW->hide();
        return;
    }
    if (!m_state.standby)
        showPanel(Operation::StandbyOn, 0.3, 0);
    else
        showPanel(Operation::StandbyOff, 0.2, 0);
}

void StandbyRemoval::ButtonDeviceDeleteClick()
{
    if (m_screen.RectanglePW->isVisible()) {
        hidePanel();
        setOperation(Operation::Removal);
        return;
    }
    m_screen.EditPW2->clear();
    showPanel(Operation::Removal, 0.0, 150);
}

void StandbyRemoval::ButtonPWClick()
{
    const SignInCredentials credentials = m_credentials ? m_credentials() : SignInCredentials{};
    // Compared exactly: a password that differs in letter case is wrong. Without a sign-in to
    // compare with, nothing is confirmed.
    if (!m_credentials || m_screen.EditPW2->text() != credentials.password) {
        m_shell.ShowMessage(QStringLiteral("잘못된 비밀번호"));
        hidePanel();
        return;
    }
    if (!m_check.stillAsShown()) {
        hidePanel();
        return;
    }

    const qint32 id = m_state.DetailControllerID;
    const QString name = m_screen.name.label->text();
    const QString title = statements::pushTitle(credentials.userId, name);
    const QString token = m_shell.signIn().AdminPushToken;
    std::vector<QStringList> steps;
    if (m_pending == Operation::Removal) {
        steps = {
            statements::removal(id),
            statements::pushRow(token, title, statements::removalMessage()),
            statements::removalAlarm(id, statements::removalAlarmText(credentials.userId, name))};
    } else {
        const bool on = !m_state.standby;
        steps = {statements::standby(id, on),
                 statements::pushRow(token, title, statements::standbyMessage(on))};
    }
    // Each statement on its own: what ran before a failure stays done, and the panel stays open.
    try {
        for (const QStringList &lines : steps)
            executeLines(m_query, lines);
    } catch (const std::exception &error) {
        m_shell.ShowMessage(app::messageOf(error));
        return;
    }
    emit controllersChanged();
    m_shell.activate(QStringLiteral("TabItemMain"));
    hidePanel();
}

} // namespace detail
