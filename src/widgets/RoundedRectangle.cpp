/*
 * Paints rounded, optionally bordered rectangles itself, and builds the two composites that sit on
 * them. makeTextButton puts a centred ClickableLabel inside a RoundedRectangle. makeScreenHeading
 * uses one of these as the back button, puts a title label beside it and returns the unparented
 * row for the caller to place.
 */
#include "widgets/RoundedRectangle.h"

#include "widgets/ClickableLabel.h"

#include <QPainter>
#include <QPainterPath>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace widgets {

RoundedRectangle::RoundedRectangle(const QString &name, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
    // The rectangle paints its own background in paintEvent, so the styled background stays off.
    setAttribute(Qt::WA_StyledBackground, false);
}

void RoundedRectangle::setFill(QColor fill)
{
    m_fill = fill;
    update();
}

void RoundedRectangle::setBorder(QColor color, qreal width)
{
    m_border = color;
    m_borderWidth = width;
    update();
}

void RoundedRectangle::setRadius(qreal radius)
{
    m_radius = radius;
    update();
}

void RoundedRectangle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen stroke is centred on the path. Insetting by half the border width keeps it inside the
    // widget: a 2-pixel border gives a 1-pixel inset.
    const qreal inset = m_borderWidth / 2.0;
    const QRectF area = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    // A negative radius gives full round ends: an area 40 high gets radius 20.
    const qreal radius = m_radius < 0 ? area.height() / 2.0 : m_radius;
    QPainterPath path;
    path.addRoundedRect(area, radius, radius);
    painter.fillPath(path, m_fill);
    if (m_borderWidth > 0) {
        painter.setPen(QPen(m_border, m_borderWidth));
        painter.drawPath(path);
    }
}

TextButton makeTextButton(const QString &rectangleName, const QString &textName,
                          const QString &caption, QWidget *parent)
{
    auto *rectangle = new RoundedRectangle(rectangleName, parent);
    auto *text = new ClickableLabel(textName, caption, rectangle);
    text->setAlignment(Qt::AlignCenter);
    // With zero margins the caption fills the whole rectangle. Because the caption is the
    // rectangle's child, hover looks can reach the rectangle through parentWidget().
    auto *layout = new QVBoxLayout(rectangle);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text);
    return {rectangle, text};
}

ScreenHeading makeScreenHeading(const QString &screen, const QString &title, QWidget *page)
{
    // For screen "Manage" the names are RectangleManageBack, TextManageBack and TextManageTitle.
    const TextButton back =
        makeTextButton(QStringLiteral("Rectangle") + screen + QStringLiteral("Back"),
                       QStringLiteral("Text") + screen + QStringLiteral("Back"),
                       QStringLiteral("돌아가기"), page);
    auto *caption = new QLabel(title, page);
    caption->setObjectName(QStringLiteral("Text") + screen + QStringLiteral("Title"));
    auto *line = new QHBoxLayout;
    line->addWidget(back.rectangle);
    // Stretch 1 gives the title all the width the back button leaves.
    line->addWidget(caption, 1);
    return {back.text, line};
}

} // namespace widgets
