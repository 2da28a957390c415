#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace app {

// What an FTP session logs in with and how patient it is.
struct FtpLogin {
    QByteArray user;
    QByteArray password;
    long timeoutSeconds = 5; // to connect, for each answer, and for a stalled transfer
    bool verbose = false;    // the client's own trace on standard error
};

// One FTP login over which files are downloaded one after another on the same control
// connection: passive mode (the data connection made to the control connection's host), binary,
// no proxy. The client (libcurl, with its TLS, Kerberos and LDAP libraries) lives in the module
// tarvine_ftp, loaded when the first session opens: a start without downloads never loads it.
class FtpSession {
public:
    // Takes the next piece of the file; false stops the transfer (the file could not be written).
    using Sink = std::function<bool(const char *data, qint64 size)>;
    enum class Outcome { Done, SinkRefused, Failed };

    virtual ~FtpSession() = default;

    // Downloads `url` ("ftp://host:port/path", path percent-encoded) into the sink. On Failed,
    // `error` holds the client's own words.
    virtual Outcome download(const QByteArray &url, const Sink &sink, QString &error) = 0;

    // A session for the login, or null with the reason in `error` (the module could not be
    // loaded, or the client could not be created).
    static std::unique_ptr<FtpSession> open(const FtpLogin &login, QString &error);
};

} // namespace app
