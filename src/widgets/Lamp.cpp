/*
 * Draws a centred antialiased circle; setFill repaints only on a real colour change.
 */
#include "widgets/Lamp.h"

#include <QPainter>

namespace widgets {

Lamp::Lamp(const QString &name, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Lamp::setFill(const QColor &colour)
{
    if (colour == m_fill)
        return;
    m_fill = colour;
    update();
}

void Lamp::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Two pixels under the shorter side keep the 1.5-pixel rim inside the widget; a 20x14 lamp
    // gets a 12-pixel circle at x 4, y 1.
    const qreal diameter = qMin(width(), height()) - 2.0;
    if (diameter <= 0)
        return;
    const QRectF circle((width() - diameter) / 2, (height() - diameter) / 2, diameter, diameter);
    painter.setPen(QPen(QColor(0x55, 0x55, 0x55), 1.5));
    painter.setBrush(m_fill);
    painter.drawEllipse(circle);
}

} // namespace widgets
