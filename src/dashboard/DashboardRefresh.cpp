#include "dashboard/DashboardRefresh.h"

#include "app/ConsoleError.h"
#include "app/TfTarvine.h"
#include "dashboard/AlarmSound.h"
#include "dashboard/DashboardScreen.h"
#include "dashboard/TileParts.h"
#include "dashboard/TileView.h"

#include <QScopedValueRollback>

namespace dashboard {

namespace {

const QString MainPage = QStringLiteral("TabItemMain");
constexpr int PageSize = 12;

} // namespace

DashboardRefresh::DashboardRefresh(app::TfTarvine &window, DashboardScreen &screen,
                                   app::TileMemory &memory, AlarmSound &sound)
    : QObject(&window), m_window(window), m_screen(screen), m_memory(memory), m_sound(sound),
      UniQueryTempCheck2(window.UniConnection1(), QStringLiteral("UniQueryTempCheck2")),
      UniQueryTempCheck(window.UniConnection1(), QStringLiteral("UniQueryTempCheck"))
{
}

void DashboardRefresh::MainRefresh()
{
    if (!m_window.isActive(MainPage))
        return;
    try {
        m_window.setControlVisible(QStringLiteral("Rectangletop"), true);
        m_pageAlarmRaised = false;
        showAlarmCount();

        data::Query &page = UniQueryTempCheck;
        page.close();
        page.clear();
        page.add(
            QStringLiteral("Exec usp_Temp @Option = 'A', @MasterID = :MasterID, @Page = :Page, "
                           "@PAGE_SIZE = :PAGE_SIZE "));
        page.setInteger(QStringLiteral("MasterID"), m_window.signIn().LoginMasterID);
        page.setInteger(QStringLiteral("Page"), m_window.signIn().PageNo);
        page.setInteger(QStringLiteral("PAGE_SIZE"), PageSize);
        page.open();
        m_pageRows.clear();

        for (int n = 1; n <= 12; ++n) {
            m_screen.tile(n)->setHint(QString());
            m_screen.tile(n)->setCaptions(texts::InputCaption, texts::OutputCaption);
        }

        if (page.eof()) {
            // An empty page keeps the memory and the sound of the page before.
            for (int n = 1; n <= 12; ++n)
                ClearTile(n);
        } else {
            for (int n = 1; n <= 12; ++n) {
                m_memory.SlotControllerID[std::size_t(n)] = 0;
                m_memory.SlotHighTemp[std::size_t(n)] = 50.0;
                m_memory.SlotLowTemp[std::size_t(n)] = -10.0;
            }
            for (int n = 1; n <= 12; ++n) {
                if (page.eof()) {
                    ClearTile(n);
                } else {
                    fillTile(n);
                    page.next();
                }
            }
            if (!m_pageAlarmRaised)
                m_sound.stop();
        }
        m_window.Resize();
    } catch (const std::exception &error) {
        // The name of the row being filled. With the page query closed (it failed itself) the
        // refresh's own error leaves, not the "field not found" that reading the name would add.
        if (!UniQueryTempCheck.active())
            throw;
        const QString name = UniQueryTempCheck.asText(QStringLiteral("ControllerName"));
        m_window.appendLog(name + QStringLiteral("= Refresh Error : ") + app::messageOf(error));
    }
}

void DashboardRefresh::showAlarmCount()
{
    data::Query &count = UniQueryTempCheck2;
    count.close();
    count.clear();
    count.add(QStringLiteral("Select Count(C.ControllerID) as C from Alarm as A"));
    count.add(QStringLiteral("Inner Join ControllerInfo as C"));
    count.add(QStringLiteral("On A.ControllerID = C.ControllerID"));
    count.add(QStringLiteral("Where C.MasterID = ") +
              QString::number(m_window.signIn().LoginMasterID));
    count.open();
    const bool alarmsExist = count.asInteger(QStringLiteral("C")) >= 1;
    copyPicture(m_window.findChild<QWidget *>(alarmsExist ? QStringLiteral("ImageAlarmO")
                                                          : QStringLiteral("ImageAlarmX")),
                m_window.findChild<QWidget *>(QStringLiteral("ImageAlarm")));
}

void DashboardRefresh::fillTile(int n)
{
    const std::size_t slot = std::size_t(n);
    const TileRow row = TileRow::read(UniQueryTempCheck);
    if (m_fillHook)
        m_fillHook(n);
    m_pageRows.push_back({row.ControllerName, row.InCount, row.OutCount});

    TileView *tile = m_screen.tile(n);
    tile->showFilled();
    const TileLook look = tileLook(row, tile->texts(), m_window.clock().now(),
                                   m_window.signIn().PageNo, n, m_window.signIn().AlarmNotifyOn);
    tile->apply(look, m_screen.wifiPicture(int(look.link)));
    layOutStrips(n, look.inCount, look.outCount);

    m_memory.SlotControllerID[slot] = row.ControllerID;
    m_memory.SlotHighTemp[slot] = row.HighTemp;
    m_memory.SlotLowTemp[slot] = row.LowTemp;
    m_memory.SlotDefrostMode[slot] = row.DefrostMode;
    m_memory.SlotDefrostState[slot] = row.DefrostState;
    if (look.slotSetTemp)
        m_memory.SlotSetTemp[slot] = *look.slotSetTemp;

    m_memory.SlotAlarm[slot] = row.Alarm;
    tile->showAlarm(look.alarmOverlay, look.showAlarmIcon);
    if (look.raisesPageAlarm) {
        m_pageAlarmRaised = true;
        m_sound.request(look.sound);
    }
}

void DashboardRefresh::layOutStrips(int n, qint64 inCount, qint64 outCount)
{
    const std::size_t slot = std::size_t(n);
    TileView *tile = m_screen.tile(n);
    // Strips are laid out again only when their count changes.
    if (inCount != m_memory.SlotInCount[slot]) {
        m_memory.SlotInCount[slot] = qint32(inCount);
        tile->inputs()->layOut(stripLayoutFor(inCount));
    }
    if (outCount != m_memory.SlotOutCount[slot]) {
        m_memory.SlotOutCount[slot] = qint32(outCount);
        tile->outputs()->layOut(stripLayoutFor(outCount));
    }
}

void DashboardRefresh::ClearTile(int n)
{
    m_screen.tile(n)->clear();
}

void DashboardRefresh::TimerTempCheckTimer()
{
    if (!m_window.isActive(MainPage))
        return;
    // A message box of an earlier tick is still open (its event loop keeps the timer running):
    // one box at a time.
    if (m_tickRunning)
        return;
    if (!m_window.UniConnection1().connected())
        return;
    QScopedValueRollback running(m_tickRunning, true);
    try {
        MainRefresh();
        m_tickFailure.clear();
    } catch (const std::exception &error) {
        // The same failure tick after tick is shown once (a damaged file stays damaged); the log
        // memo still gets every tick's line.
        const QString shown = app::operatorMessageOf(error);
        if (shown == m_tickFailure) {
            m_window.appendLog(QStringLiteral("= Refresh Error : ") + app::messageOf(error));
            return;
        }
        m_tickFailure = shown;
        m_window.showError(error);
    }
}

void DashboardRefresh::TabControl1Change(QWidget *page)
{
    if (page != m_window.page(MainPage))
        return;
    m_window.setWindowState(m_window.windowState() | Qt::WindowMaximized);
    MainRefreshHandled();
}

void DashboardRefresh::MainRefreshHandled()
{
    try {
        MainRefresh();
    } catch (const std::exception &error) {
        m_window.HandleException(error);
        emit refreshFailed(std::current_exception());
    }
}

void DashboardRefresh::MainResize()
{
    for (std::size_t i = 0; i < m_pageRows.size() && i < 12; ++i) {
        const RowCounts &row = m_pageRows[i];
        try {
            const int n = int(i) + 1;
            m_memory.SlotInCount[std::size_t(n)] = qint32(row.inCount);
            m_memory.SlotOutCount[std::size_t(n)] = qint32(row.outCount);
            m_screen.tile(n)->inputs()->layOut(stripLayoutFor(row.inCount));
            m_screen.tile(n)->outputs()->layOut(stripLayoutFor(row.outCount));
        } catch (const std::exception &error) {
            m_window.appendLog(row.name + QStringLiteral("= Refresh Error : ") +
                               app::messageOf(error));
        }
    }
}

} // namespace dashboard
