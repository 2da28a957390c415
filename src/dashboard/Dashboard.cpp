#include "dashboard/Dashboard.h"

#include "app/TfTarvine.h"
#include "dashboard/AlarmSound.h"
#include "dashboard/AlarmSwitch.h"
#include "dashboard/ConnectivityWatch.h"
#include "dashboard/DashboardRefresh.h"
#include "dashboard/DashboardScreen.h"
#include "dashboard/Paging.h"
#include "dashboard/TileView.h"

#include <QEvent>
#include <QMouseEvent>
#include <QTimer>

static void initDashboardResources()
{
    Q_INIT_RESOURCE(dashboard);
}

namespace dashboard {

namespace {

class ClickForwarder : public QObject {
public:
    ClickForwarder(QWidget *control, std::function<void()> action)
        : QObject(control), m_action(std::move(action))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            auto *control = static_cast<QWidget *>(watched);
            if (mouse->button() == Qt::LeftButton &&
                control->rect().contains(mouse->position().toPoint())) {
                m_action();
                return true;
            }
        }
        return false;
    }

private:
    std::function<void()> m_action;
};

} // namespace

void onClick(QWidget *control, std::function<void()> action)
{
    if (control)
        new ClickForwarder(control, std::move(action));
}

Dashboard::Dashboard(app::TfTarvine &window) : m_window(window), m_memory(window.tileMemory())
{
    initDashboardResources();
    m_sound = std::make_unique<AlarmSound>(*window.services().player, window.fields().MP3Files);
    m_screen = new DashboardScreen(window);
    m_refresh = new DashboardRefresh(window, *m_screen, m_memory, *m_sound);
    m_paging = new Paging(window, *m_refresh);
    m_alarmSwitch = new AlarmSwitch(window);
    m_watch = new ConnectivityWatch(window);

    connect(&window, &app::TfTarvine::layoutRequested, m_screen, &DashboardScreen::applyUnits);
    connect(&window, &app::TfTarvine::FormResize, this, [this] {
        if (m_window.isActive(QStringLiteral("TabItemMain")) && m_window.fields().Reflog)
            m_refresh->MainResize();
    });
    connect(&window, &app::TfTarvine::TabControl1Change, m_refresh,
            &DashboardRefresh::TabControl1Change);
    connect(&window, &app::TfTarvine::controllerCountRequested, m_paging,
            &Paging::ControllerAllSearch);
    connect(window.timer(QStringLiteral("TimerTempCheck")), &QTimer::timeout, m_refresh,
            &DashboardRefresh::TimerTempCheckTimer);
    connect(window.timer(QStringLiteral("TimerControllerAllSearch")), &QTimer::timeout, m_paging,
            &Paging::TimerControllerAllSearchTimer);
    connect(m_screen->nextArrow(), &Picture::clicked, m_paging, &Paging::ImageMainNextClick);
    connect(m_screen->priorArrow(), &Picture::clicked, m_paging, &Paging::ImageMainPriorClick);
    connect(m_alarmSwitch, &AlarmSwitch::alarmSearchRequested, this,
            &Dashboard::alarmSearchRequested);

    for (int n = 1; n <= 12; ++n) {
        TileView *tile = m_screen->tile(n);
        connect(tile, &TileView::alarmIconClicked, this, &Dashboard::ImageAlarm1Click);
        connect(tile, &TileView::clicked, this, [this, tile](int clicked) {
            if (!tile->isEmptyTile())
                emit tileClicked(clicked, m_memory.SlotControllerID[std::size_t(clicked)]);
        });
    }

    // Start-up: every strip is laid out by the first refresh. The header and settings controls
    // belong to other screens and exist once every screen is built, at the first show.
    window.addStartupStep(6, [this] {
        m_memory.SlotInCount.fill(-1);
        m_memory.SlotOutCount.fill(-1);
    });
    window.addStartupStep(1, [this] { connectHeaderControls(); });
}

Dashboard::~Dashboard()
{
    // The window outlives the dashboard: its timers and signals must not reach the parts that
    // use the sound or the tile memory after they are gone.
    delete m_watch;
    delete m_alarmSwitch;
    delete m_paging;
    delete m_refresh;
}

app::TileFace Dashboard::tileFace(int tile) const
{
    if (tile < 1 || tile > 12 || m_screen->tile(tile)->isEmptyTile())
        return {};
    return m_screen->tile(tile)->face();
}

void Dashboard::connectHeaderControls()
{
    onClick(m_window.findChild<QWidget *>(QStringLiteral("TextAlarm")),
            [this] { TextAlarmClick(); });
    for (const char *name : {"ImageAlarm", "ImageAlarmO", "ImageAlarmX", "Image_Mouse"})
        onClick(m_window.findChild<QWidget *>(QString::fromLatin1(name)),
                [this] { ImageAlarmClick(); });
}

void Dashboard::TextAlarmClick()
{
    m_alarmSwitch->TextAlarmClick();
}

void Dashboard::ImageAlarmClick()
{
    m_alarmSwitch->ImageAlarmClick();
}

void Dashboard::ImageAlarm1Click(int tile)
{
    m_screen->tile(tile)->alarmIcon()->hide();
}

} // namespace dashboard
