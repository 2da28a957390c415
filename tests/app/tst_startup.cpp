// Start-up of the main window: the resource download against a real FTP server on loopback,
// the start-up state, the timers, and the window's own conventions.
#include "TestDoubles.h"
#include "app/ConsoleError.h"
#include "app/InternetStatus.h"
#include "app/PrivateTempFolder.h"
#include "app/ResourceDownload.h"
#include "app/TarvineApplication.h"
#include "app/TfTarvine.h"
#include "data/Connection.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <sys/file.h>

namespace {

// The download must place files under these names in the documents folder, and the tests look them
// up there by the same names.
const QString Sound = QStringLiteral("alarm2.mp3");
const QString Template = QStringLiteral("엑셀파일저장형식.xlsx");
// Resource contents that start as their kind does: an MP3 with its ID3 tag, a zip.
const QByteArray ServerSound = QByteArrayLiteral("ID3 server sound");
const QByteArray ServerTemplate = QByteArrayLiteral("PK\x03\x04 server template");

// pyftpdlib serving a Tarvine_Monitoring folder on 127.0.0.1, counting its connections.
class FtpServer {
public:
    // Lays out the server folder with both files, then starts the script with root, user, password
    // and the log path. The script's first output line is taken as its port; if nothing comes
    // within 10 s, m_port stays 0, which tests check with port() > 0.
    explicit FtpServer(const QString &root, const QByteArray &sound = ServerSound)
        : m_connections(QDir(root).filePath("connections.log"))
    {
        const QDir folder(QDir(root).filePath("Tarvine_Monitoring"));
        QDir().mkpath(folder.path());
        writeFile(folder.filePath(Sound), sound);
        writeFile(folder.filePath(Template), ServerTemplate);
        m_process.start(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(TARVINE_FTP_SERVER), root, "tarvine", "secret", m_connections});
        if (m_process.waitForReadyRead(10000))
            m_port = m_process.readLine().trimmed().toInt();
    }
    // Kills the script and waits for it, so the process is reaped before the temporary folder
    // holding its files is deleted.
    ~FtpServer()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    int port() const { return m_port; }
    // One line in the script's log per connection; a log that was never written means no
    // connection, so 0.
    int connections() const
    {
        QFile log(m_connections);
        return log.open(QIODevice::ReadOnly) ? int(log.readAll().count('\n')) : 0;
    }
    // Static, so tests also use it to place local files; QVERIFY here only returns from this
    // helper.
    static void writeFile(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

private:
    // Path of the log file inside root that the server script appends to.
    QString m_connections;
    QProcess m_process;
    int m_port = 0;
};

// Empty when the file is missing, so a missing file never equals real content.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList logLines(app::TfTarvine &window)
{
    // Empty lines are dropped, so a log with nothing written gives an empty list and one message
    // gives exactly one entry.
    return window.log().toPlainText().split('\n', Qt::SkipEmptyParts);
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    // Deleting the folder removes the Documents folder, the FTP root and whatever a test
    // downloaded, so the next test starts without local files.
    void cleanup();

    void missingFilesAreFetchedOverOneConnection();
    void presentFilesMakeNoConnection();
    void failedDownloadFallsBackToBundledCopies_data();
    void failedDownloadFallsBackToBundledCopies();
    void unconfiguredDownloadUsesBundledCopiesQuietly();
    void unusableSoundPlaysTheBundledCopyUntilDownloadedAgain_data();
    void unusableSoundPlaysTheBundledCopyUntilDownloadedAgain();
    void downloadCutByAFullDiskLeavesNoFile();
    void foldersOfKilledConsolesAreRemovedAtTheNextStart();

    void windowStartsNarrowOnTheSignInPage();
    void planRunsOnceAndScreensBuiltLaterGetTheirSettings();
    void timerFirstCheckRunsOnceAndShowsTheServer();
    void unreachableSqlServerFallsBackWithinTheTimeOut();

    void deferredCallRunsOnceLaterAndHidesTheOverlay();
    void deferredCallHidesTheOverlayWhenTheWorkThrows();
    void uncaughtHandlerErrorIsLoggedAndTheProgramGoesOn();
    void closeAsksFirstAndClosesOnlyOnYes();
    void internetNeedsADefaultRouteOnAnInterfaceUpAndRunning_data();
    void internetNeedsADefaultRouteOnAnInterfaceUpAndRunning();

private:
    // A nullopt endpoint means no download is configured.
    std::unique_ptr<app::TfTarvine> makeWindow(std::optional<app::FtpEndpoint> ftp);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_documents;
    // Non-owning pointers to the doubles of the window that makeWindow built most recently; each
    // call overwrites them.
    testing::ScriptedDialogs *m_dialogs = nullptr;
    testing::RecordingPlayer *m_player = nullptr;
};

void StartupTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_documents = QDir(m_dir->path()).filePath("Documents");
    QDir().mkpath(m_documents);
}

