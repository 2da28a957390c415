#include "navigation/Navigation.h"

#include "app/ConsoleError.h"
#include "app/Dialogs.h"
#include "app/LayoutUnits.h"
#include "app/Shell.h"
#include "navigation/MainTitleBar.h"
#include "navigation/SettingsScreen.h"
#include "navigation/TopBar.h"
#include "widgets/ClickableLabel.h"

namespace navigation {

using widgets::ClickableLabel;

Navigation::Navigation(app::Shell &shell) : m_shell(shell)
{
    shell.onPageChanged(this, [this](app::Page page) { TabControl1Change(page); });
    shell.onLayout(this, [this](const app::LayoutUnits &units) {
        if (m_topBar) {
            m_topBar->applyLayout(units);
            m_titleBar->applyLayout(units);
        }
        if (m_settings)
            m_settings->applyLayout(units);
    });
    shell.joinSettings([this](const app::EnvSettings::Values &values) {
        if (m_settings)
            m_settings->showAlarmNotify(values.alarmNotifyOn != 0);
    });
}

Navigation::~Navigation() = default;

TopBar &Navigation::topBar()
{
    if (!m_topBar)
        buildBars();
    return *m_topBar;
}

MainTitleBar &Navigation::titleBar()
{
    if (!m_titleBar)
        buildBars();
    return *m_titleBar;
}

void Navigation::buildBars()
{
    m_topBar = new TopBar;
    m_titleBar = new MainTitleBar;
    m_shell.addHeaderBar(m_topBar);
    m_shell.addHeaderBar(m_titleBar);
    // The sign-in screen shows without them; the dashboard shows them.
    showBars(m_shell.isActive(app::Page::Main));
    // Before the window's first layout the bars keep the start window's, made when built.
    if (const app::LayoutUnits &units = m_shell.units(); units.W > 0) {
        m_topBar->applyLayout(units);
        m_titleBar->applyLayout(units);
    }

    m_topBar->setUserId(m_bars.userId);
    m_topBar->setClock(m_bars.clock);
    m_topBar->setUpdateNoticeVisible(m_bars.updateNotice);
    m_titleBar->setAlarmsExist(m_bars.alarmsExist);
    m_titleBar->setFleetStatus(m_bars.fleetStatus);
    m_titleBar->setOverdueNotice(m_bars.overdueNotice);
    m_titleBar->setSettingsVisible(m_bars.settingsVisible);

    connect(m_topBar->Image_Home(), &ClickableLabel::clicked, this, &Navigation::Image_HomeClick);
    connect(m_titleBar, &MainTitleBar::settingsRequested, this, &Navigation::ImageManageClick);
    connect(m_titleBar, &MainTitleBar::alarmListRequested, this, &Navigation::alarmListRequested);
    connect(m_titleBar, &MainTitleBar::statusCountClicked, this, &Navigation::statusCountClicked);
}

void Navigation::showBars(bool shown)
{
    m_topBar->setVisible(shown);
    m_titleBar->setVisible(shown);
}

namespace {

// Keeps what a bar shows for the bar built later, and shows it on the bar already built.
template <class Value, class Bar, class Show>
void keepAndShow(Value &kept, const Value &value, Bar *bar, Show show)
{
    kept = value;
    if (bar)
        (bar->*show)(value);
}

} // namespace

void Navigation::setUserId(const QString &id)
{
    keepAndShow(m_bars.userId, id, m_topBar, &TopBar::setUserId);
}

void Navigation::setClock(const QString &text)
{
    keepAndShow(m_bars.clock, text, m_topBar, &TopBar::setClock);
}

void Navigation::setUpdateNoticeVisible(bool visible)
{
    keepAndShow(m_bars.updateNotice, visible, m_topBar, &TopBar::setUpdateNoticeVisible);
}

void Navigation::setAlarmsExist(bool exist)
{
    keepAndShow(m_bars.alarmsExist, exist, m_titleBar, &MainTitleBar::setAlarmsExist);
}

void Navigation::setFleetStatus(const app::FleetStatus &status)
{
    keepAndShow(m_bars.fleetStatus, status, m_titleBar, &MainTitleBar::setFleetStatus);
}

void Navigation::setOverdueNotice(const QString &notice)
{
    keepAndShow(m_bars.overdueNotice, notice, m_titleBar, &MainTitleBar::setOverdueNotice);
}

void Navigation::setSettingsVisible(bool visible)
{
    keepAndShow(m_bars.settingsVisible, visible, m_titleBar, &MainTitleBar::setSettingsVisible);
}

SettingsScreen &Navigation::settingsScreen()
{
    if (!m_settings)
        buildSettingsScreen();
    return *m_settings;
}

void Navigation::buildSettingsScreen()
{
    m_settings = new SettingsScreen(m_shell.page(app::Page::Manage));
    m_settings->showAlarmNotify(m_shell.signIn().AlarmNotifyOn != 0);
    connect(m_settings->TextManage1(), &ClickableLabel::clicked, this,
            &Navigation::TextManage1Click);
    connect(m_settings->TextLogout(), &ClickableLabel::clicked, this, &Navigation::TextLogoutClick);
    attachBack(m_settings->TextManageBack());
    emit settingsScreenBuilt(m_settings);
    m_shell.Resize();
}

void Navigation::attachBack(ClickableLabel *control)
{
    connect(control, &ClickableLabel::clicked, this, [this, control] {
        // A back control acts only while its own screen is shown: a click that another handler
        // of the same control has already turned into a move must not move a second time.
        const QWidget *active = m_shell.activePage();
        if (active && !active->isAncestorOf(control))
            return;
        BackClick();
    });
}

void Navigation::setDetailEditing(std::function<bool()> editing)
{
    m_detailEditing = std::move(editing);
}

std::optional<app::Page> Navigation::fixedTarget(app::Page screen)
{
    using app::Page;
    static const std::pair<Page, Page> Targets[] = {
        {Page::Join, Page::Login},      {Page::Connect, Page::Manage}, {Page::Member, Page::Manage},
        {Page::Connect2, Page::Manage}, {Page::DetailPC, Page::Main},  {Page::Manage, Page::Main},
        {Page::Alarm, Page::Main},      {Page::Graph, Page::DetailPC},
    };
    for (const auto &[from, to] : Targets) {
        if (screen == from)
            return to;
    }
    return std::nullopt;
}

std::optional<app::Page> Navigation::activeScreen() const
{
    for (app::Page page : app::AllPages) {
        if (m_shell.isActive(page))
            return page;
    }
    return std::nullopt;
}

void Navigation::moveTo(app::Page screen)
{
    // An error of the move (a failing dashboard refresh) is shown; the screen stays where the
    // move left it.
    try {
        m_shell.activate(screen);
    } catch (const std::exception &error) {
        m_shell.showError(error);
    }
}

void Navigation::BackClick()
{
    if (m_detailEditing()) {
        emit detailSaveRequested();
        return;
    }
    const std::optional<app::Page> screen = activeScreen();
    if (const std::optional<app::Page> target = screen ? fixedTarget(*screen) : std::nullopt) {
        moveTo(*target);
        return;
    }
    m_shell.dialogs().ask(QStringLiteral("종료하시겠습니까?"), [shell = &m_shell] {
        shell->closeWindow(); // asks the close question in turn
    });
}

void Navigation::Image_HomeClick()
{
    if (m_shell.isActive(app::Page::Main))
        return;
    if (m_detailEditing()) {
        emit detailEditCancelRequested();
        moveTo(app::Page::Main);
        return;
    }
    const std::optional<app::Page> screen = activeScreen();
    if (const std::optional<app::Page> target = screen ? fixedTarget(*screen) : std::nullopt)
        moveTo(*target); // home never asks the quit question
}

void Navigation::ImageManageClick()
{
    // Staff reach the alarm list, whose settings picture would otherwise lead them here.
    if (m_shell.signIn().IsStaffUser) {
        m_shell.ShowMessage(QStringLiteral("관리자만 가능한 기능입니다"));
        return;
    }
    m_shell.activate(app::Page::Manage);
}

void Navigation::TextLogoutClick()
{
    emit signOutRequested();
    if (m_topBar)
        showBars(false);
    m_shell.activate(app::Page::Login);
}

void Navigation::TextManage1Click()
{
    if (m_shell.signIn().IsStaffUser) {
        m_shell.ShowMessage(QStringLiteral("관리자만 가능한 기능입니다"));
        return;
    }
    emit registrationRequested();
}

void Navigation::TabControl1Change(app::Page page)
{
    // The bars come with the dashboard, so the settings screen and the alarm list can be reached.
    if (page == app::Page::Main) {
        topBar(); // built on the dashboard's first show
        showBars(true);
    }
}

} // namespace navigation
