/*
 * Builds the dark top bar: a home image, the ID text, a hidden update notice and a right-aligned
 * clock in one horizontal row, with a stretch pushing the clock to the right end. The constructor
 * lays the bar out once with fixed starting units, applyLayout resizes it whenever new units come,
 * and the setters change only text or visibility.
 */
#include "navigation/TopBar.h"

#include "app/LayoutUnits.h"
#include "widgets/ClickableLabel.h"
#include "widgets/Pictures.h"
#include "widgets/PixelFont.h"

#include <QHBoxLayout>
#include <QLabel>

namespace navigation {

using widgets::ClickableLabel;
namespace Pictures = widgets::Pictures;
using widgets::setPixelFont;

namespace {

// Every bar text is centred vertically, whatever horizontal alignment is passed in.
QLabel *barText(const QString &name, const QString &text, Qt::Alignment alignment, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

} // namespace

TopBar::TopBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Rectangletop"));
    setStyleSheet(QStringLiteral("#Rectangletop { background-color: #1F2A3C; }"
                                 "#Rectangletop QLabel { color: white; }"));
    m_home = new ClickableLabel(QStringLiteral("Image_Home"), this);
    m_home->setPixmap(Pictures::home());
    m_home->setScaledContents(false);
    m_home->setAlignment(Qt::AlignCenter);
    m_userId = barText(QStringLiteral("Text_UserID"), QStringLiteral("ID"), Qt::AlignLeft, this);
    m_update = barText(QStringLiteral("Text_Update"), QStringLiteral("업데이트가 존재합니다."),
                       Qt::AlignLeft, this);
    // The notice keeps a fixed width and starts hidden, and only setUpdateNoticeVisible shows it.
    m_update->setFixedWidth(400);
    m_update->hide();
    m_timer = barText(QStringLiteral("Text_Timer"), QString(), Qt::AlignRight, this);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 12, 0);
    layout->setSpacing(8);
    layout->addWidget(m_home);
    layout->addWidget(m_userId);
    layout->addWidget(m_update);
    layout->addStretch(1);
    layout->addWidget(m_timer);
    // Lays the bar out with units built from a fixed client size, so it has sizes before any
    // screen passes its own.
    applyLayout(app::LayoutUnits::fromClientSize(450, 855));
}

void TopBar::setUserId(const QString &id)
{
    m_userId->setText(id);
}

void TopBar::setClock(const QString &text)
{
    m_timer->setText(text);
}

void TopBar::setUpdateNoticeVisible(bool visible)
{
    m_update->setVisible(visible);
}

void TopBar::applyLayout(const app::LayoutUnits &units)
{
    const int width = units.W;
    setFixedHeight(units.barHeight);
    const int homeWidth = app::LayoutUnits::roundHalfEven(width / 19.2);
    m_home->setFixedWidth(homeWidth);
    // The picture side is the smaller of the home width and the bar height, less 12, and at least
    // 1: a width of 100 and a height of 50 give a 38-pixel square. Each layout scales from the
    // unscaled picture, so repeated layouts do not scale an already scaled image.
    const int picture = qMax(1, qMin(homeWidth, units.barHeight) - 12);
    m_home->setPixmap(
        Pictures::home().scaled(picture, picture, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_userId->setFixedWidth(app::LayoutUnits::roundHalfEven(width / 7.27));
    m_timer->setFixedWidth(app::LayoutUnits::roundHalfEven(width / 4.7));
    for (QLabel *text : {m_userId, m_timer, m_update})
        setPixelFont(text, units.c22);
}

} // namespace navigation
