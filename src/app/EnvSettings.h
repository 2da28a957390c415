#pragma once

#include "app/IniFile.h"

#include <QString>

namespace app {

// The settings that survive a restart, in Env.ini of the Documents folder: the remembered sign-in,
// the Wi-Fi name and password for registration, and the alarm notification switch.
class EnvSettings {
public:
    explicit EnvSettings(const QString &documentsFolder);

    struct Values {
        QString wifiId;
        QString wifiPassword;
        int alarmNotifyOn = 1;
        QString loginId;
        bool loginAuto = false; // "login_Auto" is exactly "Y"
        QString loginPassword;  // only when loginAuto
    };

    bool exists() const { return m_file.exists(); }
    QString path() const { return m_file.path(); }
    // Larger than anything the console writes: only the beginning is read (see IniFile).
    bool oversized() const { return m_file.oversized(); }

    // An ID or password that can be remembered: no line break or other control character.
    static bool storable(const QString &text) { return IniFile::storable(text); }

    // Reads the keys in the order the start-up applies them; call only when the file exists.
    Values read() const;

    // Writers: each writes its keys in order; throws ConsoleError("Unable to write to ...").
    void writeLogin(const QString &id, const QString &password, bool autoLogin) const;
    void writeWifi(const QString &id, const QString &password, int alarmNotifyOn) const;
    void writeAlarm(int alarmNotifyOn) const;

    // "G" as a whole integer; empty or anything else gives 1.
    static int alarmSwitchFrom(const QString &text);

private:
    IniFile m_file;
};

} // namespace app