void StartupTest::cleanup()
{
    m_dir.reset();
}

std::unique_ptr<app::TfTarvine> StartupTest::makeWindow(std::optional<app::FtpEndpoint> ftp)
{
    // The doubles' pointers are read before the services are moved into the window.
    testing::TestServices test(m_documents);
    test.services.config.ftp = std::move(ftp);
    m_dialogs = test.dialogs;
    m_player = test.player;
    auto window = std::make_unique<app::TfTarvine>(std::move(test.services));
    // The handler keeps a raw pointer to this window, so it stays valid only while the window
    // lives; each makeWindow call installs a new one.
    app::TarvineApplication::setExceptionHandler(
        [w = window.get()](const std::exception &error) { w->HandleException(error); });
    return window;
}

static app::FtpEndpoint loopbackFtp(int port, const QString &password = QStringLiteral("secret"))
{
    // User and password match what FtpServer gives the script, so only the default password signs
    // in; the last field is the server folder.
    return app::FtpEndpoint{"127.0.0.1", port, "tarvine", password, "Tarvine_Monitoring"};
}

void StartupTest::missingFilesAreFetchedOverOneConnection()
{
    FtpServer server(QDir(m_dir->path()).filePath("ftp"));
    QVERIFY(server.port() > 0);
    auto window = makeWindow(loopbackFtp(server.port()));
    window->FormShow();

    // On failure, all the log lines are joined into the message.
    QVERIFY2(logLines(*window).isEmpty(), qPrintable(logLines(*window).join('|')));
    // Both missing files come over a single connection.
    QCOMPARE(server.connections(), 1);
    QCOMPARE(contentOf(QDir(m_documents).filePath(Sound)), ServerSound);
    QCOMPARE(contentOf(QDir(m_documents).filePath(Template)), ServerTemplate);
    // The player is given the downloaded sound, not a bundled copy.
    QCOMPARE(m_player->file(), QDir(m_documents).filePath(Sound));
}

void StartupTest::presentFilesMakeNoConnection()
{
    FtpServer server(QDir(m_dir->path()).filePath("ftp"));
    FtpServer::writeFile(QDir(m_documents).filePath(Sound), "ID3 local sound");
    FtpServer::writeFile(QDir(m_documents).filePath(Template), "PK\x03\x04 local template");
    auto window = makeWindow(loopbackFtp(server.port()));
    window->FormShow();

    // Gives any connection attempt 200 ms to reach the server's log before the count is taken.
    QTest::qWait(200);
    QCOMPARE(server.connections(), 0);
    // The local file is left exactly as it was.
    QCOMPARE(contentOf(QDir(m_documents).filePath(Sound)), QByteArray("ID3 local sound"));
}

void StartupTest::failedDownloadFallsBackToBundledCopies_data()
{
    QTest::addColumn<bool>("serverUp");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("clientMissing"); // the FTP module is not where the console looks
    // Each row makes the download fail a different way: nothing listening; a wrong password; or
    // the right password with the modules variable pointed at an empty folder.
    QTest::newRow("server down") << false << QStringLiteral("wrong") << false;
    QTest::newRow("login refused") << true << QStringLiteral("wrong") << false;
    QTest::newRow("FTP module missing") << true << QStringLiteral("secret") << true;
}

