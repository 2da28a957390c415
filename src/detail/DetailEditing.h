#pragma once

#include "data/Query.h"
#include "detail/DetailDraft.h"

#include <QObject>
#include <QPointer>
#include <optional>

class QLineEdit;

namespace app {
class Shell;
}

namespace detail {

class ControllerCheck;
class DetailScreen;
struct DetailField;
struct DetailState;

// Edit mode of the detail screen: the toggle between read and edit mode, the checks made when an
// editor gets or loses the focus, the set-point steps, and the save: the draft the editors hold
// goes through planSave, the question is asked, and the set-point command and the update of names
// and limits run as one batch. The labels show what is stored, never what was only typed.
class DetailEditing : public QObject {
    Q_OBJECT
public:
    DetailEditing(app::Shell &shell, DetailScreen &screen, DetailState &state,
                  ControllerCheck &check);

    // The look of read mode without committing anything: every load ends with it.
    void showReadMode();
    // The labels from what is stored (names, captions, limits).
    void showCommitted();

    void TextDetailChangeClick();
    void TextDetailSetTempEditEnter(QLineEdit *editor);
    void TextDetailSetTempEditExit();
    void EditDetailHighExit(QLineEdit *editor);
    void EditDetailIn1Exit(QLineEdit *editor);
    void ImageDetailPlusClick();
    void ImageDetailMinusClick();
    void TextDetailSaveButtonClick();

    // The edit as the editors hold it now.
    DetailDraft draft() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void enterEditMode();
    void fillEditors();
    void setCaptions();
    void takeFocusAway();
    void stepSetPoint(double step);
    void showField(const DetailField &field, bool editing);
    // What an editor shows when its typed text is refused: the draft's or the stored value.
    QString restoredText(QLineEdit *editor) const;
    SetPointRange setPointRange();
    // Runs when the operator answered yes: the ownership check, then the batch.
    void DetailSave(const SavePlan &plan, qint32 controllerId);

    app::Shell &m_shell;
    DetailScreen &m_screen;
    DetailState &m_state;
    ControllerCheck &m_check;
    std::optional<double> m_typedSetPoint; // the set point the operator typed or stepped
    bool m_editPoweredOn = true;           // the controller as it was when edit mode began
    QPointer<QLineEdit> m_lentFocus;       // the editor that lent its focus to a box
    data::Query m_setCheck;
    data::Query m_save;
};

} // namespace detail
