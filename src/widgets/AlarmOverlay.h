#pragma once

#include <QPixmap>
#include <QWidget>

namespace widgets {

// The red layer over a tile in alarm (RectangleMainNAlarm). It takes no pointer hits. While it
// flashes, its opacity goes from 0.8 to 0.2 in one second and back again, endlessly, driven by
// the one flash animation that all flashing overlays share (FloatAnimation, at most
// FramesPerSecond frames a second).
//
// What it costs: a frame repaints the overlay's own rectangle only. The overlay keeps a picture
// of the tile under it and paints that picture and the red layer itself, declaring itself opaque,
// so the tile's labels, lamps and strips are not painted again at every frame. The owner calls
// tileChanged() when the tile's content changes; the picture is taken again at the next frame.
class AlarmOverlay : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qreal opacity READ opacity)
public:
    static constexpr int FramesPerSecond = 15;

    AlarmOverlay(int tile, QWidget *parent);
    ~AlarmOverlay() override;

    qreal opacity() const { return m_opacity; }
    bool isFlashing() const { return m_flashing; }
    void start();
    void stop();
    // Stops any flashing and holds the overlay at the steady opacity (an alarm that has been
    // acknowledged but goes on).
    void hold();
    static constexpr qreal SteadyOpacity = 0.5;

    // The tile under the overlay was changed (texts, lamps, layout, border).
    void tileChanged();

    // The opacity of the flash `elapsedMs` after it began: 0.8 -> 0.2 -> 0.8 every two seconds.
    static qreal flashOpacityAt(qint64 elapsedMs);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class FlashAnimation;
    void showFrame(qreal opacity);
    void takeTilePicture();
    void forgetTilePicture();

    qreal m_opacity = 0.8;
    bool m_flashing = false;
    bool m_tileStale = true;
    bool m_takingPicture = false;
    QPixmap m_tilePicture;
};

} // namespace widgets
