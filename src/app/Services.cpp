/*
 * Builds the real set of outside services. The configuration is read first because the database
 * endpoint is derived from its Documents folder. A configured Wi-Fi name is used in place of
 * asking NetworkManager.
 */
#include "app/Services.h"

#include "data/Endpoint.h"

namespace app {

namespace {

// Asks NetworkManager for the joined Wi-Fi network; empty when it cannot tell.
class SystemWifiInfo : public WifiInfo {
public:
    QString networkName() const override;
};

} // namespace

QString SystemWifiInfo::networkName() const
{
    return systemWifiName();
}

Services Services::real()
{
    Services services;
    services.config = Configuration::fromEnvironment();
    services.database = data::endpointFromEnvironment(services.config.documentsFolder);
    services.dialogs = std::make_unique<QtDialogs>();
    services.clock = std::make_unique<SystemClock>();
    services.internet = std::make_unique<RouteInternetStatus>();
    services.player = std::make_unique<MediaAlarmPlayer>();
    // The environment's Wi-Fi setting decides which WifiInfo the console gets.
    if (services.config.wifiSsid)
        services.wifi = std::make_unique<FixedWifiInfo>(*services.config.wifiSsid);
    else
        services.wifi = std::make_unique<SystemWifiInfo>();
    return services;
}

} // namespace app
