#include "navigation/Navigation.h"

#include "app/ConsoleError.h"
#include "app/TfTarvine.h"
#include "data/Connection.h"
#include "widgets/ClickableLabel.h"
#include "widgets/HoverFeedback.h"
#include "navigation/MainTitleBar.h"
#include "widgets/Pictures.h"
#include "navigation/SettingsScreen.h"
#include "navigation/TopBar.h"

#include <QLabel>
#include <QVBoxLayout>

namespace navigation {

using widgets::ClickableLabel;
using widgets::HoverFeedback;
namespace Pictures = widgets::Pictures;

namespace {

// Controls bound to BackClick, wherever their screen builds them.
constexpr const char *BackControls[] = {"ImageConnectBack", "TextConnectBack", "ImageJoinBack",
                                        "TextMemberBack",   "TextManageBack",  "ImageAlarmDetail"};

bool hasClickedSignal(const QObject *object)
{
    return object->metaObject()->indexOfSignal("clicked()") >= 0;
}

QLabel *pictureSource(const QString &name, const QPixmap &pixmap, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setPixmap(pixmap);
    label->hide();
    return label;
}

} // namespace

Navigation::Navigation(app::TfTarvine &window)
    : m_window(window), m_topBar(new TopBar(&window)), m_titleBar(new MainTitleBar(&window)),
      m_settings(new SettingsScreen(window.page(QStringLiteral("TabItemManage")))),
      m_back1(pictureSource(QStringLiteral("ImageBack1"), Pictures::back(false), &window)),
      m_back2(pictureSource(QStringLiteral("ImageBack2"), Pictures::back(true), &window)),
      m_hover(new HoverFeedback(&window, m_back1, m_back2))
{
    window.headerArea()->addWidget(m_topBar);
    window.headerArea()->addWidget(m_titleBar);

    connect(m_topBar->Image_Home(), &ClickableLabel::clicked, this, &Navigation::Image_HomeClick);
    connect(m_titleBar->ImageManage(), &ClickableLabel::clicked, this,
            &Navigation::ImageManageClick);
    connect(m_settings->TextManage1(), &ClickableLabel::clicked, this,
            &Navigation::TextManage1Click);
    connect(&window, &app::TfTarvine::TabControl1Change, this, &Navigation::TabControl1Change);
    connect(&window, &app::TfTarvine::layoutRequested, this, [this](const app::LayoutUnits &units) {
        m_topBar->applyLayout(units);
        m_titleBar->applyLayout(units);
        m_settings->applyLayout(units);
    });
    // Every screen has built its controls before the first show.
    window.addStartupStep(1, [this] { bindControlsByName(); });
}

Navigation::~Navigation() = default;

void Navigation::bindControlsByName()
{
    for (const char *name : BackControls) {
        QObject *control = m_window.findChild<QObject *>(QString::fromLatin1(name));
        if (control && hasClickedSignal(control))
            connect(control, SIGNAL(clicked()), this, SLOT(backControlClicked()),
                    Qt::UniqueConnection);
    }
    QObject *alarmListSettings = m_window.findChild<QObject *>(QStringLiteral("Image6"));
    if (alarmListSettings && hasClickedSignal(alarmListSettings))
        connect(alarmListSettings, SIGNAL(clicked()), this, SLOT(settingsControlClicked()),
                Qt::UniqueConnection);
    m_hover->bind();
}

QString Navigation::fixedTarget(const QString &screen)
{
    static const std::pair<const char *, const char *> Targets[] = {
        {"TabItemJoin", "TabItemLogin"},    {"TabItemConnect", "TabItemManage"},
        {"TabItemMember", "TabItemManage"}, {"TabItemConnect2", "TabItemManage"},
        {"TabItemDetailPC", "TabItemMain"}, {"TabItemManage", "TabItemMain"},
        {"TabItemAlarm", "TabItemMain"},    {"TabItemGraph", "TabItemDetailPC"},
    };
    for (const auto &[from, to] : Targets) {
        if (screen == QLatin1String(from))
            return QString::fromLatin1(to);
    }
    return {};
}

bool Navigation::controlText(const char *name, const QString &text) const
{
    const QObject *control = m_window.findChild<QObject *>(QString::fromLatin1(name));
    return control && control->property("text").toString() == text;
}

void Navigation::moveTo(const QString &screen)
{
    // An error of the move (a failing dashboard refresh) is shown; the screen stays where the
    // move left it.
    try {
        m_window.activate(screen);
    } catch (const std::exception &error) {
        m_window.showError(error);
    }
}

void Navigation::backControlClicked()
{
    // A back control acts only while its own screen is shown: a click that another handler of the
    // same control has already turned into a move must not move a second time.
    const auto *control = qobject_cast<const QWidget *>(sender());
    QWidget *active = m_window.activePage();
    if (control && active && !active->isAncestorOf(control))
        return;
    BackClick();
}

void Navigation::settingsControlClicked()
{
    ImageManageClick();
}

void Navigation::BackClick()
{
    if (controlText("TextDetailSaveButton", QStringLiteral("저장"))) {
        emit detailSaveRequested();
        return;
    }
    const QWidget *active = m_window.activePage();
    const QString target = fixedTarget(active ? active->objectName() : QString());
    if (!target.isEmpty()) {
        moveTo(target);
        return;
    }
    m_window.dialogs().ask(QStringLiteral("종료하시겠습니까?"), [window = &m_window] {
        window->close(); // asks the close question in turn
    });
}

void Navigation::Image_HomeClick()
{
    if (m_window.isActive(QStringLiteral("TabItemMain")))
        return;
    if (controlText("TextDetailChange", QStringLiteral("취소"))) {
        emit detailEditCancelRequested();
        moveTo(QStringLiteral("TabItemMain"));
        return;
    }
    const QWidget *active = m_window.activePage();
    const QString target = fixedTarget(active ? active->objectName() : QString());
    if (!target.isEmpty())
        moveTo(target); // home never asks the quit question
}

void Navigation::ImageManageClick()
{
    m_window.activate(QStringLiteral("TabItemManage"));
}

void Navigation::TextManage1Click()
{
    if (m_window.signIn().IsStaffUser) {
        m_window.ShowMessage(QStringLiteral("관리자만 가능한 기능입니다"));
        return;
    }
    // The PC is about to join the controller's own Wi-Fi network.
    m_window.UniConnection1().close();
    if (auto *connectBack = m_window.findChild<QLabel *>(QStringLiteral("ImageConnectBack")))
        connectBack->setPixmap(m_back1->pixmap());
    m_window.activate(QStringLiteral("TabItemConnect2"));
    emit registrationRequested();
}

void Navigation::TabControl1Change(QWidget *page)
{
    // The bars come with the dashboard, so the settings screen and the alarm list can be reached.
    if (page && page->objectName() == QLatin1String("TabItemMain")) {
        m_topBar->show();
        m_titleBar->show();
    }
}

} // namespace navigation
