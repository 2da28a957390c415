#include "app/InternetStatus.h"

#include <QFile>
#include <QNetworkInterface>

namespace app {

bool RouteInternetStatus::connected() const
{
    QFile table(m_routeTable);
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    table.readLine(); // header
    while (!table.atEnd()) {
        const QList<QByteArray> fields = table.readLine().simplified().split(' ');
        // Iface Destination Gateway Flags ...: a default route has destination 00000000.
        if (fields.size() < 4 || fields.at(1) != "00000000")
            continue;
        const QNetworkInterface iface =
            QNetworkInterface::interfaceFromName(QString::fromLatin1(fields.at(0)));
        if (iface.isValid() && iface.flags().testFlag(QNetworkInterface::IsUp) &&
            iface.flags().testFlag(QNetworkInterface::IsRunning))
            return true;
    }
    return false;
}

} // namespace app
