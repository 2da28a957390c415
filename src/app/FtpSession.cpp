#include "app/FtpSession.h"

#include "app/Module.h"

namespace app {

namespace {

using OpenSession = FtpSession *(*)(const FtpLogin &login, QString &error);

} // namespace

std::unique_ptr<FtpSession> FtpSession::open(const FtpLogin &login, QString &error)
{
    // Looked up at every session (a start opens one at most): loading a loaded module is cheap.
    const auto openSession = reinterpret_cast<OpenSession>(
        moduleFunction(QStringLiteral("tarvine_ftp"), "tarvine_open_ftp_session", &error));
    return std::unique_ptr<FtpSession>(openSession ? openSession(login, error) : nullptr);
}

} // namespace app
