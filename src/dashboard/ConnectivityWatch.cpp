#include "dashboard/ConnectivityWatch.h"

#include "app/TfTarvine.h"
#include "tarvine/BuildSettings.h"

#include <QLocale>
#include <QTimer>

namespace dashboard {

ConnectivityWatch::ConnectivityWatch(app::TfTarvine &window)
    : QObject(&window), m_window(window),
      UniQuery_Update(window.UniConnection1(), QStringLiteral("UniQuery_Update"))
{
    connect(window.timer(QStringLiteral("Timer_Check")), &QTimer::timeout, this,
            &ConnectivityWatch::Timer_CheckTimer);
    connect(window.timer(QStringLiteral("Timer_Update")), &QTimer::timeout, this,
            &ConnectivityWatch::Timer_UpdateTimer);
}

bool ConnectivityWatch::IsInternetConnected() const
{
    return m_window.services().internet->connected();
}

void ConnectivityWatch::Timer_CheckTimer()
{
    m_window.setControlText(
        QStringLiteral("Text_Timer"),
        QLocale::system().toString(m_window.clock().now(), QLocale::ShortFormat));
    bool &shown = m_window.fields().MessageShown;
    if (IsInternetConnected()) {
        shown = false;
    } else if (!shown) {
        // Set before the box opens: ticks keep coming while it is open.
        shown = true;
        m_window.ShowMessage(QStringLiteral("인터넷 연결이 없습니다. 연결상태를 확인해주십시오."));
    }
}

void ConnectivityWatch::Timer_UpdateTimer()
{
    try {
        UniQuery_Update.close();
        UniQuery_Update.clear();
        UniQuery_Update.add(QStringLiteral("select VERSION from PC_VERSION"));
        UniQuery_Update.open();
        const QString newest =
            UniQuery_Update.eof() ? QString() : UniQuery_Update.asText(QStringLiteral("VERSION"));
        m_window.setControlVisible(QStringLiteral("Text_Update"), newest != consoleVersion());
    } catch (const std::exception &error) {
        // Only logged; the notice keeps its state and the next tick tries again.
        m_window.HandleException(error);
    }
}

QString ConnectivityWatch::consoleVersion() const
{
    if (const QWidget *label = m_window.findChild<QWidget *>(QStringLiteral("TextVersion")))
        return label->property("text").toString();
    return QString::fromLatin1(tarvine::build::ConsoleVersion);
}

} // namespace dashboard