void StartupTest::failedDownloadFallsBackToBundledCopies()
{
    QFETCH(bool, serverUp);
    QFETCH(QString, password);
    QFETCH(bool, clientMissing);
    const QString noModules = QDir(m_dir->path()).filePath("no-modules");
    QDir().mkpath(noModules);
    if (clientMissing)
        qputenv("TARVINE_MODULES", QFile::encodeName(noModules));
    // The guard unsets the variable on every exit, including a failed check's early return, so
    // later rows and tests see it unset.
    const auto restore = qScopeGuard([] { qunsetenv("TARVINE_MODULES"); });
    std::unique_ptr<FtpServer> server;
    int port = 0;
    if (serverUp) {
        server = std::make_unique<FtpServer>(QDir(m_dir->path()).filePath("ftp"));
        port = server->port();
    } else {
        QTcpServer probe; // a port where nothing listens once the probe is closed
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        // The port is free again once probe is destroyed at the end of this block, so connecting
        // to it is refused.
        port = probe.serverPort();
    }
    auto window = makeWindow(loopbackFtp(port, password));
    window->FormShow();

    // Start-up still finishes and shows the sign-in page despite the failure.
    QVERIFY(window->fields().Reflog);
    QVERIFY(window->isActive(app::Page::Login));
    const QStringList lines = logLines(*window);
    // The failure is logged once, with the "FTP : " prefix.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith("FTP : "), qPrintable(lines.first()));
    if (clientMissing) {
        // The message names the module that was not found, and the server saw no connection.
        QVERIFY2(lines.first().contains("tarvine_ftp"), qPrintable(lines.first()));
        QCOMPARE(server->connections(), 0);
    }
    // Nothing half-downloaded is left, and the bundled sound stands in.
    QVERIFY(!QFile::exists(QDir(m_documents).filePath(Sound)));
    QVERIFY(!QFile::exists(QDir(m_documents).filePath(Template)));
    // The player gets some other existing file; a size over 1000 bytes tells the real bundled
    // sound from short test contents such as ServerSound.
    QVERIFY(QFile::exists(m_player->file()));
    QVERIFY(contentOf(m_player->file()).size() > 1000);
}

void StartupTest::unconfiguredDownloadUsesBundledCopiesQuietly()
{
    // With no server configured, nothing is downloaded and nothing is logged.
    auto window = makeWindow(std::nullopt);
    window->FormShow();
    QVERIFY(window->fields().Reflog);
    QCOMPARE(logLines(*window), QStringList());
    // With Documents empty, pathOf must still give an existing file that holds a zip.
    const QString bundledTemplate = app::ResourceDownload::pathOf(m_documents, Template);
    QVERIFY(QFile::exists(bundledTemplate));
    QVERIFY(contentOf(bundledTemplate).startsWith("PK")); // a real .xlsx (zip) file
    // In a folder of this process, closed to others: not a shared path where another user could
    // have put a file of their own first.
    const QFileInfo folder(QFileInfo(bundledTemplate).absolutePath());
    // All six group and other bits must be clear, which leaves access to the owner only.
    QCOMPARE(int(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                         QFile::ReadOther | QFile::WriteOther | QFile::ExeOther)),
             0);
    // The name must not end in "-bundled". The private folders in
    // foldersOfKilledConsolesAreRemovedAtTheNextStart carry a suffix after "tarvine-bundled-".
    QVERIFY(!folder.fileName().endsWith(QStringLiteral("-bundled")));
}

void StartupTest::unusableSoundPlaysTheBundledCopyUntilDownloadedAgain_data()
{
    QTest::addColumn<QByteArray>("left");
    // Neither an empty file nor an HTML body counts as a sound.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a sound") << QByteArray("<html>550 Failure</html>");
}

