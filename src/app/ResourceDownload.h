#pragma once

#include "app/Configuration.h"

#include <QStringList>

namespace app {

// Fetches the resource files that are missing from the Documents folder over FTP, all through one
// connection (passive, binary, the data connection made to the control connection's host, control
// channel in code page 949, 5 s time-outs). A file that could not be fetched is taken from the
// program's bundled copy (pathOf), so start-up always ends with every resource usable.
class ResourceDownload {
public:
    ResourceDownload(QString documentsFolder, std::optional<FtpEndpoint> ftp);

    static QStringList resourceNames(); // "alarm2.mp3", "엑셀파일저장형식.xlsx", in this order

    // Fetches what is missing; returns the download's failure, empty when there was none.
    QString run() const;

    // Where a resource is: the Documents folder's file, or else the program's bundled copy.
    static QString pathOf(const QString &documentsFolder, const QString &name);
    // The same for a resource's full path in the Documents folder (MP3Files).
    static QString usablePath(const QString &documentsPath);

    // A resource file that is empty or does not start as its kind does (an MP3 sound, an xlsx
    // workbook) is as good as missing: the bundled copy is used and the next start downloads it
    // again. `head` is the file's first bytes.
    static bool hasUsableContent(const QString &name, const QByteArray &head);
    static bool isUsable(const QString &path);

private:
    QStringList missingFiles() const;
    QString fetch(const QStringList &names) const; // returns the error, empty when none
    static QString bundledCopy(const QString &name);

    QString m_documents;
    std::optional<FtpEndpoint> m_ftp;
};

} // namespace app
