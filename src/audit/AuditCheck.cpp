#include "audit/AuditCheck.h"

#include "app/ConsoleError.h"
#include "app/ConsoleState.h"
#include "app/Shell.h"
#include "audit/AuditChain.h"
#include "data/Connection.h"

#include <QThread>
#include <QTimer>

namespace audit {

AuditCheck::AuditCheck(app::Shell &shell, QObject *parent) : QObject(parent), m_shell(shell) {}

AuditCheck::~AuditCheck()
{
    // The thread posts its result to this object; it must end before this object does.
    if (m_thread)
        m_thread->wait();
}

QString AuditCheck::brokenMessage(qint64 no)
{
    return QStringLiteral("감사 기록이 변경된 흔적이 있습니다. (기록 번호 ") + QString::number(no) +
           u')';
}

void AuditCheck::start()
{
    // After the handler that signed in, and with it the first dashboard refresh, has returned.
    QTimer::singleShot(0, this, &AuditCheck::run);
}

void AuditCheck::run()
{
    if (m_thread)
        m_thread->wait();
    const quint64 run = ++m_run;
    const qint32 masterId = m_shell.signIn().LoginMasterID;
    data::DatabaseEndpoint endpoint = m_shell.UniConnection1().endpoint();
    const QString server = m_shell.UniConnection1().server();
    m_thread.reset(QThread::create([this, run, masterId, endpoint, server] {
        std::optional<qint64> broken;
        std::exception_ptr failure;
        try {
            data::Connection connection(endpoint);
            if (endpoint.kind == data::DatabaseEndpoint::Kind::Embedded && !server.isEmpty())
                connection.setServer(server);
            broken = verify(connection, masterId);
        } catch (...) {
            failure = std::current_exception();
        }
        // Queued to this object: delivered on the UI thread, dropped if the object is gone.
        QMetaObject::invokeMethod(
            this, [this, run, broken, failure] { report(run, broken, failure); },
            Qt::QueuedConnection);
    }));
    m_thread->start();
}

void AuditCheck::report(quint64 run, std::optional<qint64> broken, std::exception_ptr failure)
{
    if (run != m_run)
        return;
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception &error) {
            m_shell.appendLog(QStringLiteral("Audit : ") + app::messageOf(error));
            m_shell.showError(error);
        }
    } else if (broken) {
        m_shell.appendLog(QStringLiteral("Audit : chain broken at No ") + QString::number(*broken));
        m_shell.ShowMessage(brokenMessage(*broken));
    }
    emit finished();
}

} // namespace audit
