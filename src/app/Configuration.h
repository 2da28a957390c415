#pragma once

#include <QString>
#include <optional>

namespace app {

// Where the FTP server of the resource files is.
struct FtpEndpoint {
    QString host;
    int port = 0;
    QString user;
    QString password;
    QString folder;
};

// Build settings overridden by the environment: TARVINE_DOCUMENTS, TARVINE_FTP, TARVINE_DEVICE,
// TARVINE_WIFI_SSID (TARVINE_DB is read by the data layer).
class Configuration {
public:
    static Configuration fromEnvironment();

    QString documentsFolder;        // Env.ini, resource files, embedded database
    std::optional<FtpEndpoint> ftp; // none: download switched off or not configured
    QString deviceHost;             // controller link
    int devicePort = 0;
    QString dataServerHost;          // sent to a new controller
    std::optional<QString> wifiSsid; // reported instead of asking the system

    // "ftp://user:pass@host:port/folder" or "off"; nullopt for "off" or an unusable address.
    static std::optional<FtpEndpoint> parseFtp(const QString &text);
};

} // namespace app
