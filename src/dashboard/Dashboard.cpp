/*
 * Assembles the dashboard of the main page and wires it up. It creates the alarm sound, the
 * screen, the refresh, the paging and the alarm switch, connects shell events, arrow clicks and
 * tile clicks to them, and re-emits their signals as its own. Its handlers pass calls from other
 * screens' controls through to those parts.
 */
#include "dashboard/Dashboard.h"

#include "app/Services.h"
#include "app/Shell.h"
#include "dashboard/AlarmSound.h"
#include "dashboard/AlarmSwitch.h"
#include "dashboard/DashboardRefresh.h"
#include "dashboard/DashboardScreen.h"
#include "dashboard/PageSize.h"
#include "dashboard/Paging.h"
#include "dashboard/TileView.h"
#include "widgets/ClickableLabel.h"

#include <QTimer>

// Q_INIT_RESOURCE cannot be used inside a namespace, so the registration sits in this free
// function.
static void initDashboardResources()
{
    Q_INIT_RESOURCE(dashboard);
}

namespace dashboard {

Dashboard::Dashboard(app::Shell &shell)
    : QObject(shell.page(app::Page::Main)), m_shell(shell)
{
    // Registered before the screen is built, so the ":/dashboard/..." pictures it loads are found.
    initDashboardResources();
    // Built in dependency order: the refresh takes the screen and the sound, and the paging takes
    // the refresh.
    m_sound = std::make_unique<AlarmSound>(*shell.services().player,
                                           shell.services().config.documentsFolder);
    m_screen = new DashboardScreen(shell.page(app::Page::Main));
    m_refresh = std::make_unique<DashboardRefresh>(shell, *m_screen, *m_sound);
    m_paging = std::make_unique<Paging>(shell, *m_screen, *m_refresh);
    m_alarmSwitch = std::make_unique<AlarmSwitch>(shell);
    // In the window's object tree, so their timers are found by name like every control.
    for (QObject *part :
         std::initializer_list<QObject *>{m_refresh.get(), m_paging.get(), m_alarmSwitch.get()})
        part->setParent(this);

    shell.onLayout(this, [this](const app::LayoutUnits &units) { m_screen->applyUnits(units); });
    shell.onWindowResized(this, [this] {
        // The strips are laid out again only while the dashboard is the active page and Reflog is
        // set.
        if (m_shell.isActive(app::Page::Main) && m_shell.fields().Reflog)
            m_refresh->MainResize();
    });
    shell.onPageChanged(this, [this](app::Page page) { m_refresh->TabControl1Change(page); });
    connect(m_screen->nextArrow(), &widgets::ClickableLabel::clicked, m_paging.get(),
            &Paging::ImageMainNextClick);
    connect(m_screen->priorArrow(), &widgets::ClickableLabel::clicked, m_paging.get(),
            &Paging::ImageMainPriorClick);
    connect(m_refresh.get(), &DashboardRefresh::alarmsExistShown, this,
            &Dashboard::alarmsExistShown);
    connect(m_refresh.get(), &DashboardRefresh::fleetStatusShown, this,
            &Dashboard::fleetStatusShown);
    connect(m_refresh.get(), &DashboardRefresh::overdueNoticeChanged, this,
            &Dashboard::overdueNoticeChanged);
    connect(m_alarmSwitch.get(), &AlarmSwitch::alarmSearchRequested, this,
            &Dashboard::alarmSearchRequested);
    connect(m_alarmSwitch.get(), &AlarmSwitch::alarmNotifyChanged, this,
            &Dashboard::alarmNotifyChanged);

    // Every one of the PageSize tiles gets the same two handlers; the tile passes its own number
    // with each signal.
    for (int n = 1; n <= PageSize; ++n) {
        TileView *tile = m_screen->tile(n);
        connect(tile, &TileView::alarmIconClicked, this, &Dashboard::ImageAlarm1Click);
        // Staff do not open controllers; they are told so rather than met with nothing.
        connect(tile, &TileView::clicked, this, [this](int clicked) {
            const auto &summary = m_refresh->summary(clicked);
            // An unfilled tile has no summary, so a click on it does nothing.
            if (!summary)
                return;
            if (m_shell.signIn().IsStaffUser)
                m_shell.ShowMessage(QStringLiteral("관리자만 가능한 기능입니다"));
            emit tileClicked(*summary);
        });
    }

    // Every strip is laid out by the first refresh; until then the first tiles show their
    // placeholders.
    for (int n = 1; n <= 3; ++n)
        m_screen->tile(n)->showPlaceholder();
}

Dashboard::~Dashboard() = default;

// These three handlers only forward to the part that owns the behaviour.
void Dashboard::TextAlarmClick()
{
    m_alarmSwitch->TextAlarmClick();
}

void Dashboard::ImageAlarmClick()
{
    m_alarmSwitch->ImageAlarmClick();
}

void Dashboard::ControllerAllSearch()
{
    m_paging->ControllerAllSearch();
}

void Dashboard::showFirstOf(app::FleetStatus::Kind kind)
{
    // The id of the first controller of that kind, as read by the last refresh, indexed by the
    // kind's value.
    const qint32 controllerId = m_refresh->alarmState().fleet.first[std::size_t(kind)];
    const int n = m_paging->showController(controllerId);
    // A result below 1 means no tile shows that controller, so nothing is marked.
    if (n < 1)
        return;
    // Only tile n keeps a marker; the mark on every other tile is cleared.
    for (int other = 1; other <= PageSize; ++other)
        m_screen->tile(other)->setMarked(other == n);
    // The marker goes after a few seconds, unless another count moved it meanwhile.
    QTimer::singleShot(MarkMs, this, [this, n] {
        if (m_screen->tile(n)->isMarked())
            m_screen->tile(n)->setMarked(false);
    });
}

void Dashboard::ImageAlarm1Click(int tile)
{
    // The icon stands for the alarms of the controller now on that tile.
    if (const auto &summary = m_refresh->summary(tile))
        emit acknowledgementRequested(summary->controllerId);
}

} // namespace dashboard
