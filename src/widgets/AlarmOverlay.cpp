#include "widgets/AlarmOverlay.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace widgets {

// The one animation of every flashing overlay: a clock at AlarmOverlay::FramesPerSecond that
// runs only while an overlay flashes. All overlays show the same phase.
class FlashAnimation : public QObject {
public:
    static FlashAnimation &instance()
    {
        // Owned by the application, so it goes with it; created at the first flash.
        static QPointer<FlashAnimation> animation;
        if (!animation)
            animation = new FlashAnimation(QCoreApplication::instance());
        return *animation;
    }

    void add(AlarmOverlay *overlay)
    {
        if (m_overlays.empty()) {
            m_clock.start();
            m_timer.start();
        }
        m_overlays.push_back(overlay);
    }

    void remove(AlarmOverlay *overlay)
    {
        std::erase(m_overlays, overlay);
        if (m_overlays.empty())
            m_timer.stop();
    }

private:
    explicit FlashAnimation(QObject *parent) : QObject(parent)
    {
        setObjectName(QStringLiteral("FloatAnimation"));
        m_timer.setInterval(1000 / AlarmOverlay::FramesPerSecond);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const qreal opacity = AlarmOverlay::flashOpacityAt(m_clock.elapsed());
            for (AlarmOverlay *overlay : m_overlays)
                overlay->showFrame(opacity);
        });
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    std::vector<AlarmOverlay *> m_overlays;
};

AlarmOverlay::AlarmOverlay(int tile, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RectangleMain%1Alarm").arg(tile));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

AlarmOverlay::~AlarmOverlay()
{
    stop();
}

qreal AlarmOverlay::flashOpacityAt(qint64 elapsedMs)
{
    constexpr qreal High = 0.8, Low = 0.2;
    const qint64 phase = elapsedMs % 2000;
    const qreal way = phase < 1000 ? phase / 1000.0 : (2000 - phase) / 1000.0;
    return High - (High - Low) * way;
}

void AlarmOverlay::start()
{
    if (m_flashing)
        return;
    m_flashing = true;
    m_opacity = flashOpacityAt(0);
    m_tileStale = true;
    FlashAnimation::instance().add(this);
}

void AlarmOverlay::stop()
{
    if (!m_flashing)
        return;
    m_flashing = false;
    FlashAnimation::instance().remove(this);
    forgetTilePicture();
}

void AlarmOverlay::hold()
{
    stop();
    if (qAbs(m_opacity - SteadyOpacity) < 0.005)
        return;
    m_opacity = SteadyOpacity;
    update();
}

void AlarmOverlay::tileChanged()
{
    m_tileStale = true;
}

void AlarmOverlay::showFrame(qreal opacity)
{
    if (!isVisible())
        return;
    if (m_tileStale)
        takeTilePicture();
    if (qAbs(opacity - m_opacity) < 0.005 && !m_tileStale)
        return;
    m_opacity = opacity;
    update();
}

void AlarmOverlay::takeTilePicture()
{
    QWidget *tile = parentWidget();
    if (!tile || width() <= 0 || height() <= 0)
        return;
    const qreal ratio = devicePixelRatioF();
    // Opaque (the tile paints all of its area): a frame copies it without blending.
    QPixmap picture(size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::black);
    // The tile without this overlay: while the picture is taken the overlay paints nothing and
    // does not claim to cover what lies under it.
    m_takingPicture = true;
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    tile->render(&picture, QPoint(), QRegion(geometry()),
                 QWidget::DrawWindowBackground | QWidget::DrawChildren);
    m_takingPicture = false;
    m_tilePicture = picture;
    m_tileStale = false;
    // From now on a frame paints this rectangle alone.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void AlarmOverlay::forgetTilePicture()
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    m_tilePicture = QPixmap();
    m_tileStale = true;
}

void AlarmOverlay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A picture of the old size must not be shown as the tile.
    forgetTilePicture();
}

void AlarmOverlay::paintEvent(QPaintEvent *)
{
    if (m_takingPicture)
        return;
    QPainter painter(this);
    QColor red(0xFF, 0x00, 0x00);
    if (testAttribute(Qt::WA_OpaquePaintEvent)) {
        // One blend a frame: the red layer under the tile's picture at the opposite opacity
        // gives the same pixels as the red layer at this opacity over the tile.
        painter.fillRect(rect(), red);
        painter.setOpacity(1.0 - m_opacity);
        painter.drawPixmap(0, 0, m_tilePicture);
        return;
    }
    red.setAlphaF(float(m_opacity));
    painter.fillRect(rect(), red);
}

} // namespace widgets
