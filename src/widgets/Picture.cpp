#include "widgets/Picture.h"

#include "widgets/ClickableLabel.h"

#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace widgets {

namespace {

// One parsed renderer per picture for the whole console: tiles share their pictures.
QSvgRenderer *rendererFor(const QString &source)
{
    static QHash<QString, QSvgRenderer *> renderers;
    auto found = renderers.find(source);
    if (found == renderers.end())
        found = renderers.insert(source, new QSvgRenderer(source));
    return found.value();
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
    if (m_drawnSource != m_source || m_drawn.size() != this->size() * ratio) {
        QSvgRenderer *renderer = rendererFor(m_source);
        if (!renderer->isValid())
            return;
        QPixmap drawn(this->size() * ratio);
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::Antialiasing);
        QSizeF size = renderer->defaultSize();
        size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
        const QRectF target((width() - size.width()) / 2, (height() - size.height()) / 2,
                            size.width(), size.height());
        renderer->render(&painter, target);
        painter.end();
        m_drawn = drawn;
        m_drawnSource = m_source;
    }
    QPainter(this).drawPixmap(0, 0, m_drawn);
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
