// Start-up of the main window: the resource download against a real FTP server on loopback,
// the start-up state, the timers, and the window's own conventions.
#include "TestDoubles.h"
#include "app/ConsoleError.h"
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
#include <QStackedWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

const QString Sound = QStringLiteral("alarm2.mp3");
const QString Template = QStringLiteral("엑셀파일저장형식.xlsx");

// pyftpdlib serving a Tarvine_Monitoring folder on 127.0.0.1, counting its connections.
class FtpServer {
public:
    explicit FtpServer(const QString &root) : m_connections(QDir(root).filePath("connections.log"))
    {
        const QDir folder(QDir(root).filePath("Tarvine_Monitoring"));
        QDir().mkpath(folder.path());
        writeFile(folder.filePath(Sound), "server sound");
        writeFile(folder.filePath(Template), "server template");
        m_process.start(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(TARVINE_FTP_SERVER), root, "tarvine", "secret", m_connections});
        if (m_process.waitForReadyRead(10000))
            m_port = m_process.readLine().trimmed().toInt();
    }
    ~FtpServer()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    int port() const { return m_port; }
    int connections() const
    {
        QFile log(m_connections);
        return log.open(QIODevice::ReadOnly) ? int(log.readAll().count('\n')) : 0;
    }
    static void writeFile(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

private:
    QString m_connections;
    QProcess m_process;
    int m_port = 0;
};

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList logLines(app::TfTarvine &window)
{
    return window.Memo1()->toPlainText().split('\n', Qt::SkipEmptyParts);
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void missingFilesAreFetchedOverOneConnection();
    void presentFilesMakeNoConnection();
    void failedDownloadFallsBackToBundledCopies_data();
    void failedDownloadFallsBackToBundledCopies();
    void unconfiguredDownloadUsesBundledCopiesQuietly();

    void windowStartsNarrowOnTheSignInPage();
    void timersHaveTheirIntervalsAndStartState();
    void timerFirstCheckRunsOnceAndShowsTheServer();
    void unreachableSqlServerFallsBackWithinTheTimeOut();

    void deferredCallRunsOnceLaterAndHidesTheOverlay();
    void deferredCallHidesTheOverlayWhenTheWorkThrows();
    void uncaughtHandlerErrorIsLoggedAndTheProgramGoesOn();
    void closeAsksFirstAndClosesOnlyOnYes();

private:
    std::unique_ptr<app::TfTarvine> makeWindow(std::optional<app::FtpEndpoint> ftp);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_documents;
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
    testing::TestServices test(m_documents);
    test.services.config.ftp = std::move(ftp);
    m_dialogs = test.dialogs;
    m_player = test.player;
    auto window = std::make_unique<app::TfTarvine>(std::move(test.services));
    app::TarvineApplication::setExceptionHandler(
        [w = window.get()](const std::exception &error) { w->HandleException(error); });
    return window;
}

static app::FtpEndpoint loopbackFtp(int port, const QString &password = QStringLiteral("secret"))
{
    return app::FtpEndpoint{"127.0.0.1", port, "tarvine", password, "Tarvine_Monitoring"};
}

void StartupTest::missingFilesAreFetchedOverOneConnection()
{
    FtpServer server(QDir(m_dir->path()).filePath("ftp"));
    QVERIFY(server.port() > 0);
    auto window = makeWindow(loopbackFtp(server.port()));
    window->FormShow();

    QVERIFY2(logLines(*window).isEmpty(), qPrintable(logLines(*window).join('|')));
    QCOMPARE(server.connections(), 1);
    QCOMPARE(contentOf(QDir(m_documents).filePath(Sound)), QByteArray("server sound"));
    QCOMPARE(contentOf(QDir(m_documents).filePath(Template)), QByteArray("server template"));
    QCOMPARE(m_player->file(), QDir(m_documents).filePath(Sound));
    QCOMPARE(window->fields().MP3Files, QDir(m_documents).filePath(Sound));
}

