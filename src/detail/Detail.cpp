/*
 * Builds the detail screen's parts around one DetailState and one ControllerCheck, then wires each
 * clickable label of the screen to the part that handles it. The parts keep references to the
 * state, the screen and the check, so the check is built first and the load last, after the
 * editing, command and standby parts it is given. Most public methods forward to a single part;
 * the back, home and alarm-grid calls first look at the shared state.
 */
#include "detail/Detail.h"

#include "app/Shell.h"
#include "detail/ControllerCheck.h"
#include "detail/DetailCommands.h"
#include "detail/DetailEditing.h"
#include "detail/DetailKeyboard.h"
#include "detail/DetailLoad.h"
#include "detail/DetailParts.h"
#include "detail/DetailScreen.h"
#include "detail/DetailState.h"
#include "widgets/ClickableLabel.h"

#include <QTableWidget>

namespace detail {

Detail::Detail(app::Shell &shell)
    : m_shell(shell), m_state(std::make_unique<DetailState>()),
      m_screen(new DetailScreen(shell.page(app::Page::DetailPC)))
{
    // The removal callback emits controllersChanged and shows the dashboard, so a controller found
    // removed by another console is counted again.
    m_check = std::make_unique<ControllerCheck>(shell, *m_state, [this] { backToDashboard(); });
    m_editing = std::make_unique<DetailEditing>(shell, *m_screen, *m_state, *m_check);
    m_commands = std::make_unique<DetailCommands>(shell, *m_screen, *m_state, *m_check);
    m_standby = std::make_unique<StandbyRemoval>(shell, *m_screen, *m_state, *m_check);
    m_load = std::make_unique<DetailLoad>(shell, *m_screen, *m_state, *m_editing, *m_commands,
                                          *m_standby);
    m_keyboard = new DetailKeyboard(shell, *m_screen);
    connect(m_standby.get(), &StandbyRemoval::controllersChanged, this,
            &Detail::controllersChanged);
    shell.onLayout(this, [this](const app::LayoutUnits &units) { m_screen->applyUnits(units); });
    // Each new screen starts in read mode, before any controller is loaded.
    m_editing->showReadMode();
    connectControls();
    // A command that hands over to the dashboard leaves the screen in edit mode; the next load
    // starts in read mode anyway. Dropping the mode as the screen is left keeps back on the
    // dashboard from saving an edit nobody sees (the graph page opened from here comes back).
    shell.onPageChanged(this, [this](app::Page page) {
        // The graph page keeps edit mode because it returns here; any other page drops it without
        // saving.
        if (m_state->editing && page != app::Page::DetailPC && page != app::Page::Graph)
            m_editing->showReadMode();
    });
}

Detail::~Detail() = default;

void Detail::connectControls()
{
    using widgets::ClickableLabel;
    DetailScreen &s = *m_screen;
    DetailEditing *editing = m_editing.get();
    DetailCommands *commands = m_commands.get();
    StandbyRemoval *standby = m_standby.get();
    connect(s.titleBar().change().text, &ClickableLabel::clicked, editing,
            &DetailEditing::TextDetailChangeClick);
    connect(s.titleBar().save().text, &ClickableLabel::clicked, editing,
            &DetailEditing::TextDetailSaveButtonClick);
    connect(s.setPoint().ImageDetailPlus(), &ClickableLabel::clicked, editing,
            &DetailEditing::ImageDetailPlusClick);
    connect(s.setPoint().ImageDetailMinus(), &ClickableLabel::clicked, editing,
            &DetailEditing::ImageDetailMinusClick);
    connect(s.setPoint().ImageDetailPower(), &ClickableLabel::clicked, commands,
            &DetailCommands::ImageDetailPowerClick);
    connect(s.setPoint().defrost().text, &ClickableLabel::clicked, commands,
            &DetailCommands::TextDefrostClick);
    connect(s.commands().ImageDetailAlarm(), &ClickableLabel::clicked, commands,
            &DetailCommands::ImageDetailAlarmClick);
    const auto sources = s.commands().standbySources();
    // The X image and both standby sources all go to the same standby handler.
    for (ClickableLabel *standbyButton : {s.commands().ImageX(), sources[0], sources[1]})
        connect(standbyButton, &ClickableLabel::clicked, standby, &StandbyRemoval::ImageXClick);
    connect(s.commands().ButtonDeviceDelete(), &ClickableLabel::clicked, standby,
            &StandbyRemoval::ButtonDeviceDeleteClick);
    connect(s.password().pwButton().text, &ClickableLabel::clicked, standby,
            &StandbyRemoval::ButtonPWClick);
    connect(s.StringGrid1(), &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        const QTableWidgetItem *first = m_screen->StringGrid1()->item(row, 0);
        // Only rows the load marked as unacknowledged ask for an acknowledgement; a missing first
        // item or any other row does nothing. The alarm number is read from that same first item.
        if (first && first->data(DetailLoad::UnacknowledgedRole).toBool())
            emit acknowledgementRequested(first->data(DetailLoad::AlarmNoRole).toLongLong());
    });
}

// Emitted before the page switch, so the recount is asked for as the dashboard is shown.
void Detail::backToDashboard()
{
    emit controllersChanged();
    m_shell.activate(app::Page::Main);
}

void Detail::DetailRectangleClick(const dashboard::ControllerSummary &controller)
{
    m_load->DetailRectangleClick(controller);
}

void Detail::followRefresh()
{
    m_load->followRefresh();
}

void Detail::setHistory(HistoryLink *history)
{
    m_load->setHistory(history);
}

QWidget *Detail::historyArea() const
{
    return m_screen->historyArea();
}

void Detail::setCredentials(std::function<SignInCredentials()> credentials)
{
    m_standby->setCredentials(std::move(credentials));
}

bool Detail::isEditing() const
{
    return m_state->editing;
}

void Detail::saveFromBack()
{
    // In read mode there is nothing to save; in edit mode back goes through the save button's
    // handler.
    if (m_state->editing)
        m_editing->TextDetailSaveButtonClick();
}

void Detail::leaveEditMode()
{
    // Goes through the change button's handler, as a click on that button would.
    if (m_state->editing)
        m_editing->TextDetailChangeClick();
}

void Detail::refreshAlarmGrid()
{
    // A controller ID of zero means nothing is loaded yet, so there are no alarms to read.
    if (m_state->DetailControllerID == 0)
        return;
    // The same statement as the load; a failure is logged, the grid keeps its rows.
    try {
        m_load->readAlarms();
    } catch (const std::exception &error) {
        m_shell.HandleException(error);
    }
}

QWidget *Detail::graphControl() const
{
    return m_screen->device().ImageGraph();
}

} // namespace detail
