#include "dashboard/ConnectivityWatch.h"

#include "app/TfTarvine.h"
#include "tarvine/BuildSettings.h"

#include <QLocale>
#include <QTimer>

namespace dashboard {

QString clockText(const QLocale &locale, const QDateTime &now)
{
    // The locale's short date and time; a clock that ticks every second shows the seconds too.
    QString time = locale.timeFormat(QLocale::ShortFormat);
    if (!time.contains(QLatin1Char('s')))
        time.replace(QStringLiteral("mm"), QStringLiteral("mm:ss"));
    return locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(now.time(), time);
}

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
    m_window.setControlText(QStringLiteral("Text_Timer"),
                            clockText(QLocale::system(), m_window.clock().now()));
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
