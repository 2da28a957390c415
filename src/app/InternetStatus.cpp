#include "app/InternetStatus.h"

#include <QFile>
#include <cstring>
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace app {

namespace {

// Whether the kernel has the interface up and running (its link has a carrier), as
// SIOCGIFFLAGS tells.
bool interfaceUpAndRunning(const QByteArray &name)
{
    if (name.isEmpty() || name.size() >= IFNAMSIZ)
        return false;
    const int probe = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return false;
    ifreq request{};
    std::memcpy(request.ifr_name, name.constData(), std::size_t(name.size()));
    const bool known = ::ioctl(probe, SIOCGIFFLAGS, &request) == 0;
    ::close(probe);
    return known && (request.ifr_flags & IFF_UP) && (request.ifr_flags & IFF_RUNNING);
}

} // namespace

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
        if (interfaceUpAndRunning(fields.at(0)))
            return true;
    }
    return false;
}

} // namespace app
