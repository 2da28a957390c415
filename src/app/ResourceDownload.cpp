#include "app/ResourceDownload.h"

#include "app/ConsoleError.h"
#include "app/PrivateTempFolder.h"
#include "app/WholeFileWriter.h"
#include "data/CodePage949.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <curl/curl.h>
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
};

size_t writeToFile(char *data, size_t size, size_t count, void *target)
{
    auto *download = static_cast<Download *>(target);
    const qint64 bytes = qint64(size * count);
    if (download->head.size() < 16)
        download->head.append(data, qMin<qint64>(bytes, 16 - download->head.size()));
    return download->file.write(data, bytes) == bytes ? size * count : 0;
}

// The first bytes of a file: enough for its signature.
QByteArray headOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(16) : QByteArray();
}

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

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
    static CurlGlobal global;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        return QStringLiteral("FTP client could not be created");

    char errorText[CURL_ERROR_SIZE] = {};
    CURL *handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(handle, CURLOPT_USERNAME, m_ftp->user.toUtf8().constData());
    curl_easy_setopt(handle, CURLOPT_PASSWORD, m_ftp->password.toUtf8().constData());
    // Passive mode with the data connection made to the control connection's host: the address in
    // the server's passive reply is ignored (it is often a private address behind NAT).
    curl_easy_setopt(handle, CURLOPT_FTP_USE_EPSV, 0L);
    curl_easy_setopt(handle, CURLOPT_FTP_SKIP_PASV_IP, 1L);
    curl_easy_setopt(handle, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, Timeout);
    curl_easy_setopt(handle, CURLOPT_FTP_RESPONSE_TIMEOUT, Timeout);
    curl_easy_setopt(handle, CURLOPT_ACCEPTTIMEOUT_MS, Timeout * 1000);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, Timeout);
    curl_easy_setopt(handle, CURLOPT_TCP_KEEPALIVE, 0L);
    curl_easy_setopt(handle, CURLOPT_PROXY, "");
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &writeToFile);
    curl_easy_setopt(handle, CURLOPT_VERBOSE,
                     qEnvironmentVariableIsSet("TARVINE_FTP_VERBOSE") ? 1L : 0L);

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
            curl_easy_setopt(handle, CURLOPT_URL, url.constData());
            curl_easy_setopt(handle, CURLOPT_WRITEDATA, &download);
            const CURLcode code = curl_easy_perform(handle);
            if (code == CURLE_WRITE_ERROR)
                download.file.commit(); // throws the file's own failure (a full disk)
            if (code != CURLE_OK)
                return QString::fromUtf8(*errorText ? errorText : curl_easy_strerror(code));
            if (!hasUsableContent(name, download.head))
                return QStringLiteral("%1: the server's file is empty or not a %2 file")
                    .arg(name, QFileInfo(name).suffix());
            download.file.commit();
        } catch (const std::exception &error) {
            return messageOf(error);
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
