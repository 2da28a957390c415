#pragma once

#include "alarms/AlarmListRead.h"
#include "alarms/AlarmRows.h"
#include "alarms/AlarmStatements.h"
#include "data/AuditTrail.h"
#include "data/Query.h"

#include <QHash>
#include <QObject>
#include <exception>
#include <functional>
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
// joins to its controller. The list is read a page at a time: opening it reads the newest rows,
// and each further page is read when the list is scrolled near the end of the rows it has, so
// opening costs the same for a hundred alarms as for a hundred thousand.
class AlarmList : public QObject {
    Q_OBJECT
public:
    explicit AlarmList(app::Shell &shell);
    ~AlarmList() override;

    // Rows read at a time.
    static constexpr int PageRows = AlarmPageRows;

    // Loads the owner's newest alarms into the list, read on the worker's connection. A failing
    // load shows its message and keeps the rows read before the failure.
    void AlarmSearch();
    // Reads the next page of the owner's alarms below the rows listed (nothing once every alarm
    // is listed). A failing read shows its message, keeps the rows and reads no further.
    void readMoreRows();
    // Every alarm of the owner is listed.
    bool complete() const { return m_cursor.complete; }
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
    // A read of the list came back: shown, or dropped because it was no longer wanted.
    void readFinished();

private:
    enum class Scroll { ToTop, Kept };
    void load(Scroll scroll);
    void loadLanded(AlarmListRead read, Scroll scroll, quint64 generation);
    void moreLanded(AlarmListRead read, quint64 generation);
    // Posts `read` to the worker; `landed` gets its answer on this thread.
    template <class Landed>
    void post(std::function<AlarmListRead(data::Connection &)> read, Landed landed);
    void append(AlarmListRead &read);
    void hide(const QStringList &statement, Scroll scroll);
    // The usp_Audit call of a change made from the list, by the signed-in account.
    QStringList auditCall(const data::audit::Change &change) const;
    void showFailure(const std::exception_ptr &failure);

    app::Shell &m_shell;
    AlarmRows m_rows;
    AlarmListCursor m_cursor;
    bool m_reading = false;   // a further page is on its way
    int m_loading = 0;        // loads on their way
    quint64 m_generation = 0; // a read on its way counts only while this is its number
    std::unique_ptr<AlarmListScreen> m_screen;
    data::Query UniQueryDelete;
    int m_currentButton = -1;
    bool m_buttonShown = false;
};

} // namespace alarms
