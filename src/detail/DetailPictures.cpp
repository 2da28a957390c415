/*
 * Paints each detail-screen picture into a fresh 96 x 96 transparent pixmap through Canvas, which
 * begins its painter in the constructor and ends it in take(). The three round buttons share one
 * template: it draws a filled disc, leaves the painter with a white round pen and no brush, and
 * lets a lambda draw the symbol. The two bells and the two pause pictures each come from their own
 * helper with different colours, and the removal bin is drawn directly.
 */
#include "detail/DetailPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace detail::DetailPictures {

namespace {

constexpr int Size = 96;
const QColor Ink(0x39, 0x33, 0x5F); // the dashboard columns' violet
const QColor Alert(0xE5, 0x39, 0x35);
const QColor Calm(0x2E, 0x9E, 0x5B);

// A transparent square canvas with antialiasing, drawn in a 96 x 96 coordinate space.
class Canvas {
public:
    Canvas() : m_pixmap(Size, Size)
    {
        m_pixmap.fill(Qt::transparent);
        // Canvas is for one picture: take() ends the painter, so nothing may be drawn after it.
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
    // Declared after m_pixmap, so the painter is destroyed first and never outlives the pixmap it
    // paints on.
    QPainter m_painter;
};

QPen roundPen(const QColor &color, qreal width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A filled round button with a white symbol drawn by `symbol`.
template <typename Symbol> QPixmap roundButton(const QColor &fill, Symbol symbol)
{
    Canvas canvas;
    QPainter &p = canvas.painter();
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    // The disc leaves a 4-pixel margin on every side of the canvas: 4 + 88 + 4 = 96.
    p.drawEllipse(QRectF(4, 4, 88, 88));
    p.setPen(roundPen(Qt::white, 10));
    p.setBrush(Qt::NoBrush);
    symbol(p);
    return canvas.take();
}

QPixmap bell(const QColor &body, bool struck)
{
    Canvas canvas;
    QPainter &p = canvas.painter();
    QPainterPath shape;
    shape.moveTo(22, 68);
    shape.cubicTo(30, 60, 27, 48, 29, 38);
    shape.cubicTo(31, 23, 40, 16, 48, 16);
    shape.cubicTo(56, 16, 65, 23, 67, 38);
    shape.cubicTo(69, 48, 66, 60, 74, 68);
    shape.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawPath(shape);
    p.drawRoundedRect(QRectF(18, 66, 60, 8), 4, 4);
    p.drawEllipse(QPointF(48, 80), 7, 7);
    p.drawEllipse(QPointF(48, 13), 4, 4);
    if (struck) {
        // The wide white stroke under the narrower Alert one gives the red strike a white outline
        // that parts it from the bell's body.
        p.setPen(roundPen(Qt::white, 14));
        p.drawLine(QPointF(18, 16), QPointF(80, 82));
        p.setPen(roundPen(Alert, 7));
        p.drawLine(QPointF(18, 16), QPointF(80, 82));
    }
    return canvas.take();
}

QPixmap pause(const QColor &ring, const QColor &bars, bool filled)
{
    Canvas canvas;
    QPainter &p = canvas.painter();
    p.setPen(QPen(ring, 8));
    // Filled, the disc takes the ring colour and the bars turn white; otherwise the disc stays
    // transparent and the bars take `bars`.
    p.setBrush(filled ? ring : Qt::transparent);
    p.drawEllipse(QRectF(8, 8, 80, 80));
    p.setPen(Qt::NoPen);
    p.setBrush(filled ? Qt::white : bars);
    p.drawRoundedRect(QRectF(33, 28, 11, 40), 3, 3);
    p.drawRoundedRect(QRectF(52, 28, 11, 40), 3, 3);
    return canvas.take();
}

} // namespace

QPixmap plus()
{
    return roundButton(Calm, [](QPainter &p) {
        p.drawLine(QPointF(48, 26), QPointF(48, 70));
        p.drawLine(QPointF(26, 48), QPointF(70, 48));
    });
}

QPixmap minus()
{
    return roundButton(QColor(0x1E, 0x88, 0xE5),
                       [](QPainter &p) { p.drawLine(QPointF(26, 48), QPointF(70, 48)); });
}

QPixmap power()
{
    return roundButton(Alert, [](QPainter &p) {
        // Angles are in sixteenths of a degree: starting at 60° and sweeping 300° clockwise ends
        // at 120°, leaving a gap centred on the top for the vertical stroke.
        p.drawArc(QRectF(26, 28, 44, 44), 60 * 16, -300 * 16);
        p.drawLine(QPointF(48, 20), QPointF(48, 48));
    });
}

QPixmap alarmOn()
{
    return bell(QColor(0xF5, 0xA6, 0x23), false);
}

QPixmap alarmOff()
{
    return bell(QColor(0x9E, 0x9E, 0x9E), true);
}

QPixmap standbyOff()
{
    return pause(Ink, Ink, false);
}

QPixmap standbyOn()
{
    return pause(QColor(0xF5, 0x7C, 0x00), Qt::white, true);
}

QPixmap removal()
{
    Canvas canvas;
    QPainter &p = canvas.painter();
    p.setPen(roundPen(Alert, 7));
    p.setBrush(Qt::NoBrush);
    // The lid line, then the handle's three strokes above it.
    p.drawLine(QPointF(18, 26), QPointF(78, 26));
    p.drawLine(QPointF(38, 26), QPointF(40, 14));
    p.drawLine(QPointF(40, 14), QPointF(56, 14));
    p.drawLine(QPointF(56, 14), QPointF(58, 26));
    QPainterPath bin;
    bin.moveTo(24, 34);
    bin.lineTo(30, 84);
    bin.lineTo(66, 84);
    bin.lineTo(72, 34);
    p.drawPath(bin);
    p.setPen(roundPen(Alert, 5));
    // Three thinner slats inside the bin, evenly spaced at 10-pixel steps.
    for (qreal x : {38.0, 48.0, 58.0})
        p.drawLine(QPointF(x, 44), QPointF(x, 74));
    return canvas.take();
}

} // namespace detail::DetailPictures
