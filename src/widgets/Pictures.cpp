/*
 * Paints the console's icons with QPainter onto 96 x 96 transparent pixmaps, and each call returns
 * a fresh picture that callers scale as they need. A Canvas owns one pixmap and its painter for a
 * single drawing, and take() hands the result out. Shapes used more than once live in the
 * anonymous namespace: bell() draws the alarm and notification pictures, roundButton() the plus,
 * minus and power buttons, and pause() the two standby pictures. notificationOff() and removal()
 * add to bell() and trash() instead of drawing from scratch.
 */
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
    // m_pixmap is declared before m_painter, so the pixmap exists when the constructor body opens
    // the painter on it. The fill comes first, so every area left unpainted stays transparent.
    Canvas() : m_pixmap(Size, Size)
    {
        m_pixmap.fill(Qt::transparent);
        m_painter.begin(&m_pixmap);
        m_painter.setRenderHint(QPainter::Antialiasing);
    }
    QPainter &painter() { return m_painter; }
    // Ends the painter before the pixmap is returned, so all drawing is finished in the picture.
    // Every drawing function here calls it once, as its last step.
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

// Draws the bell body, the rim bar, the clapper below and the knob on top, all in `body`. An
// invalid `badge` (the default QColor that alarmQuiet and the notification pictures pass) leaves
// the badge out. A valid one adds a radius-13 circle at the upper right, edged in white so it
// stands apart from the body.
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

// The detail screen's buttons.
const QColor Ink(0x39, 0x33, 0x5F); // the dashboard columns' violet
const QColor Alert(0xE5, 0x39, 0x35);
const QColor Calm(0x2E, 0x9E, 0x5B);

// A filled round button with a white symbol drawn by `symbol`.
template <typename Symbol> QPixmap roundButton(const QColor &fill, Symbol symbol)
{
    Canvas canvas;
    QPainter &p = canvas.painter();
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(QRectF(4, 4, 88, 88));
    p.setPen(roundPen(Qt::white, 10));
    p.setBrush(Qt::NoBrush);
    symbol(p);
    return canvas.take();
}

// With `filled`, the ring colour fills the disc and the bars are white, and `bars` is ignored.
// Otherwise the disc is transparent and the bars take `bars`. The bars span 33–44 and 52–63,
// centred on 48.
QPixmap pause(const QColor &ring, const QColor &bars, bool filled)
{
    Canvas canvas;
    QPainter &p = canvas.painter();
    p.setPen(QPen(ring, 8));
    p.setBrush(filled ? ring : Qt::transparent);
    p.drawEllipse(QRectF(8, 8, 80, 80));
    p.setPen(Qt::NoPen);
    p.setBrush(filled ? Qt::white : bars);
    p.drawRoundedRect(QRectF(33, 28, 11, 40), 3, 3);
    p.drawRoundedRect(QRectF(52, 28, 11, 40), 3, 3);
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
    // A QPainterPath fills with the odd-even rule by default, so the areas where teeth overlap the
    // body would show as holes. simplified() merges them into one outline before the centre hole
    // is cut out.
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

// The detail screen's pictures.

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
        // Angles are in sixteenths of a degree. Starting at 60 degrees and sweeping 300 clockwise
        // leaves a 60-degree gap at the top, where the stem runs from y 20 to the centre.
        p.drawArc(QRectF(26, 28, 44, 44), 60 * 16, -300 * 16);
        p.drawLine(QPointF(48, 20), QPointF(48, 48));
    });
}

QPixmap notificationOn()
{
    return bell(QColor(0xF5, 0xA6, 0x23), QColor());
}

QPixmap notificationOff()
{
    QPixmap pixmap = bell(QColor(0x9E, 0x9E, 0x9E), QColor());
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The wide white stroke goes first and the narrower red one runs along the same line, so the
    // strike has a white edge against the grey bell.
    p.setPen(roundPen(Qt::white, 14));
    p.drawLine(QPointF(18, 16), QPointF(80, 82));
    p.setPen(roundPen(Alert, 7));
    p.drawLine(QPointF(18, 16), QPointF(80, 82));
    return pixmap;
}

QPixmap standbyOff()
{
    return pause(Ink, Ink, false);
}

QPixmap standbyOn()
{
    return pause(QColor(0xF5, 0x7C, 0x00), Qt::white, true);
}

QPixmap trash(const QColor &ink)
{
    Canvas canvas;
    QPainter &p = canvas.painter();
    p.setPen(roundPen(ink, 7));
    p.setBrush(Qt::NoBrush);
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
    p.setPen(roundPen(ink, 5));
    for (qreal x : {38.0, 48.0, 58.0})
        p.drawLine(QPointF(x, 44), QPointF(x, 74));
    return canvas.take();
}

QPixmap removal()
{
    return trash(Alert);
}

} // namespace widgets::Pictures