void StartupTest::presentFilesMakeNoConnection()
{
    FtpServer server(QDir(m_dir->path()).filePath("ftp"));
    FtpServer::writeFile(QDir(m_documents).filePath(Sound), "local sound");
    FtpServer::writeFile(QDir(m_documents).filePath(Template), "local template");
    auto window = makeWindow(loopbackFtp(server.port()));
    window->FormShow();

    QTest::qWait(200);
    QCOMPARE(server.connections(), 0);
    QCOMPARE(contentOf(QDir(m_documents).filePath(Sound)), QByteArray("local sound"));
}

void StartupTest::failedDownloadFallsBackToBundledCopies_data()
{
    QTest::addColumn<bool>("serverUp");
    QTest::newRow("server down") << false;
    QTest::newRow("login refused") << true;
}

void StartupTest::failedDownloadFallsBackToBundledCopies()
{
    QFETCH(bool, serverUp);
    std::unique_ptr<FtpServer> server;
    int port = 0;
    if (serverUp) {
        server = std::make_unique<FtpServer>(QDir(m_dir->path()).filePath("ftp"));
        port = server->port();
    } else {
        QTcpServer probe; // a port where nothing listens once the probe is closed
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    auto window = makeWindow(loopbackFtp(port, QStringLiteral("wrong")));
    window->FormShow();

    QVERIFY(window->fields().Reflog);
    QVERIFY(window->isActive("TabItemLogin"));
    const QStringList lines = logLines(*window);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith("FTP : "), qPrintable(lines.first()));
    // Nothing half-downloaded is left, and the bundled sound stands in.
    QVERIFY(!QFile::exists(QDir(m_documents).filePath(Sound)));
    QVERIFY(!QFile::exists(QDir(m_documents).filePath(Template)));
    QVERIFY(QFile::exists(m_player->file()));
    QVERIFY(contentOf(m_player->file()).size() > 1000);
    QCOMPARE(window->fields().MP3Files, QDir(m_documents).filePath(Sound));
}

void StartupTest::unconfiguredDownloadUsesBundledCopiesQuietly()
{
    auto window = makeWindow(std::nullopt);
    window->FormShow();
    QVERIFY(window->fields().Reflog);
    QCOMPARE(logLines(*window), QStringList());
    const QString bundledTemplate = app::ResourceDownload::pathOf(m_documents, Template);
    QVERIFY(QFile::exists(bundledTemplate));
    QVERIFY(contentOf(bundledTemplate).startsWith("PK")); // a real .xlsx (zip) file
    // In a folder of this process, closed to others: not a shared path where another user could
    // have put a file of their own first.
    const QFileInfo folder(QFileInfo(bundledTemplate).absolutePath());
    QCOMPARE(int(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                         QFile::ReadOther | QFile::WriteOther | QFile::ExeOther)),
             0);
    QVERIFY(!folder.fileName().endsWith(QStringLiteral("-bundled")));
}

void StartupTest::windowStartsNarrowOnTheSignInPage()
{
    auto window = makeWindow(std::nullopt);
    QCOMPARE(window->objectName(), QString("fTarvine"));
    QCOMPARE(window->windowTitle(), QString("Vantrel PC 버전"));
    QCOMPARE(window->size(), QSize(450, 855));
    QVERIFY(!window->fields().Reflog);
    window->show();
    QVERIFY(window->fields().Reflog);
    QCOMPARE(window->activePage()->objectName(), QString("TabItemLogin"));
    QCOMPARE(window->signIn().AlarmNotifyOn, 1);
    QCOMPARE(window->signIn().LoginMasterID, 0);
    QVERIFY(window->signIn().IsStaffUser);

    QStringList pages;
    for (int i = 0; i < window->TabControl1()->count(); ++i)
        pages << window->TabControl1()->widget(i)->objectName();
    QCOMPARE(pages, app::TfTarvine::pageNames());
}

