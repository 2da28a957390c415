/*
 * Opens the detail screen for one dashboard controller and keeps its readings current while it
 * stays shown. A click passes through DetailRectangleClick to load, which reads the controller's
 * row on the shell's first connection, stores it in the shared DetailState, fills the panels,
 * reads the device facts and alarm grid, and hands the controller to the history link before
 * activating the page. followRefresh later reads the same row on the worker and shows only the
 * changing values. A load counter ties each answer to the load it was asked in, so answers that
 * arrive after another load are dropped.
 */
#include "detail/DetailLoad.h"

#include "app/Clock.h"
#include "app/ConsoleError.h"
#include "app/Shell.h"
#include "dashboard/ControllerSummary.h"
#include "data/Connection.h"
#include "data/Worker.h"
#include "detail/DetailCommands.h"
#include "detail/DetailEditing.h"
#include "detail/DetailParts.h"
#include "detail/DetailReading.h"
#include "detail/DetailRules.h"
#include "detail/DetailScreen.h"
#include "detail/DetailState.h"
#include "detail/DetailStatements.h"
#include "detail/HistoryLink.h"
#include "detail/StandbyRemoval.h"
#include "widgets/ClickableLabel.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace detail {

namespace {

// Used both to activate the page after a load and to check whether it is still the shown page
// before a refresh.
constexpr app::Page DetailPage = app::Page::DetailPC;

// The stored names and alarm limits as the database holds them; they become the committed baseline
// that editing compares against and falls back to.
statements::SavedNames storedNames(const dashboard::TileRow &row)
{
    statements::SavedNames names;
    names.controllerName = row.ControllerName;
    names.tempName = row.TempName;
    names.setTempName = row.SetTempName;
    names.inputs = row.In;
    names.outputs = row.Out;
    names.highTemp = row.HighTemp;
    names.lowTemp = row.LowTemp;
    return names;
}

} // namespace

// All three statement queries run on the shell's first connection and are kept as members, so each
// read reopens the same query. The refresh builds its own query on the connection the worker hands
// it instead.
DetailLoad::DetailLoad(app::Shell &shell, DetailScreen &screen, DetailState &state,
                       DetailEditing &editing, DetailCommands &commands, StandbyRemoval &standby)
    : m_shell(shell), m_screen(screen), m_state(state), m_editing(editing), m_commands(commands),
      m_standby(standby), m_row(shell.UniConnection1(), QStringLiteral("UniQueryDetailSearch")),
      m_info(shell.UniConnection1(), QStringLiteral("UniQuery_DetailInfo")),
      m_alarms(shell.UniConnection1(), QStringLiteral("UniQuery_DetailAlarm"))
{
}

void DetailLoad::DetailRectangleClick(const dashboard::ControllerSummary &controller)
{
    // A staff user opens nothing, without a word.
    if (controller.controllerId <= 0 || m_shell.signIn().IsStaffUser)
        return;
    // Page activation is the last step of load, so any throw before it leaves the previous page in
    // front.
    try {
        load(controller);
    } catch (const std::exception &error) {
        m_shell.showError(error);
    }
}

bool DetailLoad::readRow(qint32 controllerId, DetailRow &row)
{
    // Opening the statement with no first record means the row is not there for this login master,
    // so the caller shows a message instead of throwing.
    openLines(m_row, statements::controllerRow(controllerId, m_shell.signIn().LoginMasterID));
    if (m_row.eof())
        return false;
    row = DetailRow::read(m_row);
    return true;
}

