#include "app/StatementWait.h"

#include "app/WaitDialog.h"
#include "data/Connection.h"
#include "data/CopiedResult.h"
#include "data/DatabaseError.h"
#include "data/ResultSet.h"

#include <QEventLoop>
#include <QTimer>

namespace app {

StatementWait::StatementWait(data::Connection &connection, WaitDialog &wait)
    : m_connection(connection), m_wait(wait), m_worker(connection.endpoint())
{
    m_connection.setExecuteRunner(
        [this](const QString &text, const data::Parameters &params) { return run(text, params); });
}

StatementWait::~StatementWait()
{
    m_connection.setExecuteRunner({});
}

int StatementWait::boundMs() const
{
    const data::DatabaseEndpoint &endpoint = m_connection.endpoint();
    return (endpoint.statementTimeoutSeconds + 2 * endpoint.connectTimeoutSeconds) * 1000;
}

std::unique_ptr<data::ResultSet> StatementWait::run(const QString &text,
                                                    const data::Parameters &params)
{
    // The console's connection is opened as a statement on it would (implicit connect): its
    // failure is the statement's, and the embedded file's schema is completed by it as before.
    m_connection.open();
    // The embedded file the console's connection uses now (a test or the registration may have
    // pointed it elsewhere); a SQL Server connection follows its host rule by itself.
    const bool embedded = m_connection.endpoint().kind == data::DatabaseEndpoint::Kind::Embedded;
    const QString server = embedded ? m_connection.server() : QString();
    // The console closed its link since (the registration does while the PC is on the
    // controller's access point): the worker's link is made again too, not found dead.
    const bool relink = m_connection.closes() != m_closesSeen;
    m_closesSeen = m_connection.closes();

    QEventLoop loop;
    std::unique_ptr<data::ResultSet> result;
    std::exception_ptr failure;
    bool answered = false;
    // The answer is dropped with this receiver when the wait gave up on it.
    QObject receiver;
    m_worker.post<std::unique_ptr<data::ResultSet>>(
        &receiver,
        [text, params, server, relink](data::Connection &connection) {
            if (relink)
                connection.close();
            if (!server.isEmpty())
                connection.setServer(server);
            std::unique_ptr<data::ResultSet> rows = connection.backend().run(text, params);
            // The rows are read on the UI thread while this connection goes on.
            return rows ? data::copyResult(*rows) : nullptr;
        },
        [&](std::unique_ptr<data::ResultSet> rows) {
            result = std::move(rows);
            answered = true;
            loop.quit();
        },
        [&](const std::exception &) {
            failure = std::current_exception();
            answered = true;
            loop.quit();
        });

    bool overlayShownHere = false;
    QTimer overlay;
    overlay.setSingleShot(true);
    QObject::connect(&overlay, &QTimer::timeout, &loop, [&] {
        if (!m_wait.isShown()) {
            m_wait.Show();
            overlayShownHere = true;
        }
    });
    overlay.start(OverlayDelayMs);
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    bound.start(boundMs());
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (overlayShownHere)
        m_wait.Hide();

    if (failure)
        std::rethrow_exception(failure);
    if (!answered)
        throw data::DatabaseError(
            QStringLiteral("The database did not answer within %1 s.").arg(boundMs() / 1000),
            data::FailureKind::Busy);
    return result;
}

} // namespace app
