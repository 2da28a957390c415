#pragma once

#include <QString>

namespace app {

// The name of the Wi-Fi network the PC has joined; empty when unknown.
class WifiInfo {
public:
    virtual ~WifiInfo() = default;
    virtual QString networkName() const = 0;
};

// A fixed name (TARVINE_WIFI_SSID, tests).
class FixedWifiInfo : public WifiInfo {
public:
    explicit FixedWifiInfo(QString name) : m_name(std::move(name)) {}
    QString networkName() const override { return m_name; }

private:
    QString m_name;
};

} // namespace app

namespace app {

// The joined Wi-Fi network as NetworkManager (nmcli) reports it; empty when unknown.
QString systemWifiName();

} // namespace app
