#pragma once

#include "history/RecordPeriods.h"

#include <QObject>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QListView;
class QPushButton;
class QStandardItemModel;
class QWidget;

namespace app {
class Shell;
}
namespace widgets {
class ClickableLabel;
}

namespace history {

class RecordRun;

// The page TabItemRecord, opened from the settings screen's "기 록 지 출 력": one temperature
// record PDF of several controllers of the owner for a day, a week (Monday to Sunday) or a month.
// Which controllers are chosen lives in the list's model (check states), never in the widgets.
class RecordScreen : public QObject {
    Q_OBJECT
public:
    RecordScreen(app::Shell &shell, QWidget *page);

    widgets::ClickableLabel *TextRecordBack() const { return m_back; }
    QStandardItemModel &controllers() const { return *m_controllers; }
    RecordRun &run() const { return *m_run; }

public slots:
    // Lists the signed-in owner's controllers by name, proposes 일간 and the last whole day, and
    // shows the page. A failing read shows its message and leaves the screen where it was.
    void open();
    void ButtonRecordMakeClick(); // "PDF 만들기"

private:
    RecordSpan span() const;
    void checkAll(bool checked);

    app::Shell &m_shell;
    widgets::ClickableLabel *m_back;
    QButtonGroup *m_spans;
    QDateEdit *m_date;
    QCheckBox *m_all;
    QListView *m_list;
    QStandardItemModel *m_controllers;
    QPushButton *m_make;
    RecordRun *m_run;
};

} // namespace history