// A sound file left empty or damaged (a download cut by a full disk) is as good as missing: the
// bundled sound plays, and the next start with the server reachable downloads it again.
void StartupTest::unusableSoundPlaysTheBundledCopyUntilDownloadedAgain()
{
    QFETCH(QByteArray, left);
    const QString sound = QDir(m_documents).filePath(Sound);
    // The template is valid, so the sound is the only file that needs fetching.
    FtpServer::writeFile(sound, left);
    FtpServer::writeFile(QDir(m_documents).filePath(Template), ServerTemplate);
    {
        auto window = makeWindow(std::nullopt);
        window->FormShow();
        QVERIFY(m_player->file() != sound);
        QVERIFY(contentOf(m_player->file()).size() > 1000);
    }
    FtpServer server(QDir(m_dir->path()).filePath("ftp"));
    auto window = makeWindow(loopbackFtp(server.port()));
    window->FormShow();
    // The unusable sound is fetched over one connection, even though a file of that name already
    // exists.
    QCOMPARE(server.connections(), 1);
    QCOMPARE(contentOf(sound), ServerSound);
    QCOMPARE(m_player->file(), sound);
}

void StartupTest::downloadCutByAFullDiskLeavesNoFile()
{
    // An 8003-byte sound: "ID3" followed by 8000 's'.
    FtpServer server(QDir(m_dir->path()).filePath("ftp"), "ID3" + QByteArray(8000, 's'));
    auto window = makeWindow(loopbackFtp(server.port()));
    {
        // The simulated full disk lasts only while FormShow runs; the block's end removes it.
        const testing::FullDisk full(4000);
        window->FormShow();
    }
    const QStringList lines = logLines(*window);
    QCOMPARE(lines.size(), 1);
    // The logged reason names the sound's final path, and the system's reason follows after ": ".
    QVERIFY2(lines.first().startsWith("FTP : Unable to write to " +
                                      QDir(m_documents).filePath(Sound) + ": "),
             qPrintable(lines.first()));
    // No file is left in Documents, hidden ones included, so neither a partial sound nor a
    // temporary file survives the failed write.
    QCOMPARE(QDir(m_documents).entryList(QDir::Files | QDir::Hidden), QStringList());
    QVERIFY(m_player->file() != QDir(m_documents).filePath(Sound));
    QVERIFY(contentOf(m_player->file()).size() > 1000);
}

namespace {

// A console's private temporary folder whose lock is held by another process, as a running
// console holds it.
class LockHolder {
public:
    // The child opens the lock file, takes an exclusive flock and prints "held". Waiting for that
    // line means the lock is held before the test goes on, and the 120 s sleep keeps it held for
    // the test.
    explicit LockHolder(const QString &folder)
    {
        QDir().mkpath(folder);
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral("-c"),
                         QStringLiteral("import fcntl, sys, time\n"
                                        "f = open(sys.argv[1], 'w')\n"
                                        "fcntl.flock(f, fcntl.LOCK_EX)\n"
                                        "print('held', flush=True)\n"
                                        "time.sleep(120)\n"),
                         QDir(folder).filePath(app::PrivateTempFolder::LockName)});
        m_process.waitForReadyRead(10000);
    }
    // Kills the child if the test did not already do so.
    ~LockHolder() { kill(); }
    void kill()
    {
        m_process.kill(); // SIGKILL: no chance to clean up
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
};

// Sets the lock file's modification time 60 s in the past, so it looks older than a freshly made
// one; "young" keeps its fresh time.
void ageLockFile(const QString &folder)
{
    QFile lock(QDir(folder).filePath(app::PrivateTempFolder::LockName));
    QVERIFY(lock.open(QIODevice::ReadWrite));
    QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                             QFileDevice::FileModificationTime));
}

} // namespace