void DetailLoad::load(const dashboard::ControllerSummary &controller)
{
    DetailRow row;
    if (!readRow(controller.controllerId, row)) {
        m_shell.ShowMessage(QStringLiteral("다른 곳에서 등록 삭제된 단말기입니다."));
        return;
    }
    // The state is filled before the widgets because showStandby, the history link and later
    // refreshes read the id, model and names from it.
    m_state.DetailControllerID = controller.controllerId;
    m_state.tile = controller.tile;
    m_state.model = row.row.ControllerModel;
    // The shown name is kept only for controllers without a name of their own, and stays empty
    // otherwise. The set point starts empty here and is filled from the reading in showReading.
    m_state.committed = {storedNames(row.row), controller.named ? QString() : controller.shownName,
                         std::nullopt};
    m_state.alarmOn = row.row.Alarm;
    // The Tag property carries the alarm flag as 1 or 0 next to the picture that shows it.
    m_screen.commands().ImageDetailAlarm()->setProperty("Tag", m_state.alarmOn ? 1 : 0);
    m_screen.commands().showNotification(m_state.alarmOn);
    m_screen.device().TextDetailModel()->setText(m_state.model);
    m_commands.showDefrostAtRest();
    // The five defrost models get the defrost button; the layout gives the buttons their share.
    m_screen.setPoint().defrost().rectangle->setVisible(isDefrostModel(m_state.model));
    m_standby.hidePanel();
    showStandby(row.standby);
    showReading(row);
    showCells(row.row.InCount, row.row.OutCount);
    m_editing.showCommitted();
    // The history period is prepared before the alarm list and graph searches that use it.
    m_history->preparePeriod();
    readDetailInfo();
    readAlarms();
    m_history->SearchAlarmList(m_state.DetailControllerID);
    m_editing.showReadMode();
    m_history->GraphSearch(m_state.DetailControllerID, m_state.model,
                           m_state.committed.shownName());
    // Clearing the memo lets the next refresh failure reach the operator again. Raising the
    // counter makes any follow still in flight from the previous load be dropped when it lands.
    m_followFailure.clear();
    ++m_opened;
    m_shell.activate(DetailPage);
    m_shell.Resize();
}

void DetailLoad::followRefresh()
{
    // Only one follow runs at a time. m_following stays set until the answer lands, even across a
    // new load, so a new read never overlaps an old one.
    if (m_state.DetailControllerID == 0 || !m_shell.isActive(DetailPage) || m_following ||
        m_state.saving)
        return;
    m_following = true;
    const quint64 opened = m_opened;
    m_shell.worker().post<std::optional<DetailRow>>(
        this,
        [lines =
             statements::controllerRow(m_state.DetailControllerID, m_shell.signIn().LoginMasterID)](
            data::Connection &connection) -> std::optional<DetailRow> {
            data::Query query(connection, QStringLiteral("UniQueryDetailSearch"));
            openLines(query, lines);
            if (query.eof())
                return std::nullopt;
            return DetailRow::read(query);
        },
        [this, opened](std::optional<DetailRow> row) { followLanded(row, opened); },
        [this, opened](const std::exception &error) { followFailed(error, opened); });
}

// The answer counts only for the load it was asked in, on the shown screen, with no save
// waiting for the database (the save decides what the screen shows next).
bool DetailLoad::stillFollowing(quint64 opened) const
{
    return opened == m_opened && m_shell.isActive(DetailPage) && !m_state.saving;
}

void DetailLoad::followLanded(const std::optional<DetailRow> &row, quint64 opened)
{
    // Cleared whether or not the answer is used, so the next refresh can start.
    m_following = false;
    if (stillFollowing(opened)) {
        // A missing row leaves the screen as it was, but it still counts as a good answer and
        // clears the failure memo.
        if (row)
            showReading(*row);
        m_followFailure.clear();
    }
    emit followed();
}

void DetailLoad::followFailed(const std::exception &error, quint64 opened)
{
    m_following = false;
    // Every refresh may fail the same way: the operator hears of it once, the log memo each
    // time. A failure of a follow no longer wanted is only logged.
    const QString shown = app::operatorMessageOf(error);
    // Example: two refreshes failing with the same operator message give one dialog and two log
    // lines. A different message later is shown again.
    if (!stillFollowing(opened) || shown == m_followFailure) {
        m_shell.appendLog(QStringLiteral("= Detail Refresh Error : ") + app::messageOf(error));
    } else {
        m_followFailure = shown;
        m_shell.showError(error);
    }
    emit followed();
}

