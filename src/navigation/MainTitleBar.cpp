#include "navigation/MainTitleBar.h"

#include "app/LayoutUnits.h"
#include "widgets/ClickableLabel.h"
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

    ClickableLabel *alarm = picture(QStringLiteral("ImageAlarm"), Pictures::alarmQuiet());
    ClickableLabel *raised = picture(QStringLiteral("ImageAlarmO"), Pictures::alarmRaised());
    ClickableLabel *quiet = picture(QStringLiteral("ImageAlarmX"), Pictures::alarmQuiet());
    ClickableLabel *list = picture(QStringLiteral("Image_Mouse"), Pictures::alarmList());
    m_manage = picture(QStringLiteral("ImageManage"), Pictures::settings());
    raised->hide();
    quiet->hide();
    // Administrators only; nobody is signed in yet.
    m_manage->hide();

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 0, 16, 0);
    layout->setSpacing(14);
    layout->addWidget(m_title);
    layout->addStretch(1);
    for (ClickableLabel *image : {alarm, raised, quiet, list, m_manage})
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
