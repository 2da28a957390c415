#include "history/ExportRun.h"

#include "app/VectorRegisters.h"
#include "app/WaitDialog.h"

#include <QEventLoop>
#include <QThread>
#include <exception>
#include <memory>

namespace history {

void runBehindOverlay(app::WaitDialog &wait, const QString &message,
                      const std::function<void()> &work)
{
    wait.Show(message);
    std::exception_ptr failure;
    std::unique_ptr<QThread> worker(QThread::create([&work, &failure] {
        // An export is one long loop over the period, which the vector state the thread was
        // started with would slow.
        app::clearUpperVectorHalves();
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    // The loop may also end early when the application quits; the work is waited for anyway,
    // since it uses what this frame owns.
    if (!worker->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker->wait();
    wait.Hide();
    if (failure)
        std::rethrow_exception(failure);
}

QString safeFileName(const QString &name)
{
    QString safe = name;
    for (QChar &c : safe) {
        if (c.unicode() < 0x20 || QStringView(u"/\\:*?\"<>|").contains(c))
            c = u'_';
    }
    return safe;
}

} // namespace history