void StartupTest::foldersOfKilledConsolesAreRemovedAtTheNextStart()
{
    const QDir root(QDir(m_dir->path()).filePath("tmp"));
    // Folders named with this prefix are the ones removeAbandoned examines; "other-program" lacks
    // it.
    const QString prefix = root.filePath(QString::fromLatin1(app::PrivateTempFolder::Prefix));
    LockHolder killed(prefix + "killed");
    LockHolder running(prefix + "running");
    FtpServer::writeFile(prefix + "killed/alarm2.mp3", "ID3");
    // The kernel drops a flock when its holder dies, so this leaves a lock file that no one holds,
    // which is the state a killed console leaves behind.
    killed.kill();
    // This process holds one itself, as the console holds its own folder.
    QDir().mkpath(prefix + "own");
    QFile own(prefix + "own/" + app::PrivateTempFolder::LockName);
    QVERIFY(own.open(QIODevice::WriteOnly));
    // LOCK_NB returns at once; 0 means this process now holds the lock. The QFile stays open to
    // the end of the test, so the lock stays held.
    QCOMPARE(::flock(own.handle(), LOCK_EX | LOCK_NB), 0);
    QDir().mkpath(prefix + "unlocked"); // no lock file: made by a console that does not lock
    QDir().mkpath(root.filePath("other-program"));
    for (const char *name : {"killed", "running", "own"})
        ageLockFile(prefix + name);
    QDir().mkpath(prefix + "young"); // a lock file just made, its lock about to be taken
    // The temporary QFile closes at the end of the statement, leaving an empty lock file with a
    // fresh time that no one locks.
    QVERIFY(QFile(prefix + "young/" + app::PrivateTempFolder::LockName).open(QIODevice::WriteOnly));

    // Only "killed" is both aged and unheld, so one folder is removed. "running" and "own" are
    // held, "young" is too new, "unlocked" has no lock file, and "other-program" lacks the prefix.
    QCOMPARE(app::PrivateTempFolder::removeAbandoned(root.path()), 1);
    QCOMPARE(root.entryList(QDir::Dirs | QDir::NoDotAndDotDot),
             (QStringList{"other-program", "tarvine-bundled-own", "tarvine-bundled-running",
                          "tarvine-bundled-unlocked", "tarvine-bundled-young"}));
}

void StartupTest::windowStartsNarrowOnTheSignInPage()
{
    auto window = makeWindow(std::nullopt);
    QCOMPARE(window->objectName(), QString("fTarvine"));
    QCOMPARE(window->windowTitle(), QString("Vantrel PC 버전"));
    // Before show, the window has the narrow sign-in size and start-up has not run, so Reflog is
    // false; show() runs start-up.
    QCOMPARE(window->size(), QSize(450, 855));
    QVERIFY(!window->fields().Reflog);
    window->show();
    QVERIFY(window->fields().Reflog);
    QCOMPARE(window->activePage()->objectName(), QString("TabItemLogin"));
    // The sign-in state start-up leaves: alarm on, master ID 0, staff user.
    QCOMPARE(window->signIn().AlarmNotifyOn, 1);
    QCOMPARE(window->signIn().LoginMasterID, 0);
    QVERIFY(window->signIn().IsStaffUser);

    QStringList pages;
    // The tab pages must follow AllPages order, each page's objectName matching pageName.
    for (int i = 0; i < window->TabControl1()->count(); ++i)
        pages << window->TabControl1()->widget(i)->objectName();
    QStringList names;
    for (app::Page page : app::AllPages)
        names << app::pageName(page);
    QCOMPARE(pages, names);
}

