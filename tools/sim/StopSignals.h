#pragma once

#include <QObject>

class QSocketNotifier;

namespace sim {

// Turns SIGTERM and SIGINT into a `stopRequested` signal on the event loop (through a pipe, as a
// signal handler may do nothing else safely).
class StopSignals : public QObject {
    Q_OBJECT
public:
    explicit StopSignals(QObject *parent = nullptr);
    ~StopSignals() override;

    static bool requested();

signals:
    void stopRequested();

private:
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace sim
