#include "detail/DetailEditing.h"

#include "app/ConsoleError.h"
#include "app/Dialogs.h"
#include "app/Shell.h"
#include "detail/ControllerCheck.h"
#include "detail/DetailParts.h"
#include "detail/DetailRules.h"
#include "detail/DetailScreen.h"
#include "detail/DetailState.h"
#include "detail/DetailStatements.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>

namespace detail {

namespace {

const QString Off = QStringLiteral("OFF");

// Leaving edit mode commits a typed caption or input/output name: the prompt takes the text.
void commit(DetailField &field)
{
    if (field.editor->text() != field.editor->placeholderText())
        field.editor->setPlaceholderText(field.editor->text());
    field.label->setText(field.editor->placeholderText());
}

void revert(QLineEdit *editor)
{
    editor->setText(editor->placeholderText());
}

} // namespace

DetailEditing::DetailEditing(app::Shell &shell, DetailScreen &screen, DetailState &state,
                             ControllerCheck &check)
    : m_shell(shell), m_screen(screen), m_state(state), m_check(check),
      m_setCheck(shell.UniConnection1(), QStringLiteral("UniQuery_SetCheck")),
      m_command(shell.UniConnection1(), QStringLiteral("UniQueryIOT")),
      m_save(shell.UniConnection1(), QStringLiteral("UniQueryDetailSave"))
{
    for (QLineEdit *editor : {m_screen.setTemp.editor, m_screen.high.editor, m_screen.low.editor})
        editor->installEventFilter(this);
    for (const auto *cells : {&m_screen.inputs, &m_screen.outputs}) {
        for (const DetailCell &cell : *cells)
            cell.name.editor->installEventFilter(this);
    }
}

bool DetailEditing::eventFilter(QObject *watched, QEvent *event)
{
    auto *editor = qobject_cast<QLineEdit *>(watched);
    if (!editor)
        return false;
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return false;
    // The focus lent to a message box or another window and given back neither leaves nor
    // enters the editor: a typed value must survive the box its own check shows.
    const auto reason = static_cast<QFocusEvent *>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return false;
    if (event->type() == QEvent::FocusIn) {
        if (editor == m_screen.setTemp.editor || editor == m_screen.high.editor ||
            editor == m_screen.low.editor)
            TextDetailSetTempEditEnter(editor);
    } else {
        if (editor == m_screen.setTemp.editor)
            TextDetailSetTempEditExit();
        else if (editor == m_screen.high.editor || editor == m_screen.low.editor)
            EditDetailHighExit(editor);
        else
            EditDetailIn1Exit(editor);
    }
    return false;
}

void DetailEditing::takeFocusAway()
{
    // EditDetailFlag is hidden and cannot hold the focus; what matters is that the editor that
    // had it loses it, so its exit check runs.
    QWidget *focused = m_screen.focusWidget();
    if (focused && m_screen.isAncestorOf(focused))
        focused->clearFocus();
    m_screen.EditDetailFlag->setFocus();
}

void DetailEditing::setCaptions()
{
    m_screen.change.text->setText(m_state.editing ? QStringLiteral("취소")
                                                  : QStringLiteral("설정변경"));
    m_screen.save.text->setText(m_state.editing ? QStringLiteral("저장")
                                                : QStringLiteral("상세정보창 나가기"));
    for (QWidget *control : {static_cast<QWidget *>(m_screen.ImageDetailPlus),
                             static_cast<QWidget *>(m_screen.ImageDetailMinus),
                             static_cast<QWidget *>(m_screen.ImageDetailPower),
                             static_cast<QWidget *>(m_screen.defrost.rectangle)})
        control->setEnabled(m_state.editing);
}

void DetailEditing::showField(DetailField &field, bool editing)
{
    field.label->setVisible(!editing);
    field.editor->setVisible(editing);
    // The limit editors are never read-only.
    if (field.editor != m_screen.high.editor && field.editor != m_screen.low.editor)
        field.editor->setReadOnly(!editing);
}

void DetailEditing::showReadMode()
{
    m_state.editing = false;
    m_screen.save.rectangle->hide();
    for (DetailField *field : {&m_screen.tempCaption, &m_screen.setTempCaption, &m_screen.setTemp,
                               &m_screen.high, &m_screen.low})
        showField(*field, false);
    for (auto *cells : {&m_screen.inputs, &m_screen.outputs}) {
        for (DetailCell &cell : *cells)
            showField(cell.name, false);
    }
    showField(m_screen.name, false);
    m_screen.name.label->hide(); // the title shows the name in read mode
    setCaptions();
}

void DetailEditing::TextDetailChangeClick()
{
    if (m_state.editing)
        leaveEditMode();
    else
        enterEditMode();
    m_shell.Resize();
}

void DetailEditing::enterEditMode()
{
    m_screen.save.rectangle->show();
    takeFocusAway();
    for (DetailField *field : {&m_screen.name, &m_screen.tempCaption, &m_screen.setTempCaption,
                               &m_screen.setTemp, &m_screen.high, &m_screen.low})
        showField(*field, true);
    for (auto *cells : {&m_screen.inputs, &m_screen.outputs}) {
        for (DetailCell &cell : *cells)
            showField(cell.name, true);
    }
    m_state.editing = true;
    setCaptions();

    // A controller that is switched off keeps its name, set point, limits and outputs; its
    // captions and input names can still be changed, and it can be switched on.
    const bool usable = m_screen.TextDetailTemp->text() != Off;
    for (QWidget *control : {static_cast<QWidget *>(m_screen.setTemp.editor),
                             static_cast<QWidget *>(m_screen.name.editor),
                             static_cast<QWidget *>(m_screen.ImageDetailPlus),
                             static_cast<QWidget *>(m_screen.ImageDetailMinus),
                             static_cast<QWidget *>(m_screen.defrost.text),
                             static_cast<QWidget *>(m_screen.high.editor),
                             static_cast<QWidget *>(m_screen.low.editor)})
        control->setEnabled(usable);
    for (DetailCell &cell : m_screen.outputs)
        cell.name.editor->setEnabled(usable);
}

void DetailEditing::leaveEditMode()
{
    m_screen.save.rectangle->hide();
    takeFocusAway();

    // A typed name is dropped here; the save puts it back afterwards.
    DetailField &name = m_screen.name;
    showField(name, false);
    name.label->hide();
    revert(name.editor);
    name.label->setText(name.editor->placeholderText());
    m_screen.TextDetailTitle->setText(name.editor->placeholderText());

    for (DetailField *caption : {&m_screen.tempCaption, &m_screen.setTempCaption}) {
        showField(*caption, false);
        commit(*caption);
    }

    DetailField &setTemp = m_screen.setTemp;
    showField(setTemp, false);
    revert(setTemp.editor);
    const auto committed = parseNumber(setTemp.editor->placeholderText());
    m_state.DetailSetTemp = committed ? *committed : 0.0;
    setTemp.label->setText(setTemp.editor->placeholderText());

    for (DetailField *limit : {&m_screen.high, &m_screen.low}) {
        showField(*limit, false);
        revert(limit->editor);
        limit->label->setText(limitLabel(limit->editor->placeholderText()));
    }

    for (auto *cells : {&m_screen.inputs, &m_screen.outputs}) {
        for (DetailCell &cell : *cells) {
            showField(cell.name, false);
            commit(cell.name);
        }
    }
    m_state.editing = false;
    setCaptions();
}

void DetailEditing::TextDetailSetTempEditEnter(QLineEdit *editor)
{
    // The committed value shows as the prompt; the operator types a fresh value.
    editor->clear();
}

void DetailEditing::TextDetailSetTempEditExit()
{
    QLineEdit *editor = m_screen.setTemp.editor;
    const double value = readNumber(editor->text());
    if (value == NotANumber) {
        revert(editor);
        return;
    }
    m_state.DetailSetTemp = value;
    m_screen.setTemp.label->setText(shownNumber(value));
}

void DetailEditing::EditDetailHighExit(QLineEdit *editor)
{
    if (readNumber(editor->text()) != NotANumber)
        return;
    const bool typed = !editor->text().isEmpty();
    revert(editor);
    if (typed)
        m_shell.ShowMessage(QStringLiteral("숫자만 입력해 주세요"));
}

void DetailEditing::EditDetailIn1Exit(QLineEdit *editor)
{
    if (!ioNameTooLong(editor->text()))
        return;
    revert(editor);
    m_shell.ShowMessage(QStringLiteral("4글자를 넘을 수 없습니다."));
}

void DetailEditing::stepSetPoint(double step)
{
    m_state.DetailSetTemp += step;
    const QString shown = shownNumber(m_state.DetailSetTemp);
    m_screen.setTemp.label->setText(shown);
    m_screen.setTemp.editor->setText(shown);
}

void DetailEditing::ImageDetailPlusClick()
{
    stepSetPoint(0.1);
}

void DetailEditing::ImageDetailMinusClick()
{
    stepSetPoint(-0.1);
}

bool DetailEditing::namesRefused()
{
    // Names are stored as typed (quotes included); what the columns cannot hold is refused
    // before anything is asked or sent.
    struct Check {
        QLineEdit *editor;
        int maxLength;
    };
    std::vector<Check> checks{{m_screen.name.editor, ControllerNameMaxLength},
                              {m_screen.tempCaption.editor, CaptionMaxLength},
                              {m_screen.setTempCaption.editor, CaptionMaxLength}};
    for (const auto *cells : {&m_screen.inputs, &m_screen.outputs}) {
        for (const DetailCell &cell : *cells)
            checks.push_back({cell.name.editor, IoNameMaxLength});
    }
    for (const Check &check : checks) {
        const QString refusal = nameRefusal(check.editor->text(), check.maxLength);
        if (!refusal.isEmpty()) {
            m_shell.ShowMessage(refusal);
            return true;
        }
    }
    return false;
}

void DetailEditing::TextDetailSaveButtonClick()
{
    // Unreadable numbers go back to their committed values, and the save goes on with those.
    for (QLineEdit *editor : {m_screen.high.editor, m_screen.low.editor, m_screen.setTemp.editor}) {
        if (readNumber(editor->text()) == NotANumber)
            revert(editor);
    }
    m_state.DetailSetTemp = readNumber(m_screen.setTemp.editor->text());
    m_screen.setTemp.label->setText(shownNumber(m_state.DetailSetTemp));
    m_state.DetailHighTemp = readNumber(m_screen.high.editor->text());
    m_state.DetailLowTemp = readNumber(m_screen.low.editor->text());

    SetPointRange range;
    try {
        prepare(m_setCheck, statements::setPointRange());
        m_setCheck.setText(QStringLiteral("Name"), m_state.model);
        m_setCheck.open();
        if (!m_setCheck.eof())
            range = {m_setCheck.asFloat(QStringLiteral("SetCountLow")),
                     m_setCheck.asFloat(QStringLiteral("SetCountHigh"))};
    } catch (const std::exception &error) {
        m_shell.ShowMessage(app::messageOf(error));
        return;
    }
    if (!range.contains(m_state.DetailSetTemp)) {
        m_shell.ShowMessage(QStringLiteral("설정값이 범위를 초과하였습니다"));
        return;
    }
    if (!m_state.editing) {
        m_shell.activate(QStringLiteral("TabItemMain"));
        return;
    }
    if (m_screen.TextDetailTemp->text() == Off) {
        TextDetailChangeClick();
        return;
    }
    if (namesRefused() || !m_check.stillAsShown())
        return;

    const QString change =
        setPointChangeLine(m_state.DetailSetTempText, m_screen.setTemp.label->text());
    const qint32 controllerId = m_state.DetailControllerID;
    const double setPoint = m_state.DetailSetTemp;
    m_shell.dialogs().ask(change + QStringLiteral("저장하시겠습니까?"), [=, this] {
        m_shell.deferredCall(QStringLiteral("설정 정보를\r저장중입니다."),
                             [this] { DetailSave(); });
        if (!change.isEmpty()) {
            try {
                prepare(m_command, statements::setPointCommand());
                m_command.setInteger(QStringLiteral("ControllerID"), controllerId);
                m_command.setFloat(QStringLiteral("SetTemp"), setPoint);
                m_command.execute();
            } catch (const std::exception &error) {
                m_shell.HandleException(error);
                return;
            }
            m_shell.ShowMessage(QStringLiteral("온도설정값 변경 요청을 하였습니다.\r시간이 다소 "
                                               "소요될 수 있습니다"));
            const QString sent = shownNumber(setPoint);
            m_screen.setTemp.editor->setText(sent);
            m_screen.setTemp.editor->setPlaceholderText(sent);
            m_state.DetailSetTempText = sent;
        }
        const QString setName = m_screen.name.editor->text();
        TextDetailChangeClick();
        m_screen.name.label->setText(setName);
        m_screen.TextDetailTitle->setText(setName);
        m_screen.name.editor->setText(setName);
        m_screen.name.editor->setPlaceholderText(setName);
    });
}

void DetailEditing::DetailSave()
{
    statements::SavedNames names;
    names.controllerName = m_screen.name.editor->text();
    names.tempName = m_screen.tempCaption.editor->text();
    names.setTempName = m_screen.setTempCaption.editor->text();
    for (std::size_t k = 0; k < 5; ++k) {
        names.inputs[k] = m_screen.inputs[k].name.editor->text();
        names.outputs[k] = m_screen.outputs[k].name.editor->text();
    }
    names.highTemp = m_state.DetailHighTemp;
    names.lowTemp = m_state.DetailLowTemp;
    try {
        executeLines(m_save, statements::detailSave(m_state.DetailControllerID, names));
    } catch (const std::exception &error) {
        m_shell.ShowMessage(app::messageOf(error));
        return;
    }
    // The editors take the saved limits too, so a later save does not write the older ones.
    const struct {
        DetailField &field;
        double value;
    } limits[] = {{m_screen.high, m_state.DetailHighTemp}, {m_screen.low, m_state.DetailLowTemp}};
    for (const auto &limit : limits) {
        const QString shown = shownNumber(limit.value);
        limit.field.label->setText(limitLabel(shown));
        limit.field.editor->setPlaceholderText(shown);
        limit.field.editor->setText(shown);
    }
}

} // namespace detail
