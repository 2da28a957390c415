#include "app/Configuration.h"

#include "tarvine/BuildSettings.h"

#include <QDir>
#include <QStandardPaths>
#include <QUrl>

namespace app {

namespace {

QString environment(const char *name)
{
    return qEnvironmentVariable(name);
}

} // namespace

std::optional<FtpEndpoint> Configuration::parseFtp(const QString &text)
{
    if (text.compare(QLatin1String("off"), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    const QUrl url(text);
    if (!url.isValid() || url.scheme() != QLatin1String("ftp") || url.host().isEmpty())
        return std::nullopt;
    FtpEndpoint ftp;
    ftp.host = url.host();
    ftp.port = url.port(tarvine::build::FtpPort);
    ftp.user =
        url.userName().isEmpty() ? QString::fromUtf8(tarvine::build::FtpUser) : url.userName();
    ftp.password = url.password();
    ftp.folder = url.path().section(QLatin1Char('/'), 1, 1);
    if (ftp.folder.isEmpty())
        ftp.folder = QString::fromUtf8(tarvine::build::FtpFolder);
    return ftp;
}

Configuration Configuration::fromEnvironment()
{
    Configuration config;

    config.documentsFolder = environment("TARVINE_DOCUMENTS");
    if (config.documentsFolder.isEmpty())
        config.documentsFolder =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(config.documentsFolder);

    const QString ftp = environment("TARVINE_FTP");
    if (!ftp.isEmpty()) {
        config.ftp = parseFtp(ftp);
    } else if (*tarvine::build::FtpHost) {
        config.ftp =
            FtpEndpoint{QString::fromUtf8(tarvine::build::FtpHost), tarvine::build::FtpPort,
                        QString::fromUtf8(tarvine::build::FtpUser),
                        QString::fromUtf8(tarvine::build::FtpPassword),
                        QString::fromUtf8(tarvine::build::FtpFolder)};
    }

    config.deviceHost = QString::fromUtf8(tarvine::build::DeviceHost);
    config.devicePort = tarvine::build::DevicePort;
    const QString device = environment("TARVINE_DEVICE");
    if (!device.isEmpty()) {
        const qsizetype colon = device.lastIndexOf(QLatin1Char(':'));
        config.deviceHost = colon < 0 ? device : device.left(colon);
        if (colon >= 0)
            config.devicePort = device.mid(colon + 1).toInt();
    }
    config.dataServerHost = QString::fromUtf8(tarvine::build::DataServerHost);

    if (qEnvironmentVariableIsSet("TARVINE_WIFI_SSID"))
        config.wifiSsid = environment("TARVINE_WIFI_SSID");
    return config;
}

} // namespace app
