#include "widgets/AlarmOverlay.h"

#include <QPainter>
#include <QPropertyAnimation>

namespace widgets {

AlarmOverlay::AlarmOverlay(int tile, QWidget *parent)
    : QWidget(parent), m_animation(new QPropertyAnimation(this, "opacity", this))
{
    setObjectName(QStringLiteral("RectangleMain%1Alarm").arg(tile));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_animation->setObjectName(QStringLiteral("FloatAnimation%1").arg(tile));
    // 0.8 -> 0.2 in one second and back again: one flash every two seconds, endlessly.
    m_animation->setDuration(2000);
    m_animation->setStartValue(0.8);
    m_animation->setKeyValueAt(0.5, 0.2);
    m_animation->setEndValue(0.8);
    m_animation->setLoopCount(-1);
    hide();
}

void AlarmOverlay::setOpacity(qreal opacity)
{
    m_opacity = opacity;
    update();
}

void AlarmOverlay::start()
{
    if (m_animation->state() != QAbstractAnimation::Running)
        m_animation->start();
}

void AlarmOverlay::stop()
{
    m_animation->stop();
}

void AlarmOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor red(0xFF, 0x00, 0x00);
    red.setAlphaF(float(m_opacity));
    painter.fillRect(rect(), red);
}

} // namespace widgets
