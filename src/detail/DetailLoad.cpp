#include "detail/DetailLoad.h"

#include "app/ConsoleError.h"
#include "app/Shell.h"
#include "app/TileMemory.h"
#include "detail/DetailCommands.h"
#include "detail/DetailEditing.h"
#include "detail/DetailParts.h"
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

void setBoth(QLineEdit *editor, const QString &value)
{
    editor->setText(value);
    editor->setPlaceholderText(value);
}

} // namespace

DetailLoad::DetailLoad(app::Shell &shell, DetailScreen &screen, DetailState &state,
                       DetailEditing &editing, DetailCommands &commands, StandbyRemoval &standby)
    : m_shell(shell), m_screen(screen), m_state(state), m_editing(editing), m_commands(commands),
      m_standby(standby),
      m_modelFacts(shell.UniConnection1(), QStringLiteral("UniQueryDetailSearch")),
      m_operatingState(shell.UniConnection1(), QStringLiteral("UniQueryDetailSearch2")),
      m_info(shell.UniConnection1(), QStringLiteral("UniQuery_DetailInfo")),
      m_alarms(shell.UniConnection1(), QStringLiteral("UniQuery_DetailAlarm"))
{
}

void DetailLoad::DetailRectangleClick(int tile, const app::TileFace &face)
{
    // An empty tile and a staff user open nothing, without a word.
    if (tile < 1 || tile > 12 || face.name.isEmpty() || m_shell.signIn().IsStaffUser ||
        m_shell.tileMemory().SlotControllerID[std::size_t(tile)] <= 0)
        return;
    try {
        load(tile, face);
    } catch (const std::exception &error) {
        m_shell.ShowMessage(app::messageOf(error));
    }
}

void DetailLoad::load(int tile, const app::TileFace &face)
{
    const app::TileMemory &memory = m_shell.tileMemory();
    const auto n = std::size_t(tile);
    m_screen.RectangleModelDetail->hide();
    m_state.tile = tile;
    m_state.alarmOn = memory.SlotAlarm[n];
    m_screen.ImageDetailAlarm->setProperty("Tag", m_state.alarmOn ? 1 : 0);
    m_screen.ImageDetailAlarm->copyPicture(m_state.alarmOn ? m_screen.ImageAlarmOn
                                                           : m_screen.ImageAlarmOff);
    copyFromTile(tile, face);
    m_commands.showDefrostAtRest();

    // The five defrost models get the defrost button; the layout gives the buttons their share.
    m_screen.defrost.rectangle->setVisible(isDefrostModel(m_state.model));

    qint64 outCount = 0, detailCount = 0;
    QString modelId;
    readModelFacts(outCount, detailCount, modelId);
    m_standby.hidePanel();
    m_screen.RectangleModelDetail->hide();
    if (detailCount > 0)
        readOperatingState(tile, detailCount, modelId, outCount);
    showCells(memory.SlotInCount[n], memory.SlotOutCount[n]);
    m_history->preparePeriod();
    readDetailInfo();
    readAlarms();
    m_history->SearchAlarmList(m_state.DetailControllerID);
    m_editing.showReadMode();
    m_history->GraphSearch(m_state.DetailControllerID, m_state.model, m_screen.name.editor->text());
    m_shell.activate(QStringLiteral("TabItemDetailPC"));
    m_shell.Resize();
}

void DetailLoad::copyFromTile(int tile, const app::TileFace &face)
{
    const app::TileMemory &memory = m_shell.tileMemory();
    const auto n = std::size_t(tile);
    m_screen.TextDetailTitle->setText(face.name);
    m_screen.name.label->setText(face.name);
    setBoth(m_screen.name.editor, face.name);
    m_screen.tempCaption.label->setText(face.temperatureLabel);
    setBoth(m_screen.tempCaption.editor, face.temperatureLabel);
    m_screen.setTempCaption.label->setText(face.setPointLabel);
    setBoth(m_screen.setTempCaption.editor, face.setPointLabel);
    const QString high = shownNumber(memory.SlotHighTemp[n]);
    const QString low = shownNumber(memory.SlotLowTemp[n]);
    m_screen.high.label->setText(limitLabel(high));
    setBoth(m_screen.high.editor, high);
    m_screen.low.label->setText(limitLabel(low));
    setBoth(m_screen.low.editor, low);
    for (std::size_t k = 0; k < 5; ++k) {
        DetailCell &input = m_screen.inputs[k];
        input.name.label->setText(face.inputNames[k]);
        setBoth(input.name.editor, face.inputNames[k]);
        input.lamp->setFill(face.inputLamps[k]);
        DetailCell &output = m_screen.outputs[k];
        output.name.label->setText(face.outputNames[k]);
        setBoth(output.name.editor, face.outputNames[k]);
        output.lamp->setFill(face.outputLamps[k]);
        output.alignment = face.outputAlignment[k];
    }
    m_state.model = face.model;
    m_screen.TextDetailModel->setText(face.model);
    m_screen.TextDetailTemp->setText(face.temperature);
    // The tile may read "OFF" or an error now; the detail shows the last set point it showed
    // as a number.
    m_screen.setTemp.label->setText(face.lastSetPointText);
    m_state.DetailSetTempText = face.lastSetPointText;
    m_state.DetailSetTemp = memory.SlotSetTemp[n];
    setBoth(m_screen.setTemp.editor, shownNumber(m_state.DetailSetTemp));
    m_state.DetailControllerID = memory.SlotControllerID[n];
    m_state.DetailHighTemp = memory.SlotHighTemp[n];
    m_state.DetailLowTemp = memory.SlotLowTemp[n];
}

