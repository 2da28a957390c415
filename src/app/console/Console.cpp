#include "app/console/Console.h"

#include "accounts/Accounts.h"
#include "accounts/SignInScreen.h"
#include "app/TarvineApplication.h"
#include "app/TfTarvine.h"
#include "dashboard/Dashboard.h"
#include "detail/Detail.h"
#include "navigation/Navigation.h"

#include <QLineEdit>

namespace app {

Console::Console(Services services) : m_window(std::make_unique<TfTarvine>(std::move(services)))
{
    m_navigation = std::make_unique<navigation::Navigation>(*m_window);
    m_accounts = std::make_unique<accounts::Accounts>(*m_window, *m_navigation);
    m_dashboard = std::make_unique<dashboard::Dashboard>(*m_window);
    m_detail = std::make_unique<detail::Detail>(*m_window);
    wireDetail();
    TarvineApplication::setExceptionHandler(
        [window = m_window.get()](const std::exception &error) { window->HandleException(error); });
}

Console::~Console()
{
    TarvineApplication::setExceptionHandler(nullptr);
}

void Console::wireDetail()
{
    detail::Detail *detail = m_detail.get();
    dashboard::Dashboard *dashboard = m_dashboard.get();
    QObject::connect(dashboard, &dashboard::Dashboard::tileClicked, detail,
                     [detail, dashboard](int tile, int) {
                         detail->DetailRectangleClick(tile, dashboard->tileFace(tile));
                     });
    QObject::connect(m_navigation.get(), &navigation::Navigation::detailSaveRequested, detail,
                     &detail::Detail::saveFromBack);
    QObject::connect(m_navigation.get(), &navigation::Navigation::detailEditCancelRequested,
                     detail, &detail::Detail::leaveEditMode);
    QObject::connect(detail, &detail::Detail::controllersChanged, m_window.get(),
                     &TfTarvine::requestControllerCount);
    accounts::SignInScreen *signIn = &m_accounts->signInScreen();
    detail->setCredentials([signIn] {
        return detail::SignInCredentials{signIn->EditID()->text(), signIn->EditPW()->text()};
    });
}

} // namespace app
