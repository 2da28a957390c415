/*
 * Maps the console's remembered sign-in, Wi-Fi and alarm switch onto keys of Env.ini in the given
 * Documents folder. Each key is read or written through IniFile, which opens the file for every
 * key. read fills one Values in a fixed order, and the writers are independent except that
 * writeWifi also stores the alarm switch.
 */
#include "app/EnvSettings.h"

#include <QDir>

namespace app {

namespace {
const QString Login = QStringLiteral("Login");
const QString Wifi = QStringLiteral("Wifi");
const QString Alarm = QStringLiteral("Alarm");
} // namespace

EnvSettings::EnvSettings(const QString &documentsFolder)
    : m_file(QDir(documentsFolder).filePath(QStringLiteral("Env.ini")))
{
}

EnvSettings::Values EnvSettings::read() const
{
    Values values;
    values.wifiId = m_file.read(Wifi, QStringLiteral("ID"));
    values.wifiPassword = m_file.read(Wifi, QStringLiteral("PW"));
    values.alarmNotifyOn = alarmSwitchFrom(m_file.read(Alarm, QStringLiteral("G")));
    values.loginId = m_file.read(Login, QStringLiteral("login_Id"));
    values.loginAuto = m_file.read(Login, QStringLiteral("login_Auto")) == QLatin1String("Y");
    // The stored password is read only when auto sign-in is on; otherwise loginPassword stays
    // empty whatever the file holds.
    if (values.loginAuto)
        values.loginPassword = m_file.read(Login, QStringLiteral("login_Password"));
    return values;
}

void EnvSettings::writeLogin(const QString &id, const QString &password, bool autoLogin) const
{
    m_file.write(Login, QStringLiteral("login_Id"), id);
    m_file.write(Login, QStringLiteral("login_Password"), password);
    m_file.write(Login, QStringLiteral("login_Auto"),
                 autoLogin ? QStringLiteral("Y") : QStringLiteral("N"));
}

void EnvSettings::writeWifi(const QString &id, const QString &password, int alarmNotifyOn) const
{
    m_file.write(Wifi, QStringLiteral("ID"), id);
    m_file.write(Wifi, QStringLiteral("PW"), password);
    // Saving the Wi-Fi settings also stores the alarm switch, so one save updates both sections.
    writeAlarm(alarmNotifyOn);
}

void EnvSettings::writeAlarm(int alarmNotifyOn) const
{
    m_file.write(Alarm, QStringLiteral("G"), QString::number(alarmNotifyOn));
}

int EnvSettings::alarmSwitchFrom(const QString &text)
{
    bool ok = false;
    // Only text that parses as an integer counts: "0" gives 0, while "", "2.5" or "on" fail and
    // give 1.
    const int value = text.toInt(&ok);
    return ok ? value : 1;
}

} // namespace app
