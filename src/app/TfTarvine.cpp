#include "app/TfTarvine.h"

#include "app/ConsoleError.h"
#include "app/EnvSettings.h"
#include "app/ResourceDownload.h"
#include "data/Connection.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace app {

namespace {

struct TimerSetting {
    const char *name;
    int interval;
    bool enabled;
};

// Every timer of the console: its interval and whether it runs from the start.
constexpr TimerSetting Timers[] = {
    {"TimerFirstCheck", 500, true},
    {"Timer_Check", 1000, true},
    {"Timer_Update", 60000, true},
    {"TimerTempCheck", 3000, true},
    {"TimerProcedure", 100, false},
    {"TimerControllerAllSearch", 1000, false},
};

constexpr int StartupStepCount = 17;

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
    };
    return names;
}

TfTarvine::TfTarvine(Services services, QWidget *parent)
    : QWidget(parent), m_services(std::move(services)),
      m_connection(std::make_unique<data::Connection>(m_services.database)),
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
    for (const TimerSetting &setting : Timers) {
        auto *timer = new QTimer(this);
        timer->setObjectName(QString::fromLatin1(setting.name));
        timer->setInterval(setting.interval);
        m_timers.emplace(timer->objectName(), timer);
    }
    connect(timer(QStringLiteral("TimerFirstCheck")), &QTimer::timeout, this,
            &TfTarvine::TimerFirstCheckTimer);
    connect(timer(QStringLiteral("TimerProcedure")), &QTimer::timeout, this, [this] {
        timer(QStringLiteral("TimerProcedure"))->stop();
        const std::function<void()> work = std::exchange(m_procedure, nullptr);
        struct HideOverlay {
            WaitDialog &wait;
            ~HideOverlay() { wait.Hide(); }
        } hide{m_wait};
        if (work)
            work();
    });
    for (const TimerSetting &setting : Timers) {
        if (setting.enabled)
            timer(QString::fromLatin1(setting.name))->start();
    }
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

QTimer *TfTarvine::timer(const QString &name) const
{
    const auto found = m_timers.find(name);
    Q_ASSERT_X(found != m_timers.end(), "TfTarvine::timer", qPrintable(name));
    return found->second;
}

void TfTarvine::deferredCall(const QString &message, std::function<void()> work)
{
    m_wait.Show(message);
    m_procedure = std::move(work);
    timer(QStringLiteral("TimerProcedure"))->start();
}

void TfTarvine::onLayout(QObject *context, std::function<void(const LayoutUnits &)> apply)
{
    connect(this, &TfTarvine::layoutRequested, context, std::move(apply));
}

void TfTarvine::onPageChanged(QObject *context, std::function<void(QWidget *page)> changed)
{
    connect(this, &TfTarvine::TabControl1Change, context, std::move(changed));
}

void TfTarvine::appendLog(const QString &line)
{
    m_memo->appendPlainText(line);
}

void TfTarvine::HandleException(const std::exception &error)
{
    appendLog(QStringLiteral("HE : ") + messageOf(error));
}

void TfTarvine::setControlText(const QString &name, const QString &text)
{
    if (QWidget *control = findChild<QWidget *>(name))
        control->setProperty("text", text);
}

void TfTarvine::setControlVisible(const QString &name, bool visible)
{
    if (QWidget *control = findChild<QWidget *>(name))
        control->setVisible(visible);
}

void TfTarvine::addStartupStep(int step, std::function<void()> action)
{
    m_startupSteps[step].push_back(std::move(action));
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
    for (int step = 1; step <= StartupStepCount; ++step) {
        runOwnStartupStep(step);
        for (const auto &action : m_startupSteps[step])
            action();
    }
}

void TfTarvine::runOwnStartupStep(int step)
{
    switch (step) {
    case 1:
        m_fields.ControllerAllSearchCount = 0;
        m_fields.GraphSearchCount = 0;
        break;
    case 2:
        setControlText(QStringLiteral("TextConnect1"),
                       QStringLiteral("연결된 Wifi 이름 가져오기\r [ 암호는 직접입력 ]"));
        break;
    case 3:
        m_signIn.AlarmNotifyOn = 1;
        break;
    case 4:
        for (const char *name : {"RectanglePW", "RectangleMain", "Rectangletop"})
            setControlVisible(QString::fromLatin1(name), false);
        break;
    case 7:
        downloadResources();
        break;
    case 8:
        m_fields.MP3Files =
            QDir(m_services.config.documentsFolder).filePath(QStringLiteral("alarm2.mp3"));
        m_services.player->setFile(ResourceDownload::pathOf(m_services.config.documentsFolder,
                                                            QStringLiteral("alarm2.mp3")));
        break;
    case 9:
        setControlVisible(QStringLiteral("ButtonTEST"), false);
        setControlVisible(QStringLiteral("ButtonTEST2"), false);
        break;
    case 10:
        if (m_env->exists())
            applyEnvSettings();
        break;
    case 11:
        setControlText(QStringLiteral("Text_DetailRight1"), QStringLiteral("단말기\r\n삭제"));
        setControlText(QStringLiteral("Text_DetailRight2"), QStringLiteral("사용\r\n대기"));
        setControlText(QStringLiteral("Text_DetailRight3"), QStringLiteral("경보\r\n알림"));
        break;
    case 12:
        for (const char *name : {"ImageMain1Plus", "ImageMain2Plus", "ImageMain3Plus"})
            setControlVisible(QString::fromLatin1(name), true);
        break;
    case 13:
        activate(QStringLiteral("TabItemLogin"));
        break;
    case 14:
        for (const char *name : {"ImageWifi0", "ImageWifi1", "ImageWifi2", "ImageWifi3",
                                 "ImageAlarmOn", "ImageAlarmOff", "ImageAlarmO", "ImageAlarmX"})
            setControlVisible(QString::fromLatin1(name), false);
        break;
    case 17:
        m_fields.Reflog = true;
        break;
    default:
        break; // steps of the screens, added through addStartupStep
    }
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
    const EnvSettings::Values values = m_env->read();
    setControlText(QStringLiteral("EdtWifiID2"), values.wifiId);
    setControlText(QStringLiteral("EdtWifiPW2"), values.wifiPassword);
    m_signIn.AlarmNotifyOn = values.alarmNotifyOn;
    setControlText(QStringLiteral("TextAlarm"), values.alarmNotifyOn != 0
                                                    ? QStringLiteral("경 보 알 림 ON")
                                                    : QStringLiteral("경 보 알 림 OFF"));
    setControlText(QStringLiteral("EditID"), values.loginId);
    auto *autoLogin = findChild<QCheckBox *>(QStringLiteral("CheckBoxLoginAuto"));
    if (values.loginAuto)
        setControlText(QStringLiteral("EditPW"), values.loginPassword);
    if (autoLogin)
        autoLogin->setChecked(values.loginAuto);
    if (auto *password = findChild<QLineEdit *>(QStringLiteral("EditPW")))
        password->selectAll();
}

void TfTarvine::TimerFirstCheckTimer()
{
    timer(QStringLiteral("TimerFirstCheck"))->stop();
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
    setControlText(QStringLiteral("TextServer"), m_connection->server());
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
