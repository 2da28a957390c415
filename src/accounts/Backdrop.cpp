/*
 * Paints a background of three blues fading downward, two faint radial glows and a translucent
 * wave along the bottom, then, when the emblem is Shown, a ring with a thermometer, three short
 * lines, a name and a subtitle. The emblem is scaled from a 450 by 290 design into the top area
 * whose height emblemAreaHeight gives for the widget's height, so it keeps its proportions at any
 * size.
 */
#include "accounts/Backdrop.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace accounts {

Backdrop::Backdrop(const QString &name, Emblem emblem, QWidget *parent)
    : QWidget(parent), m_emblem(emblem)
{
    setObjectName(name);
}

void Backdrop::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();

    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0.0, QColor(0x0A, 0x1A, 0x3A));
    sky.setColorAt(0.55, QColor(0x12, 0x31, 0x66));
    sky.setColorAt(1.0, QColor(0x1B, 0x47, 0x8E));
    painter.fillRect(area, sky);

    // Soft light circles for depth.
    const auto glow = [&painter](QPointF centre, qreal radius, int alpha) {
        QRadialGradient light(centre, radius);
        light.setColorAt(0.0, QColor(0x74, 0xA3, 0xF2, alpha));
        light.setColorAt(1.0, QColor(0x74, 0xA3, 0xF2, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(light);
        painter.drawEllipse(centre, radius, radius);
    };
    // The glows scale with the width: at 1920 wide the first one is centred at x 1728 with radius
    // 1344 and alpha 70.
    glow(QPointF(area.width() * 0.9, area.height() * 0.08), area.width() * 0.7, 70);
    glow(QPointF(area.width() * 0.05, area.height() * 0.62), area.width() * 0.6, 45);

    // A gentle wave along the bottom.
    QPainterPath wave;
    // The wave starts at 86% of the height, bends 5% above and below that line and ends 1% above
    // it; the path is closed along the bottom edge so the fill covers the whole strip beneath.
    const qreal top = area.height() * 0.86;
    wave.moveTo(0, top);
    wave.cubicTo(area.width() * 0.35, top - area.height() * 0.05, area.width() * 0.65,
                 top + area.height() * 0.05, area.width(), top - area.height() * 0.01);
    wave.lineTo(area.width(), area.height());
    wave.lineTo(0, area.height());
    wave.closeSubpath();
    painter.fillPath(wave, QColor(255, 255, 255, 14));

    if (m_emblem == Emblem::Shown)
        paintEmblem(painter);
}

void Backdrop::paintEmblem(QPainter &painter) const
{
    const qreal w = width();
    const qreal areaHeight = emblemAreaHeight(height());
    // The smaller of the two scales keeps the design's proportions: width 900 and area height 290
    // give unit min(2, 1) = 1, so the ring's radius is 46.
    const qreal unit = qMin(w / 450.0, areaHeight / 290.0);
    const QPointF centre(w / 2.0, areaHeight * 0.36);
    const qreal radius = 46 * unit;

    // Emblem: a ring with a thermometer and a snowflake arm.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x74, 0xA3, 0xF2));
    painter.drawEllipse(centre, radius, radius);
    painter.setBrush(QColor(0x0E, 0x24, 0x4D));
    // The dark inner disc at 84% of the radius leaves a light ring 16% of the radius wide.
    painter.drawEllipse(centre, radius * 0.84, radius * 0.84);

    painter.setBrush(Qt::white);
    const qreal stem = radius * 0.16;
    // The stem is 32% of the radius wide with fully rounded ends, reaching from 0.58 radius above
    // the centre down into the bulb.
    painter.drawRoundedRect(
        QRectF(centre.x() - stem, centre.y() - radius * 0.58, stem * 2, radius * 0.9), stem, stem);
    painter.drawEllipse(QPointF(centre.x(), centre.y() + radius * 0.36), radius * 0.26,
                        radius * 0.26);
    // The red bulb sits inside the white one, and the red rectangle rising from it into the stem
    // is the mercury column.
    painter.setBrush(QColor(0xE5, 0x39, 0x35));
    painter.drawEllipse(QPointF(centre.x(), centre.y() + radius * 0.36), radius * 0.16,
                        radius * 0.16);
    painter.drawRect(
        QRectF(centre.x() - stem * 0.45, centre.y() - radius * 0.1, stem * 0.9, radius * 0.4));
    painter.setPen(QPen(QColor(0xBF, 0xD6, 0xFF), 3 * unit, Qt::SolidLine, Qt::RoundCap));
    // Three lines right of the stem, 0.18 radius apart, the top one 0.45 radius above the centre.
    for (int i = 0; i < 3; ++i) {
        const qreal y = centre.y() - radius * (0.45 - i * 0.18);
        painter.drawLine(QPointF(centre.x() + stem * 1.9, y), QPointF(centre.x() + stem * 3.1, y));
    }

    // Name and subtitle.
    QFont name = font();
    // At least 1 pixel, since a pixel size of 0 is not accepted when the emblem area is tiny.
    name.setPixelSize(qMax(1, int(38 * unit)));
    name.setBold(true);
    name.setLetterSpacing(QFont::PercentageSpacing, 108);
    painter.setFont(name);
    painter.setPen(Qt::white);
    // The name sits 10 units below the ring.
    const QRectF nameArea(0, centre.y() + radius + 10 * unit, w, 48 * unit);
    painter.drawText(nameArea, Qt::AlignCenter, QStringLiteral("Vantrel"));

    QFont subtitle = font();
    subtitle.setPixelSize(qMax(1, int(17 * unit)));
    painter.setFont(subtitle);
    painter.setPen(QColor(0xBF, 0xD6, 0xFF));
    // The subtitle starts 2 units below the name's area.
    painter.drawText(QRectF(0, nameArea.bottom() + 2 * unit, w, 26 * unit), Qt::AlignCenter,
                     QStringLiteral("냉장·냉동 온도 모니터링 시스템"));
}

} // namespace accounts
