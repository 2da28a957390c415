#include "dashboard/TileParts.h"

#include <QAbstractButton>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QSvgRenderer>

namespace dashboard {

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

} // namespace

void setPixelSize(QWidget *control, int pixelSize)
{
    if (pixelSize <= 0 || control->font().pixelSize() == pixelSize)
        return;
    QFont font = control->font();
    font.setPixelSize(pixelSize);
    control->setFont(font);
}

void fitPixelSize(QLabel *label, int preferred, int minimum, int width)
{
    int pixels = preferred;
    if (width > 0 && !label->text().isEmpty()) {
        QFont font = label->font();
        font.setPixelSize(preferred);
        const int advance = QFontMetrics(font).horizontalAdvance(label->text());
        if (advance > width)
            pixels = qMax(minimum, preferred * width / advance);
    }
    setPixelSize(label, pixels);
}

// Picture ----------------------------------------------------------------------------------

Picture::Picture(const QString &name, const QString &source, QWidget *parent, Role role)
    : QWidget(parent), m_source(source)
{
    setObjectName(name);
    if (role == Role::Static)
        setAttribute(Qt::WA_TransparentForMouseEvents);
    else
        setCursor(Qt::PointingHandCursor);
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
    QSvgRenderer *renderer = rendererFor(m_source);
    if (!renderer->isValid())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QSizeF size = renderer->defaultSize();
    size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
    const QRectF target((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(),
                        size.height());
    renderer->render(&painter, target);
}

void Picture::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void Picture::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void copyPicture(const QWidget *from, QWidget *to)
{
    if (!from || !to)
        return;
    const QVariant source = from->property("source");
    if (source.isValid() && to->property("source").isValid()) {
        to->setProperty("source", source);
    } else if (auto *fromLabel = qobject_cast<const QLabel *>(from)) {
        if (auto *toLabel = qobject_cast<QLabel *>(to))
            toLabel->setPixmap(fromLabel->pixmap());
    } else if (auto *fromButton = qobject_cast<const QAbstractButton *>(from)) {
        if (auto *toButton = qobject_cast<QAbstractButton *>(to))
            toButton->setIcon(fromButton->icon());
    }
}

// Lamp -------------------------------------------------------------------------------------

Lamp::Lamp(const QString &name, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Lamp::setFill(const QColor &colour)
{
    if (colour == m_fill)
        return;
    m_fill = colour;
    update();
}

void Lamp::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal diameter = qMin(width(), height()) - 2.0;
    if (diameter <= 0)
        return;
    const QRectF circle((width() - diameter) / 2, (height() - diameter) / 2, diameter, diameter);
    painter.setPen(QPen(QColor(0x55, 0x55, 0x55), 1.5));
    painter.setBrush(m_fill);
    painter.drawEllipse(circle);
}

// AlarmOverlay -----------------------------------------------------------------------------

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

// CellStrip --------------------------------------------------------------------------------

CellStrip::CellStrip(const QString &name, const QString &cellPrefix, const QString &lampPrefix,
                     const QString &labelPrefix, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Design: cell 1 MostLeft, 2 Left, 3 Client, 4 Right, 5 MostRight, each 40 of 205 wide.
    constexpr CellAlign designAlign[] = {CellAlign::MostLeft, CellAlign::Left, CellAlign::Client,
                                         CellAlign::Right, CellAlign::MostRight};
    for (int i = 1; i <= 5; ++i) {
        Cell &cell = m_cells[std::size_t(i - 1)];
        cell.widget = new QWidget(this);
        cell.widget->setObjectName(cellPrefix + QString::number(i));
        cell.widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        cell.lamp = new Lamp(lampPrefix + QString::number(i), cell.widget);
        cell.label = new QLabel(cell.widget);
        cell.label->setObjectName(labelPrefix + QString::number(i));
        cell.label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        cell.align = designAlign[i - 1];
        cell.share = 40.0 / 205.0;
    }
}

void CellStrip::setAlignment(int i, CellAlign align)
{
    Cell &cell = m_cells[std::size_t(i - 1)];
    if (cell.align == align)
        return;
    cell.align = align;
    relayout();
}

void CellStrip::layOut(const StripLayout &layout)
{
    for (std::size_t i = 0; i < 5; ++i) {
        m_cells[i].widget->setVisible(layout.shown[i]);
        if (layout.resized[i])
            m_cells[i].share = 1.0 / layout.divisor;
    }
    relayout();
}

void CellStrip::setCaptionFont(int pixelSize)
{
    if (pixelSize == m_captionPixels)
        return; // every refresh applies the units again
    m_captionPixels = pixelSize;
    relayout();
}

void CellStrip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void CellStrip::relayout()
{
    const int w = width();
    const int h = height();
    int left = 0;
    int right = w;
    const auto widthOf = [w](const Cell &cell) { return int(w * cell.share + 0.5); };
    // Edge-aligned cells first, the outermost ones nearest the edge, each kind in cell order.
    for (CellAlign align : {CellAlign::MostLeft, CellAlign::Left}) {
        for (Cell &cell : m_cells) {
            if (cell.align != align || cell.widget->isHidden())
                continue;
            cell.widget->setGeometry(left, 0, widthOf(cell), h);
            left += widthOf(cell);
        }
    }
    for (CellAlign align : {CellAlign::MostRight, CellAlign::Right}) {
        for (auto it = m_cells.rbegin(); it != m_cells.rend(); ++it) {
            if (it->align != align || it->widget->isHidden())
                continue;
            right -= widthOf(*it);
            it->widget->setGeometry(right, 0, widthOf(*it), h);
        }
    }
    for (Cell &cell : m_cells) {
        if (cell.align == CellAlign::Client && !cell.widget->isHidden())
            cell.widget->setGeometry(left, 0, qMax(0, right - left), h);
    }
    // Inside a cell: the lamp in the upper half, its name below.
    for (Cell &cell : m_cells) {
        const QRect r = cell.widget->rect();
        cell.lamp->setGeometry(0, 0, r.width(), r.height() / 2);
        cell.label->setGeometry(0, r.height() / 2, r.width(), r.height() - r.height() / 2);
        fitPixelSize(cell.label, m_captionPixels, qMin(m_captionPixels, 9), r.width() - 2);
    }
}

} // namespace dashboard