void StartupTest::planRunsOnceAndScreensBuiltLaterGetTheirSettings()
{
    QFile env(QDir(m_documents).filePath("Env.ini"));
    QVERIFY(env.open(QIODevice::WriteOnly));
    // Env.ini turns the alarm off, so applying the settings visibly overrides the reset value of
    // 1.
    env.write("[Alarm]\nG=0\n");
    env.close();
    auto window = makeWindow(std::nullopt);
    QStringList seen;
    // Joined before start-up, this callback runs when the settings are applied; it sees Env.ini's
    // 0 and the sign-in state already set to 0, hence "0/0".
    window->joinSettings([&](const app::EnvSettings::Values &values) {
        seen << QStringLiteral("settings alarm=%1/%2")
                    .arg(values.alarmNotifyOn)
                    .arg(window->signIn().AlarmNotifyOn);
    });
    // The plan replaces the default start-up with four steps, and seen records the order in which
    // they run.
    window->setStartupPlan({
        [&] {
            window->resetSignInState();
            seen << QStringLiteral("reset alarm=%1").arg(window->signIn().AlarmNotifyOn);
        },
        [&] { window->applyEnvSettings(); },
        [&] {
            window->showSignIn();
            seen << QStringLiteral("sign-in ") + window->activePage()->objectName();
        },
        [&] {
            window->finishStartup();
            seen << QStringLiteral("finish reflog=%1").arg(window->fields().Reflog);
        },
    });
    window->FormShow();
    // The second call runs no step, so seen holds each entry once.
    window->FormShow(); // once only
    QCOMPARE(seen, QStringList({"reset alarm=1", "settings alarm=0/0", "sign-in TabItemLogin",
                                "finish reflog=1"}));

    // A screen built after the start-up read Env.ini gets its share when it joins.
    window->joinSettings([&](const app::EnvSettings::Values &values) {
        seen << QStringLiteral("late alarm=%1").arg(values.alarmNotifyOn);
    });
    // The late joiner is called at once with the values read at start-up, without another
    // FormShow.
    QCOMPARE(seen.last(), QStringLiteral("late alarm=0"));
}

void StartupTest::timerFirstCheckRunsOnceAndShowsTheServer()
{
    auto window = makeWindow(std::nullopt);
    // The timer fires on its own after construction and must stop after its one run, within 2 s.
    QTRY_VERIFY_WITH_TIMEOUT(!window->findChild<QTimer *>("TimerFirstCheck")->isActive(), 2000);
    // The test services' default database is connected by that check.
    QVERIFY(window->UniConnection1().connected());
}

void StartupTest::unreachableSqlServerFallsBackWithinTheTimeOut()
{
    // Primary: a closed port. Fallback: a socket that accepts and never answers.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const QString closed = QStringLiteral("127.0.0.1:%1").arg(probe.serverPort());
    // Closing frees the port, so connecting to the primary is refused.
    probe.close();
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    const QString fallback = QStringLiteral("127.0.0.1:%1").arg(silent.serverPort());

    testing::TestServices test(m_documents);
    test.services.database.kind = data::DatabaseEndpoint::Kind::SqlServer;
    test.services.database.primaryHost = closed;
    test.services.database.fallbackHost = fallback;
    // With a 1 s time-out, the 4000 ms bound below allows for the silent fallback plus a margin.
    test.services.database.connectTimeoutSeconds = 1;
    app::TfTarvine window(std::move(test.services));
    // Stopping the timer makes the direct call below the only check, so the spy counts it once.
    window.findChild<QTimer *>("TimerFirstCheck")->stop();
    QSignalSpy serverShown(&window, &app::TfTarvine::databaseServerShown);

    QElapsedTimer elapsed;
    elapsed.start();
    // Runs synchronously, so elapsed covers the whole check, both hosts included.
    window.TimerFirstCheckTimer();
    QVERIFY2(elapsed.elapsed() < 4000, qPrintable(QString::number(elapsed.elapsed())));
    QCOMPARE(serverShown.size(), 1);
    // The server shown is the fallback, the last host tried, even though it never connects.
    QCOMPARE(serverShown.at(0).at(0).toString(), fallback);
    QVERIFY(!window.UniConnection1().connected());
    QCOMPARE(logLines(window), QStringList()); // the failure is left to later actions
}

