#pragma once

#include "data/Connection.h"

#include <QObject>
#include <QPointer>
#include <QThread>
#include <exception>
#include <functional>
#include <memory>

namespace data {

// A database connection of its own on a thread of its own, for the statements that must not hold
// the user-interface thread: the periodic refreshes and the long reads. A slow or locked database
// then delays their results, never the window.
//
// Jobs are functions of the worker's connection, run one at a time in the order they were posted.
// Their answer (the value, or the exception the job threw) is handed back on the thread that owns
// this object, through its event loop, and only while the receiver given with the job still
// lives. A job must not touch widgets or anything else of the user-interface thread: it reads
// what it was given and returns a finished value.
//
// The connection has the console's endpoint: the embedded file in WAL mode with its busy
// time-out, SQL Server with its fallback host and the statement time-out. A job finding it closed
// opens it (implicit connect). It is closed on the worker thread when this object is destroyed;
// that waits for a job still running.
class Worker : public QObject {
    Q_OBJECT
public:
    explicit Worker(DatabaseEndpoint endpoint, QObject *parent = nullptr);
    ~Worker() override;

    // Opens the connection ahead of the jobs, without an answer (a failure is the next job's).
    // Opening the embedded file may have to write (the schema it completes), which another
    // program's long write would hold up: better before the first job than during it.
    void open();

    // Jobs posted whose answer has not been handed back yet.
    int pending() const { return m_pending; }

    // Runs job(connection) on the worker thread; then, on this object's thread and only while
    // `receiver` lives, done(value), or failed(error) with what the job threw.
    template <class T>
    void post(QObject *receiver, std::function<T(Connection &)> job, std::function<void(T)> done,
              std::function<void(const std::exception &)> failed)
    {
        enqueue(receiver,
                [job = std::move(job), done = std::move(done),
                 failed = std::move(failed)](Connection &connection) -> Delivery {
                    try {
                        auto value = std::make_shared<T>(job(connection));
                        return [done, value] { done(std::move(*value)); };
                    } catch (...) {
                        return [failed, error = std::current_exception()] {
                            deliverFailure(error, failed);
                        };
                    }
                });
    }

signals:
    // An answer was handed back (or dropped because its receiver was gone).
    void answered();

private:
    using Delivery = std::function<void()>;
    using Job = std::function<Delivery(Connection &)>;

    void enqueue(QObject *receiver, Job job);
    static void deliverFailure(const std::exception_ptr &error,
                               const std::function<void(const std::exception &)> &failed);
    Connection &connection(); // worker thread only

    DatabaseEndpoint m_endpoint;
    int m_pending = 0;
    QThread m_thread;
    QObject *m_home;                          // lives on the worker thread; jobs run in its context
    std::unique_ptr<Connection> m_connection; // created, used and closed on the worker thread
};

} // namespace data
