#include "navigation/MainTitleBar.h"

#include "app/LayoutUnits.h"
#include "widgets/ClickableLabel.h"
#include "widgets/HoverFeedback.h"
#include "widgets/Pictures.h"
#include "widgets/PixelFont.h"

#include <QHBoxLayout>

namespace navigation {

using widgets::ClickableLabel;
namespace Pictures = widgets::Pictures;
using widgets::setPixelFont;

MainTitleBar::MainTitleBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("RectangleMain"));
    setStyleSheet(QStringLiteral("#RectangleMain { background-color: #2F5FC4; }"
                                 "#RectangleMain QLabel { color: white; }"));
    // The title does nothing when clicked (TextMainClick).
    auto *title =
        new ClickableLabel(QStringLiteral("TextMain"), QStringLiteral("현황정보시스템"), this);
    title->setCursor(Qt::ArrowCursor);
    m_title = title;

    m_alarm = picture(QStringLiteral("ImageAlarm"), Pictures::alarmQuiet());
    m_raised = picture(QStringLiteral("ImageAlarmO"), Pictures::alarmRaised());
    m_quiet = picture(QStringLiteral("ImageAlarmX"), Pictures::alarmQuiet());
    ClickableLabel *list = picture(QStringLiteral("Image_Mouse"), Pictures::alarmList());
    m_manage = picture(QStringLiteral("ImageManage"), Pictures::settings());
    // ImageAlarmO and ImageAlarmX are the picture sources of ImageAlarm.
    m_raised->hide();
    m_quiet->hide();
    // Administrators only; nobody is signed in yet.
    m_manage->hide();
    for (ClickableLabel *image : {m_alarm, m_raised, m_quiet, list})
        connect(image, &ClickableLabel::clicked, this, &MainTitleBar::alarmListRequested);
    connect(m_manage, &ClickableLabel::clicked, this, &MainTitleBar::settingsRequested);
    for (ClickableLabel *image : m_pictures)
        widgets::attachHover(image, widgets::HoverLook::Image);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 0, 16, 0);
    layout->setSpacing(14);
    layout->addWidget(m_title);
    layout->addStretch(1);
    for (ClickableLabel *image : {m_alarm, m_raised, m_quiet, list, m_manage})
        layout->addWidget(image);
    applyLayout(app::LayoutUnits::fromClientSize(450, 855));
}

ClickableLabel *MainTitleBar::picture(const QString &name, const QPixmap &pixmap)
{
    auto *image = new ClickableLabel(name, this);
    image->setPixmap(pixmap);
    image->setScaledContents(true);
    m_pictures.push_back(image);
    return image;
}

void MainTitleBar::setAlarmsExist(bool exist)
{
    m_alarmsExist = exist;
    m_alarm->setPixmap((exist ? m_raised : m_quiet)->pixmap());
}

void MainTitleBar::setSettingsVisible(bool visible)
{
    m_manage->setVisible(visible);
}

void MainTitleBar::applyLayout(const app::LayoutUnits &units)
{
    const int height = app::LayoutUnits::roundHalfEven(units.H / 16.0);
    setFixedHeight(height);
    const int side = qMax(1, height - 16);
    for (ClickableLabel *image : m_pictures)
        image->setFixedSize(side, side);
    setPixelFont(m_title, units.c15, true);
}

} // namespace navigation
