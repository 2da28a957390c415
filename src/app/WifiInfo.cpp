/*
 * Asks nmcli for the Wi-Fi list in terse form and returns the SSID from the line marked active.
 * The result is empty when nmcli takes longer than two seconds, exits with an error or lists no
 * active network.
 */
#include "app/WifiInfo.h"

#include <QProcess>

namespace app {

QString systemWifiName()
{
    QProcess nmcli;
    nmcli.start(QStringLiteral("nmcli"),
                {QStringLiteral("-t"), QStringLiteral("-f"), QStringLiteral("ACTIVE,SSID"),
                 QStringLiteral("dev"), QStringLiteral("wifi")});
    if (!nmcli.waitForFinished(2000) || nmcli.exitCode() != 0)
        return {};
    const QStringList lines =
        QString::fromUtf8(nmcli.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // A terse line reads "ACTIVE:SSID", so the name is everything after the four characters of
        // "yes:".
        if (line.startsWith(QLatin1String("yes:")))
            return line.mid(4);
    }
    return {};
}

} // namespace app
