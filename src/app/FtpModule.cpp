// The FTP client as a module of its own (tarvine_ftp), which FtpSession::open loads at the first
// download: libcurl and the TLS, Kerberos and LDAP libraries it links are then loaded only by a
// start that has files to fetch.
#include "app/FtpSession.h"

#include <curl/curl.h>

namespace {

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

size_t toSink(char *data, size_t size, size_t count, void *sink)
{
    return (*static_cast<const app::FtpSession::Sink *>(sink))(data, qint64(size * count))
               ? size * count
               : 0;
}

class CurlSession : public app::FtpSession {
public:
    explicit CurlSession(CURL *handle) : m_handle(handle, &curl_easy_cleanup) {}

    void configure(const app::FtpLogin &login)
    {
        CURL *handle = m_handle.get();
        curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, m_errorText);
        curl_easy_setopt(handle, CURLOPT_USERNAME, login.user.constData());
        curl_easy_setopt(handle, CURLOPT_PASSWORD, login.password.constData());
        // Passive mode, and the data connection made to the control connection's host (the
        // address the server announces may be one the console cannot reach).
        curl_easy_setopt(handle, CURLOPT_FTP_USE_EPSV, 0L);
        curl_easy_setopt(handle, CURLOPT_FTP_SKIP_PASV_IP, 1L);
        curl_easy_setopt(handle, CURLOPT_TRANSFERTEXT, 0L);
        curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, login.timeoutSeconds);
        curl_easy_setopt(handle, CURLOPT_FTP_RESPONSE_TIMEOUT, login.timeoutSeconds);
        curl_easy_setopt(handle, CURLOPT_ACCEPTTIMEOUT_MS, login.timeoutSeconds * 1000);
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, login.timeoutSeconds);
        curl_easy_setopt(handle, CURLOPT_TCP_KEEPALIVE, 0L);
        curl_easy_setopt(handle, CURLOPT_PROXY, "");
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &toSink);
        curl_easy_setopt(handle, CURLOPT_VERBOSE, login.verbose ? 1L : 0L);
    }

    Outcome download(const QByteArray &url, const Sink &sink, QString &error) override
    {
        CURL *handle = m_handle.get();
        *m_errorText = '\0';
        curl_easy_setopt(handle, CURLOPT_URL, url.constData());
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
        const CURLcode code = curl_easy_perform(handle);
        if (code == CURLE_WRITE_ERROR)
            return Outcome::SinkRefused;
        if (code == CURLE_OK)
            return Outcome::Done;
        error = QString::fromUtf8(*m_errorText ? m_errorText : curl_easy_strerror(code));
        return Outcome::Failed;
    }

private:
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> m_handle;
    char m_errorText[CURL_ERROR_SIZE] = {};
};

} // namespace

extern "C" Q_DECL_EXPORT app::FtpSession *tarvine_open_ftp_session(const app::FtpLogin &login,
                                                                   QString &error)
{
    static CurlGlobal global;
    CURL *handle = curl_easy_init();
    if (!handle) {
        error = QStringLiteral("FTP client could not be created");
        return nullptr;
    }
    auto *session = new CurlSession(handle);
    session->configure(login);
    return session;
}
