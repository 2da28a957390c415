#pragma once

#include "alarms/AckRules.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace alarms {

// The dialog "경보 확인": the heading (controller, alarm kind, start time), the action
// "조치 내용" picked from the presets, the text field "직접 입력" needs, and the buttons
// "확인 저장" and "취소". It only collects the choice; saving is its owner's. Shown with open(),
// so it never blocks an event loop of its own.
class AckDialog : public QDialog {
    Q_OBJECT
public:
    explicit AckDialog(QWidget *parent);

    // A fresh form for a new heading: nothing chosen, no text.
    void start(const QString &heading);

    AckChoice choice() const;
    QString heading() const;

    QComboBox *reasonBox() const { return m_reason; }
    QLineEdit *commentField() const { return m_comment; }
    QPushButton *saveButton() const { return m_save; }

signals:
    void saveRequested();

private:
    QLabel *m_heading;
    QComboBox *m_reason;
    QLineEdit *m_comment;
    QPushButton *m_save;
    QPushButton *m_cancel;
};

} // namespace alarms
