#include "widgets/Pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace widgets::Pictures {

namespace {

constexpr int Size = 96;

// A transparent square canvas with antialiasing, drawn in a 96 x 96 coordinate space.
class Canvas {
public:
    Canvas() : m_pixmap(Size, Size)
    {
        m_pixmap.fill(Qt::transparent);
        m_painter.begin(&m_pixmap);
        m_painter.setRenderHint(QPainter::Antialiasing);
    }
    QPainter &painter() { return m_painter; }
    QPixmap take()
    {
        m_painter.end();
        return m_pixmap;
    }

private:
    QPixmap m_pixmap;
    QPainter m_painter;
};

QPen roundPen(const QColor &color, qreal width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QPainterPath bellShape()
{
    QPainterPath bell;
    bell.moveTo(24, 66);
    bell.cubicTo(30, 58, 28, 48, 30, 38);
    bell.cubicTo(32, 24, 40, 18, 48, 18);
    bell.cubicTo(56, 18, 64, 24, 66, 38);
    bell.cubicTo(68, 48, 66, 58, 72, 66);
    bell.closeSubpath();
    return bell;
}

QPixmap bell(const QColor &body, const QColor &badge)
{
    Canvas canvas;
    QPainter &p = canvas.painter();
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawPath(bellShape());
    p.drawRoundedRect(QRectF(20, 64, 56, 7), 3.5, 3.5);
    p.drawEllipse(QPointF(48, 77), 7, 7);
    p.drawEllipse(QPointF(48, 16), 4, 4);
    if (badge.isValid()) {
        p.setBrush(badge);
        p.setPen(QPen(Qt::white, 3));
        p.drawEllipse(QPointF(70, 26), 13, 13);
    }
    return canvas.take();
}

} // namespace

QPixmap home()
{
    Canvas canvas;
    QPainter &p = canvas.painter();
    p.setPen(roundPen(Qt::white, 7));
    p.setBrush(Qt::NoBrush);
    QPainterPath roof;
    roof.moveTo(14, 46);
    roof.lineTo(48, 16);
    roof.lineTo(82, 46);
    p.drawPath(roof);
    p.drawPolyline(QPolygonF({QPointF(24, 40), QPointF(24, 80), QPointF(72, 80), QPointF(72, 40)}));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(41, 56, 14, 24), 3, 3);
    return canvas.take();
}

QPixmap settings()
{
    Canvas canvas;
    QPainter &p = canvas.painter();
    p.translate(48, 48);
    QPainterPath gear;
    constexpr int Teeth = 8;
    for (int i = 0; i < Teeth; ++i) {
        QPainterPath tooth;
        tooth.addRoundedRect(QRectF(-7, -40, 14, 20), 3, 3);
        gear.addPath(QTransform().rotate(360.0 * i / Teeth).map(tooth));
    }
    gear.addEllipse(QPointF(0, 0), 28, 28);
    QPainterPath hole;
    hole.addEllipse(QPointF(0, 0), 11, 11);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(gear.simplified().subtracted(hole));
    return canvas.take();
}

QPixmap alarmRaised()
{
    return bell(QColor(0xFF, 0xD5, 0x4F), QColor(0xE5, 0x39, 0x35));
}

QPixmap alarmQuiet()
{
    return bell(Qt::white, QColor());
}

QPixmap alarmList()
{
    Canvas canvas;
    QPainter &p = canvas.painter();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (int row = 0; row < 3; ++row) {
        const qreal y = 26 + row * 22;
        p.drawEllipse(QPointF(20, y), 6, 6);
        p.drawRoundedRect(QRectF(34, y - 4.5, 48, 9), 4.5, 4.5);
    }
    return canvas.take();
}

QPixmap back(bool hovered)
{
    Canvas canvas;
    QPainter &p = canvas.painter();
    p.setPen(Qt::NoPen);
    p.setBrush(hovered ? QColor(255, 255, 255) : QColor(255, 255, 255, 50));
    p.drawEllipse(QPointF(48, 48), 40, 40);
    const QColor arrow = hovered ? QColor(0x2F, 0x5F, 0xC4) : QColor(Qt::white);
    p.setPen(roundPen(arrow, 8));
    p.drawLine(QPointF(30, 48), QPointF(66, 48));
    p.drawPolyline(QPolygonF({QPointF(46, 30), QPointF(28, 48), QPointF(46, 66)}));
    return canvas.take();
}

} // namespace widgets::Pictures
