/*
 * Handles the password-confirmed standby toggle and the removal of the open controller on the
 * detail screen's password panel. ImageXClick and ButtonDeviceDeleteClick open or close the panel
 * and choose the pending operation and its texts. Enter in the editor runs ButtonPWClick, which
 * checks the typed password and asks ControllerCheck whether the screen is still current. It then
 * sends one batch, an audit call plus the standby or removal statements, on the query
 * UniQueryDelete. Escape, a wrong password or a success closes the panel and empties its editor.
 */
#include "detail/StandbyRemoval.h"

#include "app/AuditAuthor.h"
#include "app/Shell.h"
#include "detail/ControllerCheck.h"
#include "detail/DetailScreen.h"
#include "detail/DetailState.h"
#include "detail/DetailStatements.h"
#include "widgets/ClickableLabel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace detail {

namespace {

// The title and body of the panel, as UTF-8 literals.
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
    // Removal, and any value outside the enum, get the removal texts.
    return {"단말기 등록 삭제", "비밀번호를 입력하세요"};
}

} // namespace

StandbyRemoval::StandbyRemoval(app::Shell &shell, DetailScreen &screen, DetailState &state,
                               ControllerCheck &check)
    : m_shell(shell), m_screen(screen), m_state(state), m_check(check),
      m_query(shell.UniConnection1(), QStringLiteral("UniQueryDelete"))
{
    // Enter in the password editor confirms; Escape closes the panel.
    connect(m_screen.password().EditPW2(), &QLineEdit::returnPressed, this,
            &StandbyRemoval::ButtonPWClick);
    m_screen.password().EditPW2()->installEventFilter(this);
}

bool StandbyRemoval::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_screen.password().EditPW2() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        hidePanel();
        return true;
    }
    // Every other event, and every other watched object, passes through unfiltered.
    return false;
}

void StandbyRemoval::setCredentials(std::function<SignInCredentials()> credentials)
{
    // The source is asked again at each confirm, so the credentials in force at that moment are
    // used.
    m_credentials = std::move(credentials);
}

void StandbyRemoval::setOperation(Operation operation)
{
    // ButtonPWClick only asks whether this is Removal. The standby direction comes from
    // DetailState::standby at confirm time.
    m_pending = operation;
    const PanelTexts texts = textsOf(operation);
    // A QLabel breaks lines at "\n"; the texts keep the console's "\r".
    m_screen.password().TextPW1()->setText(QString::fromUtf8(texts.title));
    m_screen.password().TextPW2()->setText(
        QString::fromUtf8(texts.body).replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

void StandbyRemoval::hidePanel()
{
    m_screen.password().RectanglePW()->hide();
    // Clearing leaves no typed password behind for the next opening.
    m_screen.password().EditPW2()->clear();
}

void StandbyRemoval::showPanel(Operation operation, double pageShare, int extra)
{
    setOperation(operation);
    m_screen.setPasswordPanelHeight(pageShare, extra);
    m_screen.password().RectanglePW()->show();
    m_screen.password().RectanglePW()->raise();
    m_screen.password().EditPW2()->setFocus();
}

void StandbyRemoval::ImageXClick()
{
    m_screen.password().EditPW2()->clear();
    // The standby image toggles: a second click closes the open panel, whatever operation it
    // showed.
    if (m_screen.password().RectanglePW()->isVisible()) {
        m_screen.password().RectanglePW()->hide();
        return;
    }
    // When standby is off, the image opens standby-on with page share 0.3; when it is on, it opens
    // standby-off with 0.2.
    if (!m_state.standby)
        showPanel(Operation::StandbyOn, 0.3, 0);
    else
        showPanel(Operation::StandbyOff, 0.2, 0);
}

void StandbyRemoval::ButtonDeviceDeleteClick()
{
    // Delete on an open panel closes it and resets the pending operation and texts to Removal,
    // without reopening the panel.
    if (m_screen.password().RectanglePW()->isVisible()) {
        hidePanel();
        setOperation(Operation::Removal);
        return;
    }
    m_screen.password().EditPW2()->clear();
    showPanel(Operation::Removal, 0.0, 150);
}

void StandbyRemoval::ButtonPWClick()
{
    const SignInCredentials credentials = m_credentials ? m_credentials() : SignInCredentials{};
    // Compared exactly: a password that differs in letter case is wrong. Without a sign-in to
    // compare with, nothing is confirmed.
    if (!m_credentials || m_screen.password().EditPW2()->text() != credentials.password) {
        m_shell.ShowMessage(QStringLiteral("잘못된 비밀번호"));
        hidePanel();
        return;
    }
    // A screen that no longer matches the stored controller closes the panel with no message from
    // here.
    if (!m_check.stillAsShown()) {
        hidePanel();
        return;
    }

    const qint32 id = m_state.DetailControllerID;
    const qint32 masterId = m_shell.signIn().LoginMasterID;
    const QString name = m_state.committed.shownName();
    const statements::Notice notice{m_shell.signIn().AdminPushToken,
                                    statements::pushTitle(credentials.userId, name)};
    namespace actions = data::audit::actions;
    const bool removal = m_pending == Operation::Removal;
    // With standby false, the change goes from onOff(false) to onOff(true), and standbyBatch gets
    // on = true, which sets AlarmX to 1. A removal records the shown name as both the old and the
    // new value.
    const data::audit::Change change =
        removal ? data::audit::Change{QLatin1StringView(actions::Remove), id, name, name, QString()}
                : data::audit::Change{QLatin1StringView(actions::Standby), id, QString(),
                                      data::audit::onOff(m_state.standby),
                                      data::audit::onOff(!m_state.standby)};
    // The audit row first: it is written only while the controller is still the owner's, which
    // the removal ends.
    const QStringList batch =
        data::audit::auditCall(app::auditAuthor(m_shell.signIn()), change) +
        (removal ? statements::removalBatch(id, masterId, notice,
                                            statements::removalAlarmText(credentials.userId, name))
                 : statements::standbyBatch(id, masterId, !m_state.standby, notice));
    // One batch: the change and its queued rows happen together or not at all. After a failure
    // the panel stays open for another try.
    try {
        executeLines(m_query, batch);
    } catch (const std::exception &error) {
        m_shell.showError(error);
        return;
    }
    // DetailState::standby is not changed here. The dashboard is shown and the panel closed only
    // after the batch has succeeded.
    emit controllersChanged();
    m_shell.activate(app::Page::Main);
    hidePanel();
}

} // namespace detail
