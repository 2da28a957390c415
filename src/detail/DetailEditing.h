#pragma once

#include "data/Query.h"

#include <QObject>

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
// editor gets or loses the focus, the set-point steps, the save button with its range check and
// question, the set-point command and the deferred save of names and limits.
class DetailEditing : public QObject {
    Q_OBJECT
public:
    DetailEditing(app::Shell &shell, DetailScreen &screen, DetailState &state,
                  ControllerCheck &check);

    // The look of read mode without committing anything: every load ends with it.
    void showReadMode();

    void TextDetailChangeClick();
    void TextDetailSetTempEditEnter(QLineEdit *editor);
    void TextDetailSetTempEditExit();
    void EditDetailHighExit(QLineEdit *editor);
    void EditDetailIn1Exit(QLineEdit *editor);
    void ImageDetailPlusClick();
    void ImageDetailMinusClick();
    void TextDetailSaveButtonClick();
    void DetailSave();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void enterEditMode();
    void leaveEditMode();
    void setCaptions();
    void takeFocusAway();
    void stepSetPoint(double step);
    bool namesRefused();
    void showField(DetailField &field, bool editing);

    app::Shell &m_shell;
    DetailScreen &m_screen;
    DetailState &m_state;
    ControllerCheck &m_check;
    data::Query m_setCheck;
    data::Query m_command;
    data::Query m_save;
};

} // namespace detail
