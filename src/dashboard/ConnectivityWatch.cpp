#include "dashboard/ConnectivityWatch.h"

#include "app/Clock.h"
#include "app/Services.h"
#include "app/Shell.h"
#include "dashboard/Statements.h"
#include "data/Query.h"
#include "data/Worker.h"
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

ConnectivityWatch::ConnectivityWatch(app::Shell &shell)
    : m_shell(shell), m_check(new QTimer(this)), m_update(new QTimer(this))
{
    m_check->setObjectName(QStringLiteral("Timer_Check"));
    m_check->setInterval(1000);
    m_update->setObjectName(QStringLiteral("Timer_Update"));
    m_update->setInterval(60000);
    connect(m_check, &QTimer::timeout, this, &ConnectivityWatch::Timer_CheckTimer);
    connect(m_update, &QTimer::timeout, this, &ConnectivityWatch::Timer_UpdateTimer);
    m_check->start();
    m_update->start();
}

bool ConnectivityWatch::IsInternetConnected() const
{
    return m_shell.services().internet->connected();
}

void ConnectivityWatch::Timer_CheckTimer()
{
    emit clockChanged(clockText(QLocale::system(), m_shell.clock().now()));
    if (IsInternetConnected()) {
        MessageShown = false;
    } else if (!MessageShown) {
        // Set before the box opens: ticks keep coming while it is open.
        MessageShown = true;
        m_shell.ShowMessage(QStringLiteral("인터넷 연결이 없습니다. 연결상태를 확인해주십시오."));
    }
}

void ConnectivityWatch::Timer_UpdateTimer()
{
    // Read on the worker: a slow database delays the notice, not the window.
    m_shell.worker().post<QString>(
        this,
        [](data::Connection &connection) {
            data::Query UniQuery_Update(connection, QStringLiteral("UniQuery_Update"));
            data::load(UniQuery_Update, statements::newestVersion());
            UniQuery_Update.open();
            return UniQuery_Update.eof() ? QString()
                                         : UniQuery_Update.asText(QStringLiteral("VERSION"));
        },
        [this](const QString &newest) {
            // The sign-in screen's TextVersion shows the same build version.
            emit updateNoticeChanged(newest != QString::fromLatin1(tarvine::build::ConsoleVersion));
        },
        [this](const std::exception &error) {
            // Only logged; the notice keeps its state and the next tick tries again.
            m_shell.HandleException(error);
        });
}

} // namespace dashboard
