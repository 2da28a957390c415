#include "app/TfTarvine.h"

#include "app/Clock.h"
#include "app/ConsoleError.h"
#include "app/EnvSettings.h"
#include "app/PrivateTempFolder.h"
#include "app/ResourceDownload.h"
#include "data/Connection.h"
#include "data/Worker.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace app {

namespace {

constexpr StartupPhase Phases[] = {
    StartupPhase::ResetState,
    StartupPhase::HidePanels,
    StartupPhase::PrepareCharts,
    StartupPhase::PrepareTiles,
    StartupPhase::DownloadResources,
    StartupPhase::LoadAlarmSound,
    StartupPhase::HideEngineering,
    StartupPhase::ApplySettings,
    StartupPhase::SetCaptions,
    StartupPhase::ShowPlaceholders,
    StartupPhase::ShowSignIn,
    StartupPhase::HidePictureSources,
    StartupPhase::ClearChartTitles,
    StartupPhase::PaintTiles,
    StartupPhase::Finish,
};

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

const QStringList &TfTarvine::pageNames()
{
    static const QStringList names = {
        QStringLiteral("TabItemConnect"), QStringLiteral("TabItemConnect2"),
        QStringLiteral("TabItemLogin"),   QStringLiteral("TabItemJoin"),
        QStringLiteral("TabItemMain"),    QStringLiteral("TabItemDetail"),
        QStringLiteral("TabItemMember"),  QStringLiteral("TabItemManage"),
        QStringLiteral("TabItemGraph"),   QStringLiteral("TabItemGraph2"),
        QStringLiteral("TabItemAlarm"),   QStringLiteral("TabItemDetailPC"),
        QStringLiteral("TabItemRecord"),
    };
    return names;
}

TfTarvine::TfTarvine(Services services, QWidget *parent)
    : QWidget(parent), m_services(std::move(services)),
      m_connection(std::make_unique<data::Connection>(databaseEndpoint(m_services))),
      m_worker(std::make_unique<data::Worker>(m_connection->endpoint())),
      m_env(std::make_unique<EnvSettings>(m_services.config.documentsFolder)), m_wait(this)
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
    for (const QString &name : pageNames()) {
        auto *page = new QWidget(m_tabControl);
        page->setObjectName(name);
        m_tabControl->addWidget(page);
    }
    // The log memo lives on the device-side registration screen; that screen lays it out.
    m_memo = new QPlainTextEdit(page(QStringLiteral("TabItemConnect")));
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setReadOnly(true);

    connect(m_tabControl, &QStackedWidget::currentChanged, this,
            [this](int index) { emit TabControl1Change(m_tabControl->widget(index)); });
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

QWidget *TfTarvine::page(const QString &name) const
{
    return m_tabControl->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
}

QWidget *TfTarvine::activePage() const
{
    return m_tabControl->currentWidget();
}

bool TfTarvine::isActive(const QString &pageName) const
{
    return activePage() && activePage()->objectName() == pageName;
}

void TfTarvine::activate(const QString &pageName)
{
    if (QWidget *target = page(pageName))
        m_tabControl->setCurrentWidget(target);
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

void TfTarvine::onPageChanged(QObject *context, std::function<void(QWidget *page)> changed)
{
    connect(this, &TfTarvine::TabControl1Change, context, std::move(changed));
}

void TfTarvine::onWindowResized(QObject *context, std::function<void()> resized)
{
    connect(this, &TfTarvine::FormResize, context, std::move(resized));
}

void TfTarvine::appendLog(const QString &line)
{
    m_memo->appendPlainText(line);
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

void TfTarvine::joinStartup(StartupPhase phase, std::function<void()> action)
{
    m_startup[phase].push_back(std::move(action));
}

void TfTarvine::joinSettings(std::function<void(const EnvSettings::Values &)> apply)
{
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
    for (StartupPhase phase : Phases) {
        runOwnPart(phase);
        for (const auto &action : m_startup[phase])
            action();
    }
}

void TfTarvine::runOwnPart(StartupPhase phase)
{
    switch (phase) {
    case StartupPhase::ResetState:
        m_fields.ControllerAllSearchCount = 0;
        m_fields.GraphSearchCount = 0;
        m_signIn.AlarmNotifyOn = 1;
        break;
    case StartupPhase::DownloadResources:
        downloadResources();
        break;
    case StartupPhase::LoadAlarmSound:
        m_fields.MP3Files =
            QDir(m_services.config.documentsFolder).filePath(QStringLiteral("alarm2.mp3"));
        m_services.player->setFile(ResourceDownload::pathOf(m_services.config.documentsFolder,
                                                            QStringLiteral("alarm2.mp3")));
        break;
    case StartupPhase::ApplySettings:
        if (m_env->exists())
            applyEnvSettings();
        break;
    case StartupPhase::ShowSignIn:
        activate(QStringLiteral("TabItemLogin"));
        break;
    case StartupPhase::Finish:
        m_fields.Reflog = true;
        break;
    default:
        break; // the screens' parts, joined through joinStartup
    }
}

void TfTarvine::downloadResources()
{
    // Folders left by consoles that were killed go before this console makes its own.
    PrivateTempFolder::removeAbandoned();
    const ResourceDownload download(m_services.config.documentsFolder, m_services.config.ftp);
    const QString failure = download.run();
    if (!failure.isEmpty())
        appendLog(QStringLiteral("FTP : ") + failure);
}

void TfTarvine::applyEnvSettings()
{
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