void DetailLoad::readModelFacts(qint64 &outCount, qint64 &detailCount, QString &modelId)
{
    openLines(m_modelFacts, statements::modelFacts(m_state.DetailControllerID));
    // Without a row: not on standby and no operating-state rows to consult.
    modelId = m_modelFacts.asText(QStringLiteral("ModelID"));
    outCount = m_modelFacts.asInteger(QStringLiteral("OutCount"));
    detailCount = m_modelFacts.asInteger(QStringLiteral("DetailCount"));
    showStandby(m_modelFacts.asBoolean(QStringLiteral("AlarmX")));
}

void DetailLoad::showStandby(bool standby)
{
    m_state.standby = standby;
    m_screen.ImageX->setProperty("Tag", standby ? 1 : 0);
    m_screen.ImageX->copyPicture(standby ? m_screen.ImageX1 : m_screen.ImageX0);
    for (QWidget *control : {static_cast<QWidget *>(m_screen.ButtonDeviceDelete),
                             static_cast<QWidget *>(m_screen.ImageDetailAlarm),
                             static_cast<QWidget *>(m_screen.ImageGraph)})
        control->setEnabled(!standby);
    m_history->setGraphEnabled(!standby);
}

void DetailLoad::readOperatingState(int tile, qint64 detailCount, const QString &modelId,
                                    qint64 outCount)
{
    std::array<quint32, 5> lamps{};
    for (std::size_t k = 0; k < 5; ++k)
        lamps[k] = m_screen.outputs[k].lamp->fill().rgba();
    openLines(m_operatingState, statements::operatingState(detailCount, modelId, outCount, lamps));
    const QString rowName =
        m_operatingState.eof() ? QString() : m_operatingState.asText(QStringLiteral("Name"));
    const app::TileMemory &memory = m_shell.tileMemory();
    const auto n = std::size_t(tile);
    const QString badge = operatingStateText(rowName, m_state.model, memory.SlotDefrostState[n],
                                             memory.SlotDefrostMode[n]);
    m_screen.TextModelDetail->setText(badge);
    m_screen.RectangleModelDetail->setVisible(!badge.isEmpty());
}

void DetailLoad::showCells(int inCount, int outCount)
{
    const bool inputsShown = inCount >= 1 && inCount <= 5;
    for (int k = 1; k <= 5; ++k) {
        m_screen.inputs[std::size_t(k - 1)].layout->setVisible(inputsShown && k <= inCount);
        m_screen.outputs[std::size_t(k - 1)].layout->setVisible(outCount >= 1 && outCount <= 5 &&
                                                                k <= outCount);
    }
    m_screen.setInputBoxShown(inputsShown);
}

void DetailLoad::readDetailInfo()
{
    openLines(m_info, statements::detailInfo(m_state.DetailControllerID));
    m_screen.Text_Title1->setText(QStringLiteral("시리얼번호 : ") +
                                  m_info.asText(QStringLiteral("Serial")));
    m_screen.Text_Title2->setText(QStringLiteral("등록일 : ") +
                                  m_info.asText(QStringLiteral("WritingDateTime")));
}

void DetailLoad::readAlarms()
{
    openLines(m_alarms, statements::detailAlarms(m_state.DetailControllerID));
    QTableWidget *grid = m_screen.StringGrid1;
    grid->setUpdatesEnabled(false);
    grid->setRowCount(0);
    grid->setRowCount(m_alarms.recordCount());
    for (int row = 0; !m_alarms.eof(); ++row, m_alarms.next()) {
        int column = 0;
        for (const char *field :
             {"ErrCode", "StartTime", "EndTime", "AckName", "AckTime", "AckComment"})
            grid->setItem(row, column++,
                          new QTableWidgetItem(m_alarms.asText(QString::fromLatin1(field))));
        // The alarm record behind the row, and whether it still waits for an acknowledgement.
        QTableWidgetItem *first = grid->item(row, 0);
        first->setData(AlarmNoRole, m_alarms.asInteger(QStringLiteral("No")));
        first->setData(UnacknowledgedRole, m_alarms.isNull(QStringLiteral("AckTime")));
    }
    grid->setUpdatesEnabled(true);
}

} // namespace detail
