/*
 * Keeps the sign-in state's PageNo and PageCount and the page indicator in step.
 * ControllerAllSearch sets page 1 at once and counts the owner's controllers on the worker, and a
 * failed count is retried from the one-second timer. The arrows and showController change PageNo
 * and then ask DashboardRefresh for a refresh; every page change ends in showPage.
 */
#include "dashboard/Paging.h"

#include "app/ConsoleError.h"
#include "app/Shell.h"
#include "dashboard/AlarmState.h"
#include "dashboard/DashboardRefresh.h"
#include "dashboard/DashboardScreen.h"
#include "dashboard/Statements.h"
#include "data/Connection.h"
#include "data/Worker.h"

#include <QLabel>
#include <QTimer>

namespace dashboard {

namespace {

// Counted against ControllerAllSearchCount: with four, the first attempt is followed by at most
// four retries, and the fifth timer tick shows the error instead.
constexpr int MaxRetries = 4;

} // namespace

Paging::Paging(app::Shell &shell, DashboardScreen &screen, DashboardRefresh &refresh)
    : m_shell(shell), m_screen(screen), m_refresh(refresh),
      UniQueryPosition(shell.UniConnection1(), QStringLiteral("UniQueryPosition")),
      m_retry(new QTimer(this))
{
    m_retry->setObjectName(QStringLiteral("TimerControllerAllSearch"));
    // The timeout handler stops the timer first, so each failed count gets exactly one tick.
    m_retry->setInterval(1000);
    connect(m_retry, &QTimer::timeout, this, &Paging::TimerControllerAllSearchTimer);
}

// The page goes back to 1 at once, so the refresh that follows reads the first page; the count
// is read on the worker connection and sets the page count when it comes back.
void Paging::ControllerAllSearch()
{
    app::SignInState &state = m_shell.signIn();
    state.PageNo = 1;
    showPage();
    const qint32 masterId = state.LoginMasterID;
    // Each call takes a new number, so only the newest count's result or failure acts.
    const quint64 generation = ++m_countGeneration;
    m_shell.worker().post<qint64>(
        this,
        [statement = statements::controllerCount(masterId)](data::Connection &connection) {
            data::Query count(connection, QStringLiteral("UniQueryAllSearch"));
            data::load(count, statement);
            count.open();
            return count.asInteger(QStringLiteral("C"));
        },
        [this, generation, masterId](qint64 count) {
            if (!countWanted(generation, masterId))
                return;
            // A count that arrives resets the retries, so a later failure gets four retries again.
            ControllerAllSearchCount = 0;
            m_shell.signIn().PageCount = pageCountFor(count);
            showPage();
        },
        [this, generation, masterId](const std::exception &error) {
            // Logged even when the count is stale; only a wanted count starts a retry.
            m_shell.appendLog(QStringLiteral("ControllerAllSearch : ") + app::messageOf(error));
            if (countWanted(generation, masterId))
                m_retry->start();
        });
}

// A count asked again since, or of an owner signed out meanwhile, is dropped.
bool Paging::countWanted(quint64 generation, qint32 masterId) const
{
    return generation == m_countGeneration && masterId == m_shell.signIn().LoginMasterID;
}

void Paging::TimerControllerAllSearchTimer()
{
    m_retry->stop();
    // Trace: the counter goes 1, 2, 3, 4 with a retry each; at 5 the message shows. It is reset
    // only on success, so a later failure shows the message at its first tick.
    if (++ControllerAllSearchCount > MaxRetries) {
        m_shell.ShowMessage(QStringLiteral("ControllerAllSearch Error"));
        return;
    }
    // The retry goes through ControllerAllSearch again, which also puts the page back to 1.
    ControllerAllSearch();
}

void Paging::ImageMainNextClick()
{
    app::SignInState &state = m_shell.signIn();
    // At the last page PageNo stays, yet the refresh below still runs.
    if (state.PageNo < state.PageCount)
        ++state.PageNo;
    showPage();
    m_refresh.requestRefresh();
}

void Paging::ImageMainPriorClick()
{
    app::SignInState &state = m_shell.signIn();
    if (state.PageNo > 1)
        --state.PageNo;
    showPage();
    m_refresh.requestRefresh();
}

int Paging::showController(qint32 controllerId)
{
    // Zero or negative ids are not looked up and give tile 0.
    if (controllerId <= 0)
        return 0;
    app::SignInState &state = m_shell.signIn();
    qint64 before = 0;
    try {
        data::load(UniQueryPosition,
                   statements::controllersBefore(state.LoginMasterID, controllerId));
        UniQueryPosition.open();
        before = UniQueryPosition.asInteger(QStringLiteral("C"));
        UniQueryPosition.close();
    } catch (const std::exception &error) {
        m_shell.showError(error);
        return 0;
    }
    // Example: 13 controllers before it give page 13 / 12 + 1 = 2, clamped to 1..PageCount; a
    // PageCount below 1 still allows page 1.
    state.PageNo = qBound(1, qint32(before / PageSize) + 1, qMax(1, state.PageCount));
    showPage();
    m_refresh.requestRefresh();
    // Same example: 13 % 12 + 1 = tile 2.
    return int(before % PageSize) + 1;
}

void Paging::showPage()
{
    m_screen.pageIndicator()->setText(
        pageIndicatorText(m_shell.signIn().PageNo, m_shell.signIn().PageCount));
}

} // namespace dashboard
