#pragma once

#include <QPixmap>
#include <QWidget>

namespace widgets {

// A picture drawn from an SVG resource, scaled to the widget, kept in proportion and centred. It
// takes no pointer hits: a picture that acts as a button sits in a ClickableLabel
// (clickablePicture). Pictures are copied between images by their source (a tile's link icon takes
// the source of ImageWifi3).
class Picture : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString source READ source WRITE setSource)
public:
    Picture(const QString &name, const QString &source, QWidget *parent);

    QString source() const { return m_source; }
    void setSource(const QString &source);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_source;
    // The picture drawn at the widget's size: a repaint of a flashing tile's icon copies it
    // instead of drawing the SVG again.
    QPixmap m_drawn;
    QString m_drawnSource;
    QSize m_drawnPixels;
};

class ClickableLabel;

// A clickable label named `name` that shows the SVG picture `source` over its whole area.
ClickableLabel *clickablePicture(const QString &name, const QString &source, QWidget *parent);

// A clickable label named `name` that shows a painted picture (widgets::Pictures) kept in
// proportion and centred at any size, faded while disabled. The label's pixmap() is the picture,
// so one button can take another's picture.
ClickableLabel *clickablePixmap(const QString &name, const QPixmap &pixmap, QWidget *parent);

} // namespace widgets
