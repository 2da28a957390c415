#include "dashboard/DashboardRefresh.h"

#include "app/Clock.h"
#include "app/ConsoleError.h"
#include "app/Shell.h"
#include "dashboard/AlarmSound.h"
#include "dashboard/DashboardScreen.h"
#include "dashboard/Statements.h"
#include "dashboard/TileParts.h"
#include "dashboard/TileView.h"
#include "data/Connection.h"

#include <QScopedValueRollback>
#include <QTimer>

namespace dashboard {

namespace {

constexpr app::Page MainPage = app::Page::Main;

} // namespace

DashboardRefresh::DashboardRefresh(app::Shell &shell, DashboardScreen &screen, AlarmSound &sound)
    : m_shell(shell), m_timerTempCheck(new QTimer(this)), m_screen(screen), m_sound(sound),
      UniQueryTempCheck2(shell.UniConnection1(), QStringLiteral("UniQueryTempCheck2")),
      UniQueryTempCheck(shell.UniConnection1(), QStringLiteral("UniQueryTempCheck")),
      UniQueryAlarmState(shell.UniConnection1(), QStringLiteral("UniQueryAlarmState"))
{
    m_timerTempCheck->setObjectName(QStringLiteral("TimerTempCheck"));
    m_timerTempCheck->setInterval(3000);
    connect(m_timerTempCheck, &QTimer::timeout, this, &DashboardRefresh::TimerTempCheckTimer);
    m_timerTempCheck->start();
    forgetStripCounts();
}

const std::optional<ControllerSummary> &DashboardRefresh::summary(int tile) const
{
    static const std::optional<ControllerSummary> None;
    if (tile < 1 || tile > PageSize)
        return None;
    return m_summaries[std::size_t(tile - 1)];
}

void DashboardRefresh::forgetStripCounts()
{
    m_inCounts.fill(-1);
    m_outCounts.fill(-1);
}

void DashboardRefresh::MainRefresh()
{
    if (!m_shell.isActive(MainPage))
        return;
    try {
        // The top bar is shown with the dashboard (navigation), before any refresh.
        m_pageAlarmRaised = false;
        // Closed first: a failure before the page is read must not be taken for one of its rows.
        UniQueryTempCheck.close();
        showAlarmCount();
        readAlarmState();

        data::Query &page = UniQueryTempCheck;
        data::load(page, statements::page(m_shell.signIn().LoginMasterID, m_shell.signIn().PageNo));
        page.open();
        m_pageRows.clear();

        for (int n = 1; n <= PageSize; ++n) {
            m_screen.tile(n)->setCaptions(texts::InputCaption, texts::OutputCaption);
        }

        if (page.eof()) {
            // An empty page keeps the sound of the page before.
            for (int n = 1; n <= PageSize; ++n)
                ClearTile(n);
            soundForUnacknowledged();
        } else {
            for (int n = 1; n <= PageSize; ++n) {
                if (page.eof()) {
                    ClearTile(n);
                } else {
                    fillTile(n);
                    page.next();
                }
            }
            soundForUnacknowledged();
            if (!m_pageAlarmRaised)
                m_sound.stop();
        }
        m_shell.Resize();
    } catch (const std::exception &error) {
        // The name of the row being filled. With the page query closed (it failed itself) the
        // refresh's own error leaves, not the "field not found" that reading the name would add.
        if (!UniQueryTempCheck.active())
            throw;
        const QString name = UniQueryTempCheck.asText(QStringLiteral("ControllerName"));
        m_shell.appendLog(name + QStringLiteral("= Refresh Error : ") + app::messageOf(error));
    }
}

void DashboardRefresh::showAlarmCount()
{
    data::Query &count = UniQueryTempCheck2;
    data::load(count, statements::alarmsExist(m_shell.signIn().LoginMasterID));
    count.open();
    emit alarmsExistShown(count.asInteger(QStringLiteral("C")) >= 1);
}

void DashboardRefresh::readAlarmState()
{
    data::load(UniQueryAlarmState,
               statements::fleetStatus(m_shell.signIn().LoginMasterID, m_shell.clock().now()));
    UniQueryAlarmState.open();
    m_alarmState = AlarmState::read(UniQueryAlarmState);
    UniQueryAlarmState.close();
    emit fleetStatusShown(m_alarmState.fleet);
}

void DashboardRefresh::soundForUnacknowledged()
{
    // An unacknowledged alarm sounds whichever page is shown, as long as the notification is on
    // and its controller's own alarm flag is set.
    if (m_shell.signIn().AlarmNotifyOn != 1 || m_alarmState.audibleUnacknowledged == 0)
        return;
    m_pageAlarmRaised = true;
    m_sound.request(SoundRequest::FullStart);
}

void DashboardRefresh::fillTile(int n)
{
    const TileRow row = TileRow::read(UniQueryTempCheck);
    if (m_fillHook)
        m_fillHook(n);
    m_pageRows.push_back({row.ControllerName, row.InCount, row.OutCount});

    TileView *tile = m_screen.tile(n);
    tile->showFilled();
    const TileLook look = tileLook(row, tile->texts(), m_shell.clock().now(),
                                   m_shell.signIn().PageNo, n, m_shell.signIn().AlarmNotifyOn);
    tile->apply(look, m_screen.wifiPicture(int(look.link)));
    layOutStrips(n, look.inCount, look.outCount);

    m_summaries[std::size_t(n - 1)] = summarize(row, look, n);
    const bool announce = m_shell.signIn().AlarmNotifyOn == 1 && row.Alarm;
    const Annunciation annunciation =
        annunciationOf(look.alarmOverlay, m_alarmState.of(row.ControllerID), announce);
    tile->showAlarm(annunciation);
    if (annunciation.sounds) {
        m_pageAlarmRaised = true;
        m_sound.request(look.sound);
    }
}

void DashboardRefresh::layOutStrips(int n, qint64 inCount, qint64 outCount)
{
    const std::size_t slot = std::size_t(n - 1);
    TileView *tile = m_screen.tile(n);
    // Strips are laid out again only when their count changes.
    if (inCount != m_inCounts[slot]) {
        m_inCounts[slot] = inCount;
        tile->inputs()->layOut(stripLayoutFor(inCount));
    }
    if (outCount != m_outCounts[slot]) {
        m_outCounts[slot] = outCount;
        tile->outputs()->layOut(stripLayoutFor(outCount));
    }
}

void DashboardRefresh::ClearTile(int n)
{
    m_summaries[std::size_t(n - 1)].reset();
    m_screen.tile(n)->clear();
}

void DashboardRefresh::TimerTempCheckTimer()
{
    if (!m_shell.isActive(MainPage))
        return;
    // A message box of an earlier tick is still open (its event loop keeps the timer running):
    // one box at a time.
    if (m_tickRunning)
        return;
    QScopedValueRollback running(m_tickRunning, true);
    try {
        // A connection whose reconnect failed is tried again at once, not only when the next
        // version check happens to reconnect it a minute later.
        m_shell.UniConnection1().open();
        MainRefresh();
        m_tickFailure.clear();
    } catch (const std::exception &error) {
        // The same failure tick after tick is shown once (a damaged file stays damaged); the log
        // memo still gets every tick's line.
        const QString shown = app::operatorMessageOf(error);
        if (shown == m_tickFailure) {
            m_shell.appendLog(QStringLiteral("= Refresh Error : ") + app::messageOf(error));
            return;
        }
        m_tickFailure = shown;
        m_shell.showError(error);
    }
}

void DashboardRefresh::TabControl1Change(app::Page page)
{
    if (page != MainPage)
        return;
    m_shell.maximize();
    MainRefreshHandled();
}

void DashboardRefresh::MainRefreshHandled()
{
    try {
        MainRefresh();
    } catch (const std::exception &error) {
        m_shell.HandleException(error);
        emit refreshFailed(std::current_exception());
    }
}

void DashboardRefresh::MainResize()
{
    for (std::size_t i = 0; i < m_pageRows.size() && i < std::size_t(PageSize); ++i) {
        const RowCounts &row = m_pageRows[i];
        try {
            const int n = int(i) + 1;
            m_inCounts[i] = row.inCount;
            m_outCounts[i] = row.outCount;
            m_screen.tile(n)->inputs()->layOut(stripLayoutFor(row.inCount));
            m_screen.tile(n)->outputs()->layOut(stripLayoutFor(row.outCount));
        } catch (const std::exception &error) {
            m_shell.appendLog(row.name + QStringLiteral("= Refresh Error : ") +
                              app::messageOf(error));
        }
    }
}

} // namespace dashboard
