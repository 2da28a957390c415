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
#include "data/Worker.h"

#include <QTimer>

namespace dashboard {

namespace {

constexpr app::Page MainPage = app::Page::Main;

} // namespace

DashboardRefresh::DashboardRefresh(app::Shell &shell, DashboardScreen &screen, AlarmSound &sound)
    : m_shell(shell), m_timerTempCheck(new QTimer(this)), m_screen(screen), m_sound(sound)
{
    m_timerTempCheck->setObjectName(QStringLiteral("TimerTempCheck"));
    m_timerTempCheck->setInterval(3000);
    connect(m_timerTempCheck, &QTimer::timeout, this, &DashboardRefresh::TimerTempCheckTimer);
    m_timerTempCheck->start();
    forgetStripCounts();
    // Leaving the dashboard (the sign-out included) drops the page on its way.
    m_shell.onPageChanged(this, [this](app::Page page) {
        if (page != MainPage)
            ++m_generation;
    });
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

PageRequest DashboardRefresh::request() const
{
    return {m_shell.signIn().LoginMasterID, m_shell.signIn().PageNo, m_shell.clock().now()};
}

void DashboardRefresh::MainRefresh()
{
    if (!m_shell.isActive(MainPage))
        return;
    const PageRead read = readPage(m_shell.UniConnection1(), request());
    ++m_generation; // a tick's page still on its way is older than this one
    show(read);
    landed();
}

void DashboardRefresh::show(const PageRead &read)
{
    // The top bar is shown with the dashboard (navigation), before any refresh.
    m_pageAlarmRaised = false;
    emit alarmsExistShown(read.alarmsExist);
    m_alarmState = read.alarmState;
    emit fleetStatusShown(m_alarmState.fleet);
    m_pageRows.clear();
    for (int n = 1; n <= PageSize; ++n)
        m_screen.tile(n)->setCaptions(texts::InputCaption, texts::OutputCaption);

    if (read.rows.empty() && !read.rowFailure) {
        // An empty page keeps the sound of the page before.
        for (int n = 1; n <= PageSize; ++n)
            ClearTile(n);
        soundForUnacknowledged();
        m_shell.Resize();
        return;
    }
    // A tile that fails is logged with its controller's name; it and the tiles after it keep
    // what they showed.
    for (int n = 1; n <= PageSize; ++n) {
        const std::size_t i = std::size_t(n - 1);
        if (i == read.rows.size() && read.rowFailure) {
            m_shell.appendLog(read.rowFailure->name + QStringLiteral("= Refresh Error : ") +
                              read.rowFailure->message);
            return;
        }
        if (i >= read.rows.size()) {
            ClearTile(n);
            continue;
        }
        try {
            fillTile(n, read.rows[i]);
        } catch (const std::exception &error) {
            m_shell.appendLog(read.rows[i].ControllerName + QStringLiteral("= Refresh Error : ") +
                              app::messageOf(error));
            return;
        }
    }
    soundForUnacknowledged();
    if (!m_pageAlarmRaised)
        m_sound.stop();
    m_shell.Resize();
}

void DashboardRefresh::landed()
{
    m_lastGood = m_shell.clock().now();
    m_waitingFrom = {};
    showOverdue();
}

void DashboardRefresh::showOverdue()
{
    QString notice;
    const QDateTime since = m_lastGood.isValid() ? m_lastGood : m_waitingFrom;
    const qint64 overdueMs = 2 * qint64(m_timerTempCheck->interval());
    if (since.isValid() && since.msecsTo(m_shell.clock().now()) > overdueMs) {
        notice = QStringLiteral("자료 지연");
        if (m_lastGood.isValid())
            notice +=
                QStringLiteral(" · 최종 갱신 ") + m_lastGood.toString(QStringLiteral("HH:mm:ss"));
    }
    if (notice == m_overdueNotice)
        return;
    m_overdueNotice = notice;
    emit overdueNoticeChanged(notice);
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

void DashboardRefresh::fillTile(int n, const TileRow &row)
{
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
    if (!m_lastGood.isValid() && !m_waitingFrom.isValid())
        m_waitingFrom = m_shell.clock().now();
    showOverdue();
    // A refresh is on its way, or the message box of a failed one is still open (its event loop
    // keeps the timer running): one at a time.
    if (!m_reading)
        startRead(Origin::Tick);
}

void DashboardRefresh::requestRefresh()
{
    if (!m_shell.isActive(MainPage))
        return;
    ++m_generation; // a page on its way is the one before the click
    if (m_reading)
        m_readAgain = true;
    else
        startRead(Origin::Click);
}

void DashboardRefresh::startRead(Origin origin)
{
    m_reading = true;
    const quint64 generation = m_generation;
    m_shell.worker().post<PageRead>(
        this,
        [request = request()](data::Connection &connection) {
            return readPage(connection, request);
        },
        [this, generation](PageRead read) { readLanded(read, generation); },
        [this, generation, origin](const std::exception &error) {
            readFailed(error, generation, origin);
        });
}

void DashboardRefresh::readLanded(const PageRead &read, quint64 generation)
{
    if (generation == m_generation && m_shell.isActive(MainPage)) {
        show(read);
        landed();
        m_tickFailure.clear();
    }
    readDone();
}

void DashboardRefresh::readFailed(const std::exception &error, quint64 generation, Origin origin)
{
    // A failure of a screen that was left, or of a page the operator has moved on from, is only
    // logged. A click's failure goes where a click's errors go; the tick's is shown once for as
    // long as it lasts (a damaged file stays damaged), the log memo getting every tick's line.
    // m_reading stays set while the message box is open.
    const QString shown = app::operatorMessageOf(error);
    if (generation != m_generation || (origin == Origin::Tick && shown == m_tickFailure)) {
        m_shell.appendLog(QStringLiteral("= Refresh Error : ") + app::messageOf(error));
    } else if (origin == Origin::Click) {
        m_shell.HandleException(error);
    } else {
        m_tickFailure = shown;
        m_shell.showError(error);
    }
    readDone();
}

void DashboardRefresh::readDone()
{
    m_reading = false;
    if (std::exchange(m_readAgain, false))
        requestRefresh();
    emit readFinished();
}

void DashboardRefresh::TabControl1Change(app::Page page)
{
    if (page != MainPage)
        return;
    m_shell.maximize();
    MainRefreshHandled();
    m_shell.worker().open(); // ready for the first tick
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
