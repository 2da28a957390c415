#include "app/ResourceDownload.h"

#include "data/CodePage949.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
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

size_t writeToFile(char *data, size_t size, size_t count, void *target)
{
    auto *file = static_cast<QSaveFile *>(target);
    return file->write(data, qint64(size * count)) == qint64(size * count) ? size * count : 0;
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
        if (!QFile::exists(documents.filePath(name)))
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
        QSaveFile file(documents.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            return QStringLiteral("Cannot write %1").arg(file.fileName());
        curl_easy_setopt(handle, CURLOPT_URL, url.constData());
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &file);
        const CURLcode code = curl_easy_perform(handle);
        if (code != CURLE_OK) {
            file.cancelWriting();
            return QString::fromUtf8(*errorText ? errorText : curl_easy_strerror(code));
        }
        if (!file.commit())
            return QStringLiteral("Cannot write %1").arg(file.fileName());
    }
    return {};
}

QString ResourceDownload::bundledCopy(const QString &name)
{
    // The bundled copies are unpacked outside the Documents folder, so a later start still sees
    // the file as missing there and tries the download again. They go to a folder of this
    // process's own (created for its owner only, removed at exit): a folder at a known path could
    // be prepared by another user with files of their choosing.
    static const QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("tarvine-bundled-")));
    const QString target = folder.filePath(name);
    if (folder.isValid() && !QFile::exists(target)) {
        initBundledResources();
        QFile::copy(QStringLiteral(":/resources/") + name, target);
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
    return target;
}

QString ResourceDownload::usablePath(const QString &documentsPath)
{
    return QFile::exists(documentsPath) ? documentsPath
                                        : bundledCopy(QFileInfo(documentsPath).fileName());
}

QString ResourceDownload::pathOf(const QString &documentsFolder, const QString &name)
{
    const QString downloaded = QDir(documentsFolder).filePath(name);
    return QFile::exists(downloaded) ? downloaded : bundledCopy(name);
}

} // namespace app