void StartupTest::deferredCallRunsOnceLaterAndHidesTheOverlay()
{
    auto window = makeWindow(std::nullopt);
    int runs = 0;
    // deferredCall shows the overlay with this message at once and runs the work on a later pass
    // of the event loop, so runs is still 0 right after.
    window->deferredCall(QStringLiteral("로그인중입니다."), [&] {
        QVERIFY(window->waitDialog().isShown());
        ++runs;
    });
    QCOMPARE(runs, 0);
    QCOMPARE(window->waitDialog().message(), QString("로그인중입니다."));
    // QTRY_COMPARE spins the event loop until the work has run.
    QTRY_COMPARE(runs, 1);
    QVERIFY(!window->waitDialog().isShown());
    // TimerProcedure is stopped after the one run; the 250 ms wait below shows there is no second
    // run.
    QVERIFY(!window->findChild<QTimer *>("TimerProcedure")->isActive());
    QTest::qWait(250);
    QCOMPARE(runs, 1);
}

void StartupTest::deferredCallHidesTheOverlayWhenTheWorkThrows()
{
    auto window = makeWindow(std::nullopt);
    window->deferredCall(QStringLiteral("등록중입니다."),
                         [] { throw std::runtime_error("broken"); });
    QTRY_VERIFY(!window->waitDialog().isShown());
    // The thrown error reaches the log with the "HE : " prefix, and the overlay is hidden anyway.
    QVERIFY(window->log().toPlainText().contains("HE : broken"));
}

void StartupTest::uncaughtHandlerErrorIsLoggedAndTheProgramGoesOn()
{
    auto window = makeWindow(std::nullopt);
    // Thrown from a queued call outside any try in the test; the handler set in makeWindow routes
    // it to HandleException.
    QTimer::singleShot(0, window.get(), [] { throw app::ConsoleError("Unable to write to X"); });
    QTRY_COMPARE(logLines(*window), QStringList{"HE : Unable to write to X"});
    // The error only goes to the log; no message box is shown.
    QCOMPARE(m_dialogs->messages, QStringList());
}

void StartupTest::internetNeedsADefaultRouteOnAnInterfaceUpAndRunning_data()
{
    QTest::addColumn<QByteArray>("route");
    QTest::addColumn<bool>("connected");
    // The loopback interface is always up and running; a default route is destination 00000000.
    QTest::newRow("default route on an interface up")
        << QByteArray("lo\t00000000\t0100007F\t0003") << true;
    QTest::newRow("default route on no interface")
        << QByteArray("nosuchif9\t00000000\t0100007F\t0003") << false;
    QTest::newRow("no default route") << QByteArray("lo\t0000007F\t00000000\t0001") << false;
}

void StartupTest::internetNeedsADefaultRouteOnAnInterfaceUpAndRunning()
{
    QFETCH(QByteArray, route);
    QFETCH(bool, connected);
    const QString table = QDir(m_dir->path()).filePath("route");
    // A header row plus the row under test, tab-separated; RouteInternetStatus reads this file
    // instead of the system's table.
    FtpServer::writeFile(table, "Iface\tDestination\tGateway\tFlags\n" + route + '\n');
    QCOMPARE(app::RouteInternetStatus(table).connected(), connected);
}

void StartupTest::closeAsksFirstAndClosesOnlyOnYes()
{
    auto window = makeWindow(std::nullopt);
    window->show();
    // The scripted dialog refuses the first question; the second close gets yes.
    m_dialogs->answers = {false};
    // A refused close returns false, and the window stays visible.
    QVERIFY(!window->close());
    QVERIFY(window->isVisible());
    m_dialogs->answers = {true};
    QVERIFY(window->close());
    // Each close asked the same question, so it is recorded twice.
    QCOMPARE(m_dialogs->questions,
             QStringList(2, "Vantrel PC모니터링 프로그램을 종료하시겠습니까?"));
}

int main(int argc, char **argv)
{
    // The program's own application object is needed here, because makeWindow installs the
    // exception handler on it.
    app::TarvineApplication application(argc, argv);
    // Keeps closing the window in closeAsksFirstAndClosesOnlyOnYes from quitting the application
    // in the middle of the run.
    application.setQuitOnLastWindowClosed(false);
    StartupTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