void DetailLoad::showReading(const DetailRow &row)
{
    // The reading is derived from the row and the shell clock's current time, then kept in the
    // state for the editing side.
    const DetailReading reading = readingOf(row, m_shell.clock().now());
    m_state.reading = reading;
    m_state.committed.setPoint = reading.storedSetPoint;
    m_screen.setPoint().TextDetailTemp()->setText(reading.temperature);
    // With no stored set point the value label shows nothing.
    m_screen.setPoint().setTemp().label->setText(
        reading.storedSetPoint ? shownNumber(*reading.storedSetPoint) : QString());
    m_screen.setPoint().TextDetailReportTime()->setText(reading.reportTime);
    for (std::size_t k = 0; k < 5; ++k) {
        m_screen.inOut().inputs()[k].lamp->setFill(QColor::fromRgba(reading.inLamps[k]));
        m_screen.inOut().outputs()[k].lamp->setFill(QColor::fromRgba(reading.outLamps[k]));
        // Each of the five output cells gets the place the reading gives it, or 2 when the reading
        // has none.
        m_screen.inOut().setOutputPlace(k, reading.outAlign[k] ? int(*reading.outAlign[k]) : 2);
    }
    m_screen.inOut().TextModelDetail()->setText(reading.operatingState);
    // The operating-state badge appears only while there is text to show.
    m_screen.inOut().RectangleModelDetail()->setVisible(!reading.operatingState.isEmpty());
}

void DetailLoad::showStandby(bool standby)
{
    m_state.standby = standby;
    m_screen.commands().ImageX()->setProperty("Tag", standby ? 1 : 0);
    m_screen.commands().showStandby(standby);
    // While in standby the removal button, the alarm picture and the graph entry are disabled, and
    // so is the history graph.
    for (QWidget *control : {static_cast<QWidget *>(m_screen.commands().ButtonDeviceDelete()),
                             static_cast<QWidget *>(m_screen.commands().ImageDetailAlarm()),
                             static_cast<QWidget *>(m_screen.device().ImageGraph())})
        control->setEnabled(!standby);
    m_history->setGraphEnabled(!standby);
}

void DetailLoad::showCells(qint64 inCount, qint64 outCount)
{
    // Counts outside 1 to 5 hide every cell. For example, an inCount of 3 shows input cells 1 to
    // 3, while 0 or 7 shows none and hides the whole input box. Outputs hide their cells the same
    // way, but their box stays.
    const bool inputsShown = inCount >= 1 && inCount <= 5;
    for (int k = 1; k <= 5; ++k) {
        m_screen.inOut().inputs()[std::size_t(k - 1)].layout->setVisible(inputsShown &&
                                                                         k <= inCount);
        m_screen.inOut().outputs()[std::size_t(k - 1)].layout->setVisible(
            outCount >= 1 && outCount <= 5 && k <= outCount);
    }
    m_screen.setInputBoxShown(inputsShown);
}

void DetailLoad::readDetailInfo()
{
    // The serial number and registration date come from the first record of the info statement.
    openLines(m_info, statements::detailInfo(m_state.DetailControllerID));
    m_screen.device().Text_Title1()->setText(QStringLiteral("시리얼번호 : ") +
                                             m_info.asText(QStringLiteral("Serial")));
    m_screen.device().Text_Title2()->setText(QStringLiteral("등록일 : ") +
                                             m_info.asText(QStringLiteral("WritingDateTime")));
}

void DetailLoad::readAlarms()
{
    openLines(m_alarms, statements::detailAlarms(m_state.DetailControllerID));
    QTableWidget *grid = m_screen.StringGrid1();
    // Repaints are held off during the fill. Setting the count to 0 first drops every old item
    // before the new count is sized from the record count.
    grid->setUpdatesEnabled(false);
    grid->setRowCount(0);
    grid->setRowCount(m_alarms.recordCount());
    // The row index and the query cursor advance together, one grid row per alarm record.
    for (int row = 0; !m_alarms.eof(); ++row, m_alarms.next()) {
        int column = 0;
        for (const char *field :
             {"ErrCode", "StartTime", "EndTime", "AckName", "AckTime", "AckComment"})
            grid->setItem(row, column++,
                          new QTableWidgetItem(m_alarms.asText(QString::fromLatin1(field))));
        // The alarm record behind the row, and whether it still waits for an acknowledgement.
        QTableWidgetItem *first = grid->item(row, 0);
        // The record number lets a later action on this row find its alarm.
        first->setData(AlarmNoRole, m_alarms.asInteger(QStringLiteral("No")));
        // An alarm with no acknowledgement time counts as unacknowledged.
        first->setData(UnacknowledgedRole, m_alarms.isNull(QStringLiteral("AckTime")));
    }
    grid->setUpdatesEnabled(true);
}

} // namespace detail
