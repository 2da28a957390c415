/*
 * Implements the doubles for console tests. The scripted dialogs log each request and use up
 * queued answers from the front. The recording player logs its calls. TestServices puts all the
 * doubles into one Services set and keeps raw pointers to them. FullDisk caps the file size
 * through RLIMIT_FSIZE, and openWorkerConnection waits for a worker to open its connection.
 */
#include "TestDoubles.h"

#include "data/Connection.h"
#include "data/Worker.h"

#include <QDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

namespace testing {

bool ScriptedDialogs::confirm(const QString &text, Icon)
{
    // The question is recorded even when no answer is queued.
    questions.append(text);
    // An empty queue answers No.
    if (answers.empty())
        return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

QString ScriptedDialogs::saveFileName(const QString &title, const QString &suggestedName,
                                      const QString &filter)
{
    fileDialogs.append(suggestedName);
    fileDialogTitles.append(title);
    fileDialogFilters.append(filter);
    // An empty queue returns an empty name, as a cancelled dialog would.
    if (fileNames.empty())
        return {};
    const QString name = fileNames.front();
    fileNames.pop_front();
    return name;
}

void RecordingPlayer::play()
{
    calls.append(QStringLiteral("play"));
    current = State::Playing;
}

void RecordingPlayer::stop()
{
    calls.append(QStringLiteral("stop"));
    current = State::Stopped;
}

TestServices::TestServices(const QString &folder)
{
    services.config.documentsFolder = folder;
    services.config.deviceHost = QStringLiteral("127.0.0.1");
    services.config.devicePort = 0;
    services.config.dataServerHost = QStringLiteral("127.0.0.1");
    services.database.kind = data::DatabaseEndpoint::Kind::Embedded;
    services.database.embeddedPath = QDir(folder).filePath(QStringLiteral("Tarvine.db"));

    // Each raw pointer is taken before ownership moves into services, so tests keep access to the
    // doubles.
    auto scripted = std::make_unique<ScriptedDialogs>();
    dialogs = scripted.get();
    services.dialogs = std::move(scripted);
    auto settableClock = std::make_unique<SettableClock>();
    clock = settableClock.get();
    services.clock = std::move(settableClock);
    auto settableInternet = std::make_unique<SettableInternet>();
    internet = settableInternet.get();
    services.internet = std::move(settableInternet);
    auto recordingPlayer = std::make_unique<RecordingPlayer>();
    player = recordingPlayer.get();
    services.player = std::move(recordingPlayer);
    services.wifi = std::make_unique<app::FixedWifiInfo>(QStringLiteral("TARVINE_TEST"));
}

FullDisk::FullDisk(qint64 bytes)
{
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered; the saved value is put back by the destructor.
    m_previous = limit.rlim_cur;
    limit.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FullDisk::~FullDisk()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(m_previous);
    setrlimit(RLIMIT_FSIZE, &limit);
}

bool openWorkerConnection(data::Worker &worker)
{
    QObject receiver;
    bool open = false;
    // The job opens the connection on the worker. The success callback, delivered through
    // receiver, sets open, and the error callback ignores the exception.
    worker.post<bool>(
        &receiver,
        [](data::Connection &connection) {
            connection.open();
            return true;
        },
        [&open](bool) { open = true; }, [](const std::exception &) {});
    // The wait ends once open is set or no job is pending, for at most 20 seconds. The result is
    // true only if the success callback ran.
    return QTest::qWaitFor([&open, &worker] { return open || worker.pending() == 0; }, 20000) &&
           open;
}

} // namespace testing
