#include "app/ResourceDownload.h"

#include "app/ConsoleError.h"
#include "app/FtpSession.h"
#include "app/PrivateTempFolder.h"
#include "app/WholeFileWriter.h"
#include "data/CodePage949.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <memory>

// Resources of a static library are registered by hand.
static void initBundledResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace app {

namespace {

constexpr long Timeout = 5;

// The FTP control channel speaks code page 949, so Korean file names are sent in that encoding
// (UTF-8 for a name it cannot write).
QByteArray remoteName(const QString &text)
{
    bool ok = false;
    const QByteArray name = data::toCodePage949Exactly(text, &ok);
    return ok ? name : text.toUtf8();
}

// One file being downloaded: its writer and its first bytes, which say whether it is usable.
struct Download {
    WholeFileWriter file;
    QByteArray head;

    bool take(const char *data, qint64 size)
    {
        if (head.size() < 16)
            head.append(data, qMin<qint64>(size, 16 - head.size()));
        return file.write(data, size) == size;
    }
};

// The first bytes of a file: enough for its signature.
QByteArray headOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(16) : QByteArray();
}

} // namespace

ResourceDownload::ResourceDownload(QString documentsFolder, std::optional<FtpEndpoint> ftp)
    : m_documents(std::move(documentsFolder)), m_ftp(std::move(ftp))
{
}

QStringList ResourceDownload::resourceNames()
{
    return {QStringLiteral("alarm2.mp3"), QStringLiteral("엑셀파일저장형식.xlsx")};
}

QStringList ResourceDownload::missingFiles() const
{
    QStringList missing;
    const QDir documents(m_documents);
    for (const QString &name : resourceNames()) {
        if (!isUsable(documents.filePath(name)))
            missing.append(name);
    }
    return missing;
}

QString ResourceDownload::run() const
{
    const QStringList missing = missingFiles();
    if (missing.isEmpty() || !m_ftp)
        return {};
    return fetch(missing);
}

QString ResourceDownload::fetch(const QStringList &names) const
{
    QString error;
    const std::unique_ptr<FtpSession> session =
        FtpSession::open({m_ftp->user.toUtf8(), m_ftp->password.toUtf8(), Timeout,
                          qEnvironmentVariableIsSet("TARVINE_FTP_VERBOSE")},
                         error);
    if (!session)
        return error;

    const QDir documents(m_documents);
    for (const QString &name : names) {
        // The control channel speaks code page 949, so Korean names are sent in that encoding.
        const QByteArray url = "ftp://" + QUrl::toAce(m_ftp->host) + ':' +
                               QByteArray::number(m_ftp->port) + '/' +
                               remoteName(m_ftp->folder).toPercentEncoding() + '/' +
                               remoteName(name).toPercentEncoding();
        const QString path = documents.filePath(name);
        try {
            // Nothing replaces the file unless the whole download is on the disk and usable.
            Download download{WholeFileWriter(path), {}};
            const FtpSession::Outcome outcome = session->download(
                url,
                [&download](const char *data, qint64 size) { return download.take(data, size); },
                error);
            if (outcome == FtpSession::Outcome::SinkRefused)
                download.file.commit(); // throws the file's own failure (a full disk)
            if (outcome != FtpSession::Outcome::Done)
                return error;
            if (!hasUsableContent(name, download.head))
                return QStringLiteral("%1: the server's file is empty or not a %2 file")
                    .arg(name, QFileInfo(name).suffix());
            download.file.commit();
        } catch (const std::exception &failure) {
            return messageOf(failure);
        }
    }
    return {};
}

QString ResourceDownload::bundledCopy(const QString &name)
{
    // The bundled copies are unpacked outside the Documents folder, so a later start still sees
    // the file as missing there and tries the download again. They go to the console's private
    // folder (its owner's only): a folder at a known path could be prepared by another user with
    // files of their choosing.
    const QString folder = PrivateTempFolder::path();
    const QString target = QDir(folder).filePath(name);
    if (!folder.isEmpty() && !QFile::exists(target)) {
        initBundledResources();
        QFile::copy(QStringLiteral(":/resources/") + name, target);
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
    return target;
}

QString ResourceDownload::usablePath(const QString &documentsPath)
{
    return isUsable(documentsPath) ? documentsPath
                                   : bundledCopy(QFileInfo(documentsPath).fileName());
}

QString ResourceDownload::pathOf(const QString &documentsFolder, const QString &name)
{
    return usablePath(QDir(documentsFolder).filePath(name));
}

bool ResourceDownload::hasUsableContent(const QString &name, const QByteArray &head)
{
    if (head.isEmpty())
        return false;
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix == u"mp3") {
        // An ID3 tag, or straight away an MPEG audio frame (11 bits of frame sync).
        return head.startsWith("ID3") ||
               (head.size() >= 2 && quint8(head[0]) == 0xFF && (quint8(head[1]) & 0xE0) == 0xE0);
    }
    if (suffix == u"xlsx")
        return head.startsWith(QByteArrayLiteral("PK\x03\x04"));
    return true;
}

bool ResourceDownload::isUsable(const QString &path)
{
    return hasUsableContent(QFileInfo(path).fileName(), headOf(path));
}

} // namespace app