void StartupTest::timersHaveTheirIntervalsAndStartState()
{
    auto window = makeWindow(std::nullopt);
    const struct {
        const char *name;
        int interval;
        bool active;
    } expected[] = {
        {"TimerFirstCheck", 500, true},
        {"Timer_Check", 1000, true},
        {"Timer_Update", 60000, true},
        {"TimerTempCheck", 3000, true},
        {"TimerProcedure", 100, false},
        {"TimerControllerAllSearch", 1000, false},
    };
    for (const auto &timer : expected) {
        QTimer *actual = window->timer(timer.name);
        QCOMPARE(actual->interval(), timer.interval);
        QVERIFY2(actual->isActive() == timer.active, timer.name);
    }
}

void StartupTest::timerFirstCheckRunsOnceAndShowsTheServer()
{
    auto window = makeWindow(std::nullopt);
    QTRY_VERIFY_WITH_TIMEOUT(!window->timer("TimerFirstCheck")->isActive(), 2000);
    QVERIFY(window->UniConnection1().connected());
}

void StartupTest::unreachableSqlServerFallsBackWithinTheTimeOut()
{
    // Primary: a closed port. Fallback: a socket that accepts and never answers.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const QString closed = QStringLiteral("127.0.0.1:%1").arg(probe.serverPort());
    probe.close();
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    const QString fallback = QStringLiteral("127.0.0.1:%1").arg(silent.serverPort());

    testing::TestServices test(m_documents);
    test.services.database.kind = data::DatabaseEndpoint::Kind::SqlServer;
    test.services.database.primaryHost = closed;
    test.services.database.fallbackHost = fallback;
    test.services.database.connectTimeoutSeconds = 1;
    app::TfTarvine window(std::move(test.services));
    window.timer("TimerFirstCheck")->stop();
    auto *textServer = new QLabel(window.page("TabItemLogin"));
    textServer->setObjectName("TextServer");

    QElapsedTimer elapsed;
    elapsed.start();
    window.TimerFirstCheckTimer();
    QVERIFY2(elapsed.elapsed() < 4000, qPrintable(QString::number(elapsed.elapsed())));
    QCOMPARE(textServer->text(), fallback);
    QVERIFY(!window.UniConnection1().connected());
    QCOMPARE(logLines(window), QStringList()); // the failure is left to later actions
}

void StartupTest::deferredCallRunsOnceLaterAndHidesTheOverlay()
{
    auto window = makeWindow(std::nullopt);
    int runs = 0;
    window->deferredCall(QStringLiteral("로그인중입니다."), [&] {
        QVERIFY(window->waitDialog().isShown());
        ++runs;
    });
    QCOMPARE(runs, 0);
    QCOMPARE(window->waitDialog().message(), QString("로그인중입니다."));
    QTRY_COMPARE(runs, 1);
    QVERIFY(!window->waitDialog().isShown());
    QVERIFY(!window->timer("TimerProcedure")->isActive());
    QTest::qWait(250);
    QCOMPARE(runs, 1);
}

void StartupTest::deferredCallHidesTheOverlayWhenTheWorkThrows()
{
    auto window = makeWindow(std::nullopt);
    window->deferredCall(QStringLiteral("등록중입니다."),
                         [] { throw std::runtime_error("broken"); });
    QTRY_VERIFY(!window->waitDialog().isShown());
    QVERIFY(window->Memo1()->toPlainText().contains("HE : broken"));
}

void StartupTest::uncaughtHandlerErrorIsLoggedAndTheProgramGoesOn()
{
    auto window = makeWindow(std::nullopt);
    QTimer::singleShot(0, window.get(), [] { throw app::ConsoleError("Unable to write to X"); });
    QTRY_COMPARE(logLines(*window), QStringList{"HE : Unable to write to X"});
    QCOMPARE(m_dialogs->messages, QStringList());
}

void StartupTest::closeAsksFirstAndClosesOnlyOnYes()
{
    auto window = makeWindow(std::nullopt);
    window->show();
    m_dialogs->answers = {false};
    QVERIFY(!window->close());
    QVERIFY(window->isVisible());
    m_dialogs->answers = {true};
    QVERIFY(window->close());
    QCOMPARE(m_dialogs->questions,
             QStringList(2, "Vantrel PC모니터링 프로그램을 종료하시겠습니까?"));
}

int main(int argc, char **argv)
{
    app::TarvineApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    StartupTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
