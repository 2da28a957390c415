#include "app/TfTarvine.h"

#include "app/Clock.h"
#include "app/ConsoleError.h"
#include "app/EnvSettings.h"
#include "app/PrivateTempFolder.h"
#include "app/ResourceDownload.h"
#include "app/StatementWait.h"
#include "app/TarvineApplication.h"
#include "data/Connection.h"
#include "data/Worker.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QPlainTextDocumentLayout>
#include <QScreen>
#include <QStackedWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace app {

namespace {

// The configured database; the embedded one takes GETDATE() from the console's clock.
data::DatabaseEndpoint databaseEndpoint(const Services &services)
{
    data::DatabaseEndpoint endpoint = services.database;
    endpoint.serverClock = [clock = services.clock.get()] { return clock->now(); };
    return endpoint;
}

QTimer *makeTimer(const char *name, int interval, QObject *parent)
{
    auto *timer = new QTimer(parent);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(interval);
    return timer;
}

} // namespace

TfTarvine::TfTarvine(Services services, QWidget *parent)
    : QWidget(parent), m_services(std::move(services)),
      m_connection(std::make_unique<data::Connection>(databaseEndpoint(m_services))),
      m_worker(std::make_unique<data::Worker>(m_connection->endpoint())),
      m_env(std::make_unique<EnvSettings>(m_services.config.documentsFolder)), m_wait(this),
      m_statementWait(std::make_unique<StatementWait>(*m_connection, m_wait))
{
    setObjectName(QStringLiteral("fTarvine"));
    setWindowTitle(QStringLiteral("Vantrel PC 버전"));
    if (auto *qtDialogs = dynamic_cast<QtDialogs *>(m_services.dialogs.get()))
        qtDialogs->setParent(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_headerArea = new QVBoxLayout;
    m_headerArea->setSpacing(0);
    layout->addLayout(m_headerArea);
    createPages();
    layout->addWidget(m_tabControl, 1);
    createTimers();

    // FormCreate: the narrow sign-in window, centred.
    resize(450, 855);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TfTarvine::~TfTarvine() = default;

void TfTarvine::createPages()
{
    m_tabControl = new QStackedWidget(this);
    m_tabControl->setObjectName(QStringLiteral("TabControl1"));
    for (Page each : AllPages) {
        auto *page = new QWidget(m_tabControl);
        page->setObjectName(pageName(each));
        m_tabControl->addWidget(page);
    }
    connect(m_tabControl, &QStackedWidget::currentChanged, this,
            [this](int index) { emit TabControl1Change(AllPages.at(std::size_t(index))); });
}

void TfTarvine::createTimers()
{
    TimerFirstCheck = makeTimer("TimerFirstCheck", 500, this);
    TimerProcedure = makeTimer("TimerProcedure", 100, this);
    connect(TimerFirstCheck, &QTimer::timeout, this, &TfTarvine::TimerFirstCheckTimer);
    connect(TimerProcedure, &QTimer::timeout, this, [this] {
        TimerProcedure->stop();
        const std::function<void()> work = std::exchange(m_procedure, nullptr);
        struct HideOverlay {
            WaitDialog &wait;
            ~HideOverlay() { wait.Hide(); }
        } hide{m_wait};
        if (work)
            work();
    });
    TimerFirstCheck->start();
}

QWidget *TfTarvine::page(Page page) const
{
    return m_tabControl->widget(static_cast<int>(page));
}

QWidget *TfTarvine::activePage() const
{
    return m_tabControl->currentWidget();
}

bool TfTarvine::isActive(Page page) const
{
    return m_tabControl->currentIndex() == static_cast<int>(page);
}

void TfTarvine::activate(Page page)
{
    if (const auto builder = m_builders.find(page); builder != m_builders.end()) {
        const std::function<void()> build = std::move(builder->second);
        m_builders.erase(builder);
        build();
    }
    m_tabControl->setCurrentIndex(static_cast<int>(page));
}

void TfTarvine::buildOnFirstActivation(Page page, std::function<void()> build)
{
    m_builders[page] = std::move(build);
}

void TfTarvine::addHeaderBar(QWidget *bar)
{
    m_headerArea->addWidget(bar);
}

void TfTarvine::maximize()
{
    // Maximising is a request to the window manager. Without one (a bare X server, a kiosk
    // session) the request changes nothing on screen, so the window first takes the screen's
    // available area itself; a window manager then maximises it over that as usual.
    if (!isMaximized()) {
        if (const QScreen *target = screen())
            setGeometry(target->availableGeometry());
    }
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TfTarvine::deferredCall(const QString &message, std::function<void()> work)
{
    m_wait.Show(message);
    m_procedure = std::move(work);
    TimerProcedure->start();
}

void TfTarvine::onLayout(QObject *context, std::function<void(const LayoutUnits &)> apply)
{
    connect(this, &TfTarvine::layoutRequested, context, std::move(apply));
}

void TfTarvine::onPageChanged(QObject *context, std::function<void(Page page)> changed)
{
    connect(this, &TfTarvine::TabControl1Change, context, std::move(changed));
}

void TfTarvine::onWindowResized(QObject *context, std::function<void()> resized)
{
    connect(this, &TfTarvine::FormResize, context, std::move(resized));
}

QTextDocument &TfTarvine::log()
{
    // Made at the first line or the first look at it: laying the document out loads fonts, and
    // the sign-in screen does not show the log.
    if (!m_log) {
        m_log = new QTextDocument(this);
        m_log->setDocumentLayout(new QPlainTextDocumentLayout(m_log));
        // Whatever a controller sends, the log neither fills the memory nor slows every append
        // down.
        m_log->setMaximumBlockCount(LogLines);
    }
    return *m_log;
}

void TfTarvine::appendLog(const QString &line)
{
    QTextDocument &document = log();
    QTextCursor end(&document);
    end.movePosition(QTextCursor::End);
    if (!document.isEmpty())
        end.insertBlock();
    end.insertText(line);
}

void TfTarvine::showError(const std::exception &error)
{
    const QString technical = messageOf(error);
    const QString shown = operatorMessageOf(error);
    if (technical != shown)
        appendLog(QStringLiteral("ERR : ") + technical);
    ShowMessage(shown);
}

void TfTarvine::HandleException(const std::exception &error)
{
    appendLog(QStringLiteral("HE : ") + messageOf(error));
}

void TfTarvine::joinSettings(std::function<void(const EnvSettings::Values &)> apply)
{
    // A screen built after the start-up read the file gets its share at once.
    if (m_settingsRead && m_env->exists())
        apply(m_env->read());
    m_settingsShares.push_back(std::move(apply));
}

void TfTarvine::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TfTarvine::FormShow()
{
    if (m_shown)
        return;
    m_shown = true;
    if (m_startupPlan.empty()) {
        m_startupPlan = {[this] { resetSignInState(); }, [this] { downloadResources(); },
                         [this] { loadAlarmSound(); },   [this] { applyEnvSettings(); },
                         [this] { showSignIn(); },       [this] { finishStartup(); }};
    }
    for (const StartupStep &step : m_startupPlan)
        step();
}

void TfTarvine::setStartupPlan(std::vector<StartupStep> plan)
{
    m_startupPlan = std::move(plan);
}

void TfTarvine::resetSignInState()
{
    m_signIn.AlarmNotifyOn = 1;
}

void TfTarvine::loadAlarmSound()
{
    m_services.player->setFile(
        ResourceDownload::pathOf(m_services.config.documentsFolder, QStringLiteral("alarm2.mp3")));
}

void TfTarvine::showSignIn()
{
    activate(Page::Login);
}

void TfTarvine::finishStartup()
{
    m_fields.Reflog = true;
}

void TfTarvine::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // Posted from within the first paint pass, so it runs once that pass is done. (Work posted
    // while the window is being shown runs before its first paint: the paint follows the
    // window system's expose, which comes after the posted events.)
    if (!std::exchange(m_painted, true))
        QTimer::singleShot(0, this, [this] { afterFirstPaint(); });
}

void TfTarvine::afterFirstPaint()
{
    // Folders left by consoles that were killed: the sign-in does not wait for the scan of the
    // temporary folder. This console's own folder is held by its lock, so it is never taken for
    // an abandoned one.
    PrivateTempFolder::removeAbandoned();
    // The program's icon is an SVG picture: Qt loads its SVG icon engine (and Qt Svg) for it.
    applyConsoleIcon(*qApp);
}

void TfTarvine::downloadResources()
{
    const ResourceDownload download(m_services.config.documentsFolder, m_services.config.ftp);
    const QString failure = download.run();
    if (!failure.isEmpty())
        appendLog(QStringLiteral("FTP : ") + failure);
}

void TfTarvine::applyEnvSettings()
{
    m_settingsRead = true;
    if (!m_env->exists())
        return;
    if (m_env->oversized())
        appendLog(QStringLiteral("Env.ini : only the first %1 bytes of %2 are read")
                      .arg(IniFile::MaxBytes)
                      .arg(m_env->path()));
    const EnvSettings::Values values = m_env->read();
    m_signIn.AlarmNotifyOn = values.alarmNotifyOn;
    for (const auto &apply : m_settingsShares)
        apply(values);
}

void TfTarvine::TimerFirstCheckTimer()
{
    TimerFirstCheck->stop();
    const data::DatabaseEndpoint &endpoint = m_connection->endpoint();
    if (endpoint.kind == data::DatabaseEndpoint::Kind::SqlServer) {
        try {
            m_connection->open(); // the primary host, then the fallback host
        } catch (const std::exception &) {
            // Later database actions report their own errors.
        }
    } else {
        try {
            m_connection->open();
        } catch (const std::exception &error) {
            appendLog(QStringLiteral("DB : ") + messageOf(error));
        }
    }
    emit databaseServerShown(m_connection->server());
}

void TfTarvine::Resize()
{
    m_units = LayoutUnits::fromClientSize(width(), height());
    emit layoutRequested(m_units);
}

void TfTarvine::closeEvent(QCloseEvent *event)
{
    // FormCloseQuery: every way of closing the window passes through this question.
    if (dialogs().confirm(QStringLiteral("Vantrel PC모니터링 프로그램을 종료하시겠습니까?"),
                          Dialogs::Icon::Warning))
        event->accept();
    else
        event->ignore();
}

void TfTarvine::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_wait.fitToWindow();
    Resize();
    emit FormResize();
}

} // namespace app
