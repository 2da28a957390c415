#pragma once

#include <QString>

namespace app {

// Whether the PC has an internet connection configured and up, asked without contacting a server.
class InternetStatus {
public:
    virtual ~InternetStatus() = default;
    virtual bool connected() const = 0;
};

// A default route on an interface that is up (read from the kernel's routing table).
class RouteInternetStatus : public InternetStatus {
public:
    explicit RouteInternetStatus(QString routeTable = QStringLiteral("/proc/net/route"))
        : m_routeTable(std::move(routeTable))
    {
    }
    bool connected() const override;

private:
    QString m_routeTable;
};

} // namespace app
