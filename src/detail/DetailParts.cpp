#include "detail/DetailParts.h"

#include <QPainter>

namespace detail {

DetailImage::DetailImage(const QString &name, const QPixmap &picture, QWidget *parent)
    : widgets::ClickableLabel(name, parent), m_picture(picture)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void DetailImage::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void DetailImage::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!isEnabled())
        painter.setOpacity(0.35);
    const QSize size = m_picture.size().scaled(this->size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    painter.drawPixmap(target, m_picture);
}

widgets::RoundedRectangle *makePanel(const QString &name, QColor fill, QWidget *parent, int radius)
{
    auto *panel = new widgets::RoundedRectangle(name, parent);
    panel->setFill(fill);
    panel->setRadius(radius);
    return panel;
}

} // namespace detail
