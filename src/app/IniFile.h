#pragma once

#include <QString>

namespace app {

// Key-by-key access to an INI file, the way the private-profile functions do it: every call opens
// the file, reads or writes one key and closes it again. A write creates the file and the section
// when they are missing and leaves every other line (other keys, other sections, comments) as it
// was. Values are stored unquoted. Section and key names compare without regard to letter case.
// The file can hold a password, so a file this class creates is readable by its owner only.
//
// Encoding: UTF-8; a file that is not valid UTF-8 is read as code page 949 (written by a console
// on a Korean Windows PC) and written back in code page 949 as long as every value fits it.
// Only the first MaxBytes of a file are read (a huge file must not stall the start-up); a write
// keeps those and drops the rest.
class IniFile {
public:
    explicit IniFile(QString path);

    static constexpr qint64 MaxBytes = 1024 * 1024;

    const QString &path() const { return m_path; }
    bool exists() const;
    // The file is larger than MaxBytes: only its beginning is read.
    bool oversized() const;

    // Empty text when the file, the section or the key is missing.
    QString read(const QString &section, const QString &key) const;

    // Throws ConsoleError("Unable to write to <path>") when the file cannot be written (the old
    // file is then left as it was), and a ConsoleError when the value holds a line break or
    // another control character, which would change the file's structure.
    void write(const QString &section, const QString &key, const QString &value) const;

    // Line breaks, other control characters: text that cannot be a value of the file.
    static bool storable(const QString &value);

private:
    QString m_path;
};

} // namespace app
