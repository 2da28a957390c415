#pragma once

#include "dashboard/TileRules.h"

#include <QColor>
#include <QWidget>
#include <array>

class QLabel;
class QPropertyAnimation;

namespace dashboard {

// A picture drawn from an SVG resource, scaled to the widget and kept in proportion. Pictures
// are copied between images by their source (`ImageMainN` takes that of `ImageWifi3`).
// A clickable picture reports left clicks (the hover look of image buttons is the window's).
class Picture : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString source READ source WRITE setSource)
public:
    enum class Role { Static, Clickable };
    explicit Picture(const QString &name, const QString &source, QWidget *parent,
                     Role role = Role::Static);

    QString source() const { return m_source; }
    void setSource(const QString &source);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_source;
};

// The source of a picture control of any kind (another screen may build its images otherwise);
// copyPicture gives `to` the picture of `from` when both exist.
void copyPicture(const QWidget *from, QWidget *to);

// A round lamp of an input or output.
class Lamp : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor fill READ fill WRITE setFill)
public:
    Lamp(const QString &name, QWidget *parent);
    QColor fill() const { return m_fill; }
    void setFill(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill = QColor::fromRgba(colours::Inactive);
};

// The red layer over a tile in alarm. It takes no pointer hits; its animation (FloatAnimationN)
// flashes it between opacity 0.8 and 0.2, one second each way, for as long as it runs.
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

// An input or output strip: five cells, each a lamp over its name, placed by their alignment
// the way the tiles were designed: MostLeft and Left cells from the left edge, Right and
// MostRight cells from the right edge, a Client cell in the space that remains. A hidden cell
// keeps its width share for when it is shown again.
class CellStrip : public QWidget {
    Q_OBJECT
public:
    CellStrip(const QString &name, const QString &cellPrefix, const QString &lampPrefix,
              const QString &labelPrefix, QWidget *parent);

    QWidget *cell(int i) const { return m_cells[std::size_t(i - 1)].widget; }
    Lamp *lamp(int i) const { return m_cells[std::size_t(i - 1)].lamp; }
    QLabel *label(int i) const { return m_cells[std::size_t(i - 1)].label; }

    CellAlign alignment(int i) const { return m_cells[std::size_t(i - 1)].align; }
    void setAlignment(int i, CellAlign align);
    // Applies the count table: shows the counted cells and sizes the listed ones.
    void layOut(const StripLayout &layout);
    void setCaptionFont(int pixelSize);
    void relayout();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Cell {
        QWidget *widget = nullptr;
        Lamp *lamp = nullptr;
        QLabel *label = nullptr;
        CellAlign align = CellAlign::Client;
        double share = 0.0; // width as a share of the strip
    };
    std::array<Cell, 5> m_cells;
    int m_captionPixels = 14;
};

// Sets a pixel font size on a control when it differs (a font change relays the text out).
void setPixelSize(QWidget *control, int pixelSize);

// The preferred pixel size, or a smaller one (not below `minimum`) at which the label's text fits
// into `width`: a long name or "SENSOR ERROR" stays readable instead of being cut off.
void fitPixelSize(QLabel *label, int preferred, int minimum, int width);

} // namespace dashboard
