#pragma once

#include <QString>

namespace app {

// Key-by-key access to an INI file, the way the private-profile functions do it: every call opens
// the file, reads or writes one key and closes it again. A write creates the file and the section
// when they are missing and leaves every other line (other keys, other sections, comments) as it
// was. Values are stored unquoted. Section and key names compare without regard to letter case.
// The file can hold a password, so a file this class creates is readable by its owner only.
class IniFile {
public:
    explicit IniFile(QString path);

    const QString &path() const { return m_path; }
    bool exists() const;

    // Empty text when the file, the section or the key is missing.
    QString read(const QString &section, const QString &key) const;

    // Throws ConsoleError("Unable to write to <path>") when the file cannot be written.
    void write(const QString &section, const QString &key, const QString &value) const;

private:
    QString m_path;
};

} // namespace app
