#include "dashboard/Paging.h"

#include "app/ConsoleError.h"
#include "app/TfTarvine.h"
#include "dashboard/DashboardRefresh.h"
#include "data/Connection.h"

#include <QTimer>

namespace dashboard {

namespace {

constexpr int PageSize = 12;
constexpr int MaxRetries = 4;

} // namespace

qint32 pageCountFor(qint64 controllers)
{
    const qint64 pages = controllers <= 0 ? 0 : (controllers + PageSize - 1) / PageSize;
    return qint32(qMax<qint64>(pages, 1));
}

QString pageIndicatorText(qint32 pageNo, qint32 pageCount)
{
    return QString::number(pageNo) + QStringLiteral(" / ") + QString::number(pageCount);
}

Paging::Paging(app::TfTarvine &window, DashboardRefresh &refresh)
    : QObject(&window), m_window(window), m_refresh(refresh),
      UniQueryAllSearch(window.UniConnection1(), QStringLiteral("UniQueryAllSearch"))
{
}

void Paging::ControllerAllSearch()
{
    QTimer *retry = m_window.timer(QStringLiteral("TimerControllerAllSearch"));
    try {
        if (m_window.UniConnection1().connected()) {
            m_window.fields().ControllerAllSearchCount = 0;
            // The controllers the page statement lists, counted the way it selects them: every
            // controller of the owner, whether or not it has reported (has a TempState row).
            data::Query &count = UniQueryAllSearch;
            count.close();
            count.clear();
            count.add(QStringLiteral("Select Count(C.ControllerID) as C FROM ControllerInfo as C"));
            count.add(QStringLiteral("Where C.MasterID = ") +
                      QString::number(m_window.signIn().LoginMasterID) +
                      QStringLiteral(" And C.MasterID <> -1"));
            count.open();
            m_window.signIn().PageCount = pageCountFor(count.asInteger(QStringLiteral("C")));
            m_window.signIn().PageNo = 1;
            showPage();
        } else {
            m_window.UniConnection1().open();
            retry->start();
        }
    } catch (const std::exception &error) {
        m_window.appendLog(QStringLiteral("ControllerAllSearch : ") + app::messageOf(error));
        retry->start();
    }
}

void Paging::TimerControllerAllSearchTimer()
{
    m_window.timer(QStringLiteral("TimerControllerAllSearch"))->stop();
    qint32 &retries = m_window.fields().ControllerAllSearchCount;
    ++retries;
    if (retries > MaxRetries) {
        m_window.ShowMessage(QStringLiteral("ControllerAllSearch Error"));
        return;
    }
    ControllerAllSearch();
}

void Paging::ImageMainNextClick()
{
    app::SignInState &state = m_window.signIn();
    if (state.PageNo < state.PageCount)
        ++state.PageNo;
    showPage();
    m_refresh.MainRefreshHandled();
}

void Paging::ImageMainPriorClick()
{
    app::SignInState &state = m_window.signIn();
    if (state.PageNo > 1)
        --state.PageNo;
    showPage();
    m_refresh.MainRefreshHandled();
}

void Paging::showPage()
{
    m_window.setControlText(
        QStringLiteral("TextMainBottom"),
        pageIndicatorText(m_window.signIn().PageNo, m_window.signIn().PageCount));
}

} // namespace dashboard
