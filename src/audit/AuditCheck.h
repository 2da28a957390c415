#pragma once

#include <QObject>
#include <memory>
#include <optional>

class QThread;

namespace app {
class Shell;
}

namespace audit {

// The check of the signed-in owner's audit chain at sign-in. It starts once the sign-in (and its
// first dashboard refresh) is done and runs on a thread of its own with a connection of its own,
// so neither waits for it; the result comes back to the UI thread, where a broken chain is shown
// as "감사 기록이 변경된 흔적이 있습니다. (기록 번호 {No})" and the console goes on. A result for
// an earlier sign-in is dropped.
class AuditCheck : public QObject {
    Q_OBJECT
public:
    explicit AuditCheck(app::Shell &shell, QObject *parent = nullptr);
    ~AuditCheck() override; // waits for a check still running

    // The operator's text of a chain broken at row `no`.
    static QString brokenMessage(qint64 no);

public slots:
    void start();

signals:
    // The check of the current sign-in ended (shown to the operator first when it found a row).
    void finished();

private:
    void run();
    void report(quint64 run, std::optional<qint64> broken, std::exception_ptr failure);

    app::Shell &m_shell;
    std::unique_ptr<QThread> m_thread;
    quint64 m_run = 0;
};

} // namespace audit
