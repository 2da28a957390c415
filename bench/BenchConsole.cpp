/*
 * Builds the services that the benchmarks hand to the console and the small helpers their mains
 * share. services fills an embedded database endpoint with the real dialogs, clock and
 * connectivity, a fixed Wi-Fi name and a player that only records what it is told; cpuMs,
 * stopTimers and argument are called from the benchmark mains.
 */
#include "BenchConsole.h"

#include "app/Clock.h"
#include "app/Dialogs.h"
#include "app/InternetStatus.h"
#include "app/VectorRegisters.h"
#include "app/WifiInfo.h"

#include <QTimer>
#include <ctime>
#include <memory>

namespace bench {

namespace {

// Keeps the file and a Playing or Stopped state so that callers asking the player get consistent
// answers; nothing else happens on play.
class SilentPlayer : public app::AlarmPlayer {
public:
    void setFile(const QString &path) override { m_file = path; }
    QString file() const override { return m_file; }
    State state() const override { return m_state; }
    void play() override { m_state = State::Playing; }
    void stop() override { m_state = State::Stopped; }

private:
    QString m_file;
    State m_state = State::Stopped;
};

} // namespace

app::Services services(const QString &documentsFolder, const QString &databasePath)
{
    app::Services services;
    services.config.documentsFolder = documentsFolder;
    services.database.kind = data::DatabaseEndpoint::Kind::Embedded;
    services.database.embeddedPath = databasePath;
    services.dialogs = std::make_unique<app::QtDialogs>();
    services.clock = std::make_unique<app::SystemClock>();
    services.internet = std::make_unique<app::RouteInternetStatus>();
    services.player = std::make_unique<SilentPlayer>();
    services.wifi = std::make_unique<app::FixedWifiInfo>(QStringLiteral("BENCH"));
    return services;
}

void startClean()
{
    app::clearUpperVectorHalves();
}

double cpuMs()
{
    timespec t{};
    // CLOCK_PROCESS_CPUTIME_ID counts every thread of the process, so work on worker threads is
    // included; 1 s and 250,000,000 ns give 1250 ms.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

void stopTimers(QObject &window)
{
    // findChildren searches recursively, so nested timers stop too; timers created or started
    // afterwards are not touched.
    for (QTimer *timer : window.findChildren<QTimer *>())
        timer->stop();
}

int argument(const QStringList &args, const QString &name, int fallback)
{
    const qsizetype at = args.indexOf(name);
    // Only the first occurrence of the name counts, and a name given last falls back; a value that
    // is not a number yields 0 from toInt, not the fallback.
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1).toInt() : fallback;
}

} // namespace bench
