#include "app/FtpSession.h"

#include "app/Module.h"

namespace app {

namespace {

using OpenSession = FtpSession *(*)(const FtpLogin &login, QString &error);

} // namespace

std::unique_ptr<FtpSession> FtpSession::open(const FtpLogin &login, QString &error)
{
    static QString loadError;
    static const auto openSession = reinterpret_cast<OpenSession>(
        moduleFunction(QStringLiteral("tarvine_ftp"), "tarvine_open_ftp_session", &loadError));
    if (!openSession) {
        error = loadError;
        return nullptr;
    }
    return std::unique_ptr<FtpSession>(openSession(login, error));
}

} // namespace app
