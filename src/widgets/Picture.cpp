#include "widgets/Picture.h"

#include "widgets/ClickableLabel.h"

#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QVBoxLayout>

namespace widgets {

namespace {

// The SVG picture `source` drawn to fit `pixels`, kept in proportion; null when it cannot be read.
// Qt's SVG image plug-in draws it, so Qt Svg is loaded with the first picture drawn, not with the
// program. Tiles share their pictures: each source is drawn once at each size.
QPixmap drawnPicture(const QString &source, QSize pixels)
{
    const QString key = QStringLiteral("widgets::Picture %1 %2x%3")
                            .arg(source)
                            .arg(pixels.width())
                            .arg(pixels.height());
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    QImageReader reader(source);
    // Rounded, not cut: the picture stays within half a pixel of its exact proportion.
    const QSize scaled = QSizeF(reader.size()).scaled(QSizeF(pixels), Qt::KeepAspectRatio).toSize();
    if (scaled.isEmpty())
        return {};
    reader.setScaledSize(scaled);
    picture = QPixmap::fromImage(reader.read());
    QPixmapCache::insert(key, picture);
    return picture;
}

// The label of clickablePixmap: QLabel keeps the pixmap, this draws it.
class PixmapButton : public ClickableLabel {
public:
    using ClickableLabel::ClickableLabel;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QPixmap picture = pixmap();
        if (picture.isNull())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!isEnabled())
            painter.setOpacity(0.35);
        const QSize size = picture.size().scaled(this->size(), Qt::KeepAspectRatio);
        painter.drawPixmap(
            QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size),
            picture);
    }
};

} // namespace

Picture::Picture(const QString &name, const QString &source, QWidget *parent)
    : QWidget(parent), m_source(source)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Picture::setSource(const QString &source)
{
    if (source == m_source)
        return;
    m_source = source;
    update();
}

void Picture::paintEvent(QPaintEvent *)
{
    if (m_source.isEmpty())
        return;
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (m_drawnSource != m_source || m_drawnPixels != pixels) {
        m_drawn = drawnPicture(m_source, pixels);
        m_drawn.setDevicePixelRatio(ratio);
        m_drawnSource = m_source;
        m_drawnPixels = pixels;
    }
    if (m_drawn.isNull())
        return;
    const QSizeF drawn = m_drawn.deviceIndependentSize();
    QPainter(this).drawPixmap(
        QPointF((width() - drawn.width()) / 2, (height() - drawn.height()) / 2), m_drawn);
}

ClickableLabel *clickablePicture(const QString &name, const QString &source, QWidget *parent)
{
    auto *button = new ClickableLabel(name, parent);
    auto *layout = new QVBoxLayout(button);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new Picture(name + QStringLiteral("Picture"), source, button));
    return button;
}

ClickableLabel *clickablePixmap(const QString &name, const QPixmap &pixmap, QWidget *parent)
{
    auto *button = new PixmapButton(name, parent);
    button->setPixmap(pixmap);
    return button;
}

} // namespace widgets
