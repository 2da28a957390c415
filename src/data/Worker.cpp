#include "data/Worker.h"

#include "app/VectorRegisters.h"

namespace data {

Worker::Worker(DatabaseEndpoint endpoint, QObject *parent)
    : QObject(parent), m_endpoint(std::move(endpoint)), m_home(new QObject)
{
    m_thread.setObjectName(QStringLiteral("DatabaseWorker"));
    m_home->moveToThread(&m_thread);
    m_thread.start();
}

Worker::~Worker()
{
    // The connection belongs to the worker thread (the ODBC back end's Qt SQL connection may
    // only be used and removed there): closed there, after the job that may still be running.
    QMetaObject::invokeMethod(
        m_home, [this] { m_connection.reset(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    delete m_home;
}

void Worker::open()
{
    QMetaObject::invokeMethod(m_home, [this] {
        try {
            connection().open();
        } catch (const std::exception &) {
            // The next job opens it again and reports the failure.
        }
    });
}

Connection &Worker::connection()
{
    if (!m_connection)
        m_connection = std::make_unique<Connection>(m_endpoint);
    return *m_connection;
}

void Worker::deliverFailure(const std::exception_ptr &error,
                            const std::function<void(const std::exception &)> &failed)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &failure) {
        failed(failure);
    }
}

void Worker::enqueue(QObject *receiver, Job job)
{
    ++m_pending;
    QPointer<QObject> guard(receiver);
    QMetaObject::invokeMethod(
        m_home,
        [this, guard, job = std::move(job)] {
            // The job catches its own failures, opening the connection included. Jobs read long
            // periods in tight loops, which the vector state left by earlier work would slow.
            app::clearUpperVectorHalves();
            Delivery deliver = job(connection());
            // Back on this object's thread; the event is discarded if this object goes first.
            QMetaObject::invokeMethod(
                this,
                [this, guard, deliver = std::move(deliver)] {
                    --m_pending;
                    if (guard) {
                        app::clearUpperVectorHalves();
                        deliver();
                    }
                    emit answered();
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

} // namespace data
