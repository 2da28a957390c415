#pragma once

#include "alarms/AlarmRows.h"
#include "data/Query.h"

#include <QHash>
#include <QObject>
#include <memory>

namespace app {
class Shell;
struct LayoutUnits;
} // namespace app

namespace widgets {
class ClickableLabel;
}

namespace alarms {

class AlarmListBox;
class AlarmListScreen;

// The alarm list TabItemAlarm: every alarm of the signed-in owner's controllers, newest first,
// from which ended alarms are hidden one by one (the row's delete button) or all at once
// ("일괄삭제"). Hiding never deletes a row of Alarm: its ControllerID is negated, so it no longer
// joins to its controller.
class AlarmList : public QObject {
    Q_OBJECT
public:
    explicit AlarmList(app::Shell &shell);
    ~AlarmList() override;

    // Loads the owner's alarms into the list. A failing load shows its message and keeps the rows
    // read before the failure.
    void AlarmSearch();
    // A click on item `item` of the list (the filler included).
    void ListBox1ItemClick(int item);
    // The delete button of row `row`: asks, hides that alarm and loads the list again.
    void DButtonALClick(int row);
    // "일괄삭제": asks, hides every ended alarm of the owner and loads the list again.
    void TextAlarmDeleteClick();
    // The "확인" button of row `row` (an unacknowledged alarm): asks for its acknowledgement.
    void ackButtonClick(int row);
    // Loads the rows again where the operator is (an acknowledgement was written).
    void reloadInPlace();

    // The back arrow ImageAlarmDetail and the settings picture Image6 of the title line; the
    // composition root connects them to the moves between screens.
    widgets::ClickableLabel *backControl() const;
    widgets::ClickableLabel *settingsControl() const;

    const AlarmRows &rows() const { return m_rows; }
    AlarmListBox &listBox() const;
    // The row whose delete button the last selection made current (-1: none), and whether it
    // is shown.
    int currentButton() const { return m_currentButton; }
    bool currentButtonShown() const { return m_buttonShown; }

signals:
    // Alarms were hidden: other views of the alarms (the detail screen's grid) should reload.
    void alarmsHidden();
    // The operator wants to acknowledge this alarm record.
    void acknowledgementRequested(qint64 alarmNo);

private:
    enum class Scroll { ToTop, Kept };
    void load(Scroll scroll);
    // The dashboard's names of the owner's unnamed controllers, by ControllerID.
    QHash<qint64, QString> defaultNames();
    void hide(const QStringList &statement, Scroll scroll);

    app::Shell &m_shell;
    AlarmRows m_rows;
    std::unique_ptr<AlarmListScreen> m_screen;
    data::Query UniQueryAlarm;
    data::Query UniQueryDelete;
    int m_currentButton = -1;
    bool m_buttonShown = false;
};

} // namespace alarms
