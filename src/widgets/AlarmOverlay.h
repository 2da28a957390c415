#pragma once

#include <QWidget>

class QPropertyAnimation;

namespace widgets {

// The red layer over a tile in alarm (RectangleMainNAlarm). It takes no pointer hits; its
// animation (FloatAnimationN) flashes it between opacity 0.8 and 0.2, one second each way, for as
// long as it runs.
class AlarmOverlay : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)
public:
    AlarmOverlay(int tile, QWidget *parent);
    qreal opacity() const { return m_opacity; }
    void setOpacity(qreal opacity);
    QPropertyAnimation *animation() const { return m_animation; }
    void start();
    void stop();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_opacity = 0.5;
    QPropertyAnimation *m_animation;
};

} // namespace widgets
