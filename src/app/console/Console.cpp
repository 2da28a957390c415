#include "app/console/Console.h"

#include "accounts/Accounts.h"
#include "alarms/AlarmList.h"
#include "app/TarvineApplication.h"
#include "app/TfTarvine.h"
#include "dashboard/Dashboard.h"
#include "history/History.h"
#include "history/HistoryTable.h"
#include "navigation/Navigation.h"
#include "widgets/ClickableLabel.h"

#include <QVBoxLayout>

namespace app {

Console::Console(Services services) : m_window(std::make_unique<TfTarvine>(std::move(services)))
{
    m_navigation = std::make_unique<navigation::Navigation>(*m_window);
    m_accounts = std::make_unique<accounts::Accounts>(*m_window, *m_navigation);
    m_dashboard = std::make_unique<dashboard::Dashboard>(*m_window);
    m_alarms = std::make_unique<alarms::AlarmList>(*m_window);
    wireAlarmList();
    // The history fills the lower half of the detail screen; the detail screen gives it that
    // area (historyArea()) once it is built into the page. Until then it has the page to itself.
    auto *detailPage = m_window->page(QStringLiteral("TabItemDetailPC"));
    auto *historyArea = new QWidget(detailPage);
    historyArea->setObjectName(QStringLiteral("LayoutDetailHistory"));
    (new QVBoxLayout(detailPage))->addWidget(historyArea);
    m_history = std::make_unique<history::History>(*m_window, historyArea);
    // The history table and its exports, in the history's table container.
    m_historyTable = new history::HistoryTable(*m_window, *m_history);
    TarvineApplication::setExceptionHandler(
        [window = m_window.get()](const std::exception &error) { window->HandleException(error); });
}

void Console::wireAlarmList()
{
    // The dashboard's alarm entries load the list before they show it.
    QObject::connect(m_dashboard.get(), &dashboard::Dashboard::alarmSearchRequested, m_alarms.get(),
                     &alarms::AlarmList::AlarmSearch);
    QObject::connect(m_alarms->backControl(), &widgets::ClickableLabel::clicked, m_navigation.get(),
                     &navigation::Navigation::BackClick);
    QObject::connect(m_alarms->settingsControl(), &widgets::ClickableLabel::clicked,
                     m_navigation.get(), &navigation::Navigation::ImageManageClick);
}

Console::~Console()
{
    TarvineApplication::setExceptionHandler(nullptr);
}

} // namespace app
