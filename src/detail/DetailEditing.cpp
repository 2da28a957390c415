/*
 * Runs edit mode of the detail screen. The constructor installs an event filter on the set-point,
 * limit and input/output name editors, and the filter routes each focus entry and exit to that
 * editor's check. Entering edit mode fills the editors from the committed state in DetailState and
 * enables controls by the power state at that moment; a typed or stepped set point is held in
 * m_typedSetPoint until the save. Saving builds a DetailDraft, passes it to planSave with the
 * model's set-point range, asks the plan's question, and runs one batch behind a deferred overlay;
 * only a batch that succeeds advances the committed state and the labels.
 */
#include "detail/DetailEditing.h"

#include "app/AuditAuthor.h"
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
#include <QScopedValueRollback>

namespace detail {

namespace {

// No set point shows as empty text, matching the draft's rendering.
QString shownSetPoint(const std::optional<double> &value)
{
    return value ? shownNumber(*value) : QString();
}

} // namespace

DetailEditing::DetailEditing(app::Shell &shell, DetailScreen &screen, DetailState &state,
                             ControllerCheck &check)
    : m_shell(shell), m_screen(screen), m_state(state), m_check(check),
      m_setCheck(shell.UniConnection1(), QStringLiteral("UniQuery_SetCheck")),
      m_save(shell.UniConnection1(), QStringLiteral("UniQueryDetailSave"))
{
    // Only these editors and the input/output name editors are filtered; the controller name and
    // caption editors get no focus checks.
    for (QLineEdit *editor : {m_screen.setPoint().setTemp().editor,
                              m_screen.setPoint().high().editor, m_screen.setPoint().low().editor})
        editor->installEventFilter(this);
    for (const auto *cells : {&m_screen.inOut().inputs(), &m_screen.inOut().outputs()}) {
        for (const DetailCell &cell : *cells)
            cell.name.editor->installEventFilter(this);
    }
}

bool DetailEditing::eventFilter(QObject *watched, QEvent *event)
{
    // Only line editors are handled. The filter never consumes an event: it returns false so the
    // editor still takes or loses its focus.
    auto *editor = qobject_cast<QLineEdit *>(watched);
    if (!editor)
        return false;
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return false;
    // The focus an editor lends to a message box or another window and gets back neither leaves
    // nor enters it: a typed value survives the box its own check shows. Any other editor that
    // gets the focus as a box closes is entered like on a click.
    const auto reason = static_cast<QFocusEvent *>(event)->reason();
    // A focus-out caused by a window or popup records the editor. The matching focus-in on that
    // same editor is then ignored, so nothing is cleared or restored around a message box.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
        if (event->type() == QEvent::FocusOut) {
            m_lentFocus = editor;
            return false;
        }
        // The record is cleared on every such focus-in, matched or not, so a later window focus-in
        // on that editor counts as a real entry.
        const bool givenBack = m_lentFocus == editor;
        m_lentFocus = nullptr;
        if (givenBack)
            return false;
    }
    // Entering only the set-point and limit editors clears them for fresh typing; entering a name
    // editor does nothing.
    if (event->type() == QEvent::FocusIn) {
        if (editor == m_screen.setPoint().setTemp().editor ||
            editor == m_screen.setPoint().high().editor ||
            editor == m_screen.setPoint().low().editor)
            TextDetailSetTempEditEnter(editor);
    } else {
        // Leaving an editor runs its check. The set point keeps a readable value, the limits
        // refuse non-numbers, and any other watched editor (an input or output name) refuses a
        // name that is too long.
        if (editor == m_screen.setPoint().setTemp().editor)
            TextDetailSetTempEditExit();
        else if (editor == m_screen.setPoint().high().editor ||
                 editor == m_screen.setPoint().low().editor)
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
    // A focus outside the screen is left alone.
    if (focused && m_screen.isAncestorOf(focused))
        focused->clearFocus();
    m_screen.titleBar().EditDetailFlag()->setFocus();
}

void DetailEditing::setCaptions()
{
    // Edit mode turns the change caption into a cancel caption and the exit caption into a save
    // caption; read mode turns them back.
    m_screen.titleBar().change().text->setText(m_state.editing ? QStringLiteral("취소")
                                                               : QStringLiteral("설정변경"));
    m_screen.titleBar().save().text->setText(m_state.editing ? QStringLiteral("저장")
                                                             : QStringLiteral("상세정보창 나가기"));
    // The plus, minus, power and defrost controls work only in edit mode; enterEditMode then
    // narrows some of them by power state.
    for (QWidget *control : {static_cast<QWidget *>(m_screen.setPoint().ImageDetailPlus()),
                             static_cast<QWidget *>(m_screen.setPoint().ImageDetailMinus()),
                             static_cast<QWidget *>(m_screen.setPoint().ImageDetailPower()),
                             static_cast<QWidget *>(m_screen.setPoint().defrost().rectangle)})
        control->setEnabled(m_state.editing);
}

void DetailEditing::showField(const DetailField &field, bool editing)
{
    // A field shows either its label or its editor, never both.
    field.label->setVisible(!editing);
    field.editor->setVisible(editing);
    // The limit editors are never read-only.
    if (field.editor != m_screen.setPoint().high().editor &&
        field.editor != m_screen.setPoint().low().editor)
        field.editor->setReadOnly(!editing);
}

// Touches only the labels; whatever is typed in the editors stays until fillEditors overwrites it.
void DetailEditing::showCommitted()
{
    const DetailCommitted &committed = m_state.committed;
    const statements::SavedNames &stored = committed.stored;
    m_screen.titleBar().TextDetailTitle()->setText(committed.shownName());
    m_screen.device().name().label->setText(committed.shownName());
    m_screen.setPoint().tempCaption().label->setText(stored.tempName);
    m_screen.setPoint().setTempCaption().label->setText(stored.setTempName);
    m_screen.setPoint().high().label->setText(limitLabel(shownNumber(stored.highTemp)));
    m_screen.setPoint().low().label->setText(limitLabel(shownNumber(stored.lowTemp)));
    m_screen.setPoint().setTemp().label->setText(shownSetPoint(committed.setPoint));
    // Indexes five cells of each kind on screen and in the stored names alike.
    for (std::size_t k = 0; k < 5; ++k) {
        m_screen.inOut().inputs()[k].name.label->setText(stored.inputs[k]);
        m_screen.inOut().outputs()[k].name.label->setText(stored.outputs[k]);
    }
}

void DetailEditing::fillEditors()
{
    const DetailCommitted &committed = m_state.committed;
    const statements::SavedNames &stored = committed.stored;
    // The name editor gets the shown name, so an unnamed controller's default name appears and
    // planSave recognises it as unchanged.
    m_screen.device().name().editor->setText(committed.shownName());
    m_screen.setPoint().tempCaption().editor->setText(stored.tempName);
    m_screen.setPoint().setTempCaption().editor->setText(stored.setTempName);
    m_screen.setPoint().high().editor->setText(shownNumber(stored.highTemp));
    m_screen.setPoint().low().editor->setText(shownNumber(stored.lowTemp));
    m_screen.setPoint().setTemp().editor->setText(shownSetPoint(committed.setPoint));
    for (std::size_t k = 0; k < 5; ++k) {
        m_screen.inOut().inputs()[k].name.editor->setText(stored.inputs[k]);
        m_screen.inOut().outputs()[k].name.editor->setText(stored.outputs[k]);
    }
}

void DetailEditing::showReadMode()
{
    // Dropping the typed set point here keeps a cancelled or saved edit from carrying a stepped
    // value into the next edit.
    m_state.editing = false;
    m_typedSetPoint.reset();
    m_screen.titleBar().save().rectangle->hide();
    for (const DetailField *field :
         {&m_screen.setPoint().tempCaption(), &m_screen.setPoint().setTempCaption(),
          &m_screen.setPoint().setTemp(), &m_screen.setPoint().high(), &m_screen.setPoint().low()})
        showField(*field, false);
    for (auto *cells : {&m_screen.inOut().inputs(), &m_screen.inOut().outputs()}) {
        for (const DetailCell &cell : *cells)
            showField(cell.name, false);
    }
    showField(m_screen.device().name(), false);
    m_screen.device().name().label->hide(); // the title shows the name in read mode
    setCaptions();
}

// Toggles between modes: in edit mode it cancels, otherwise it enters edit mode. The shell is
// resized either way, because fields swap between labels and editors.
void DetailEditing::TextDetailChangeClick()
{
    if (m_state.editing) {
        // Cancel: what was typed is dropped, the labels show what is stored.
        takeFocusAway();
        showReadMode();
        showCommitted();
    } else {
        enterEditMode();
    }
    m_shell.Resize();
}

void DetailEditing::enterEditMode()
{
    // Focus leaves first, so an editor's exit check runs before fillEditors overwrites it.
    takeFocusAway();
    fillEditors();
    // Starts with no typed set point, so draft falls back to what the set-point editor holds.
    m_typedSetPoint.reset();
    m_screen.titleBar().save().rectangle->show();
    for (const DetailField *field :
         {&m_screen.device().name(), &m_screen.setPoint().tempCaption(),
          &m_screen.setPoint().setTempCaption(), &m_screen.setPoint().setTemp(),
          &m_screen.setPoint().high(), &m_screen.setPoint().low()})
        showField(*field, true);
    for (auto *cells : {&m_screen.inOut().inputs(), &m_screen.inOut().outputs()}) {
        for (const DetailCell &cell : *cells)
            showField(cell.name, true);
    }
    // The flag is set after the fields are shown and before setCaptions reads it.
    m_state.editing = true;
    setCaptions();

    // A controller that is switched off keeps its name, set point, limits and outputs; its
    // captions and input names can still be changed, and it can be switched on.
    m_editPoweredOn = m_state.reading.poweredOn;
    // The power state is read once here, and draft passes this captured value to planSave rather
    // than a later reading.
    for (QWidget *control : {static_cast<QWidget *>(m_screen.setPoint().setTemp().editor),
                             static_cast<QWidget *>(m_screen.device().name().editor),
                             static_cast<QWidget *>(m_screen.setPoint().ImageDetailPlus()),
                             static_cast<QWidget *>(m_screen.setPoint().ImageDetailMinus()),
                             static_cast<QWidget *>(m_screen.setPoint().defrost().text),
                             static_cast<QWidget *>(m_screen.setPoint().high().editor),
                             static_cast<QWidget *>(m_screen.setPoint().low().editor)})
        control->setEnabled(m_editPoweredOn);
    // Output names follow the power state, while input names stay editable.
    for (const DetailCell &cell : m_screen.inOut().outputs())
        cell.name.editor->setEnabled(m_editPoweredOn);
}

// The set-point editor restores the typed value when there is one, else the stored one. Limits and
// names restore their stored values, and any other editor gets empty text.
QString DetailEditing::restoredText(QLineEdit *editor) const
{
    const statements::SavedNames &stored = m_state.committed.stored;
    if (editor == m_screen.setPoint().setTemp().editor)
        return shownSetPoint(m_typedSetPoint ? m_typedSetPoint : m_state.committed.setPoint);
    if (editor == m_screen.setPoint().high().editor)
        return shownNumber(stored.highTemp);
    if (editor == m_screen.setPoint().low().editor)
        return shownNumber(stored.lowTemp);
    for (std::size_t k = 0; k < 5; ++k) {
        if (editor == m_screen.inOut().inputs()[k].name.editor)
            return stored.inputs[k];
        if (editor == m_screen.inOut().outputs()[k].name.editor)
            return stored.outputs[k];
    }
    return {};
}

void DetailEditing::TextDetailSetTempEditEnter(QLineEdit *editor)
{
    // The operator types a fresh value; the value it replaces shows as the prompt.
    editor->setPlaceholderText(restoredText(editor));
    // After the clear, leaving without typing puts the prompt value back through the exit check.
    editor->clear();
}

void DetailEditing::TextDetailSetTempEditExit()
{
    QLineEdit *editor = m_screen.setPoint().setTemp().editor;
    // Empty or unreadable text leaves the typed value as it was. In every case the editor then
    // shows the restored value, e.g. a typed 4.5 comes back as shownNumber formats it.
    const std::optional<double> value = parseNumber(editor->text());
    if (value)
        m_typedSetPoint = value;
    editor->setText(restoredText(editor));
}

void DetailEditing::EditDetailHighExit(QLineEdit *editor)
{
    // A readable number is kept as typed. Otherwise the stored limit comes back, and only
    // non-empty input shows the message, so leaving an untouched (cleared) editor stays silent.
    if (readNumber(editor->text()) != NotANumber)
        return;
    const bool typed = !editor->text().isEmpty();
    editor->setText(restoredText(editor));
    if (typed)
        m_shell.ShowMessage(QStringLiteral("숫자만 입력해 주세요"));
}

void DetailEditing::EditDetailIn1Exit(QLineEdit *editor)
{
    // A name that fits is kept. A too-long one reverts to the stored name and a message box is
    // shown; the focus returning from that box is ignored by the event filter.
    if (!ioNameTooLong(editor->text()))
        return;
    editor->setText(restoredText(editor));
    m_shell.ShowMessage(QStringLiteral("4글자를 넘을 수 없습니다."));
}

void DetailEditing::stepSetPoint(double step)
{
    // Steps from the typed value, else the stored set point, else 0.0; e.g. a stored 5.0 and two
    // plus clicks give 5.2.
    const double from = m_typedSetPoint.value_or(m_state.committed.setPoint.value_or(0.0));
    m_typedSetPoint = from + step;
    // The editor shows the stepped value, and restoredText returns it again when the editor is
    // left.
    m_screen.setPoint().setTemp().editor->setText(shownNumber(*m_typedSetPoint));
}

void DetailEditing::ImageDetailPlusClick()
{
    stepSetPoint(0.1);
}

void DetailEditing::ImageDetailMinusClick()
{
    stepSetPoint(-0.1);
}

DetailDraft DetailEditing::draft() const
{
    // Reads every editor as it stands now; the limit fields of `typed` stay unused.
    DetailDraft draft;
    draft.typed.controllerName = m_screen.device().name().editor->text();
    draft.typed.tempName = m_screen.setPoint().tempCaption().editor->text();
    draft.typed.setTempName = m_screen.setPoint().setTempCaption().editor->text();
    for (std::size_t k = 0; k < 5; ++k) {
        draft.typed.inputs[k] = m_screen.inOut().inputs()[k].name.editor->text();
        draft.typed.outputs[k] = m_screen.inOut().outputs()[k].name.editor->text();
    }
    // Unreadable limits keep the stored ones.
    draft.high = parseNumber(m_screen.setPoint().high().editor->text());
    draft.low = parseNumber(m_screen.setPoint().low().editor->text());
    // A set point typed and not yet checked by leaving the editor counts as well.
    const std::optional<double> inEditor =
        parseNumber(m_screen.setPoint().setTemp().editor->text());
    // The editor's text wins only when it parses and differs from what restoring would show. E.g.
    // with 5.0 stored and 6 typed while the focus is still inside, 6 is taken; an editor still
    // showing the restored value yields m_typedSetPoint.
    draft.setPoint =
        inEditor && shownNumber(*inEditor) != restoredText(m_screen.setPoint().setTemp().editor)
            ? inEditor
            : m_typedSetPoint;
    // The power state captured on entering edit mode, not the current reading.
    draft.poweredOn = m_editPoweredOn;
    return draft;
}

// Looks up the range by the controller's model; with no matching row the range stays
// default-constructed.
SetPointRange DetailEditing::setPointRange()
{
    SetPointRange range;
    prepare(m_setCheck, statements::setPointRange());
    m_setCheck.setText(QStringLiteral("Name"), m_state.model);
    m_setCheck.open();
    if (!m_setCheck.eof())
        range = {m_setCheck.asFloat(QStringLiteral("SetCountLow")),
                 m_setCheck.asFloat(QStringLiteral("SetCountHigh"))};
    return range;
}

void DetailEditing::TextDetailSaveButtonClick()
{
    // Outside edit mode this button leaves the detail screen for the main page.
    if (!m_state.editing) {
        m_shell.activate(app::Page::Main);
        return;
    }
    const DetailDraft typed = draft();
    SetPointRange range;
    // The range query runs only when a set point would be sent. A database error is shown and the
    // save is abandoned before any question is asked.
    if (typed.setPoint) {
        try {
            range = setPointRange();
        } catch (const std::exception &error) {
            m_shell.showError(error);
            return;
        }
    }
    const SavePlan plan = planSave(m_state.committed, typed, range);
    if (!plan.refusal.isEmpty()) {
        m_shell.ShowMessage(plan.refusal);
        return;
    }
    // A draft that matches the store returns to read mode through the cancel path.
    if (plan.writesNothing()) {
        TextDetailChangeClick(); // nothing changed: back to read mode
        return;
    }
    // The controller id is captured now and compared when the save runs, because the answer and
    // the overlay come later.
    const qint32 controllerId = m_state.DetailControllerID;
    // The plan is copied into both lambdas, so the save uses the plan as it was when the question
    // was asked.
    m_shell.dialogs().ask(plan.question, [this, plan, controllerId] {
        m_shell.deferredCall(QStringLiteral("설정 정보를\r저장중입니다."),
                             [this, plan, controllerId] { DetailSave(plan, controllerId); });
    });
}

// On a mismatch it returns silently, leaving edit mode and the typed values in place.
void DetailEditing::DetailSave(const SavePlan &plan, qint32 controllerId)
{
    // The screen may have moved on to another controller while the overlay showed.
    if (controllerId != m_state.DetailControllerID || !m_check.stillAsShown())
        return;
    const qint32 masterId = m_shell.signIn().LoginMasterID;
    QStringList batch;
    // The set-point command goes first in the batch, then the row update, then one audit call per
    // changed value.
    if (plan.setPointCommand)
        batch << statements::setPointCommand(controllerId, masterId, *plan.setPointCommand);
    if (plan.update)
        batch << statements::detailSave(controllerId, masterId, *plan.update);
    const data::audit::Author author = app::auditAuthor(m_shell.signIn());
    // Audit rows are computed against the committed state before it is replaced below.
    for (const data::audit::Change &change : plan.auditChanges(m_state.committed, controllerId))
        batch << data::audit::auditCall(author, change);
    // The set-point command and the names and limits that go with it: all or nothing. A failure
    // leaves the edit open as typed. The window goes on painting while the database answers; the
    // refresh's follow of the row waits until it did.
    try {
        // m_state.saving is true only while the batch runs, and returns to its prior value on
        // leaving the scope, also when executeLines throws.
        const QScopedValueRollback saving(m_state.saving, true);
        executeLines(m_save, batch);
    } catch (const std::exception &error) {
        m_shell.showError(error);
        return;
    }
    // Reached only after success: the committed state advances and the screen returns to read mode
    // showing it.
    m_state.committed = plan.committedAfter(m_state.committed);
    takeFocusAway();
    showReadMode();
    showCommitted();
    m_shell.Resize();
    // A set-point command only requests the change, so the operator is told it may take time.
    if (plan.setPointCommand)
        m_shell.ShowMessage(QStringLiteral("온도설정값 변경 요청을 하였습니다.\r시간이 다소 "
                                           "소요될 수 있습니다"));
}

} // namespace detail
