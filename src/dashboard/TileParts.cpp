/*
 * Lays out the five lamp-and-caption cells of a tile strip. Each cell keeps an alignment and a
 * width share; setAlignment, layOut, setCaptionFont and resizes all end in relayout, which places
 * the edge cells, gives a Client cell the rest, then splits every cell into lamp and caption. A
 * change that leaves alignment or font size as they were skips the relayout.
 */
#include "dashboard/TileParts.h"

#include "widgets/Lamp.h"
#include "widgets/PixelFont.h"

#include <QLabel>

namespace dashboard {

// CellStrip --------------------------------------------------------------------------------

CellStrip::CellStrip(const QString &name, const QString &cellPrefix, const QString &lampPrefix,
                     const QString &labelPrefix, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(name);
    // The strip and its cells let mouse events through to the widget beneath them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Design: cell 1 MostLeft, 2 Left, 3 Client, 4 Right, 5 MostRight, each 40 of 205 wide.
    constexpr CellAlign designAlign[] = {CellAlign::MostLeft, CellAlign::Left, CellAlign::Client,
                                         CellAlign::Right, CellAlign::MostRight};
    for (int i = 1; i <= 5; ++i) {
        Cell &cell = m_cells[std::size_t(i - 1)];
        cell.widget = new QWidget(this);
        cell.widget->setObjectName(cellPrefix + QString::number(i));
        cell.widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        cell.lamp = new widgets::Lamp(lampPrefix + QString::number(i), cell.widget);
        cell.label = new QLabel(cell.widget);
        cell.label->setObjectName(labelPrefix + QString::number(i));
        cell.label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        cell.align = designAlign[i - 1];
        // With a strip 205 wide each cell is 40: MostLeft and Left take 0..80, Right and MostRight
        // 125..205, and the Client cell the 45 between.
        cell.share = 40.0 / 205.0;
    }
}

void CellStrip::setAlignment(int i, CellAlign align)
{
    Cell &cell = m_cells[std::size_t(i - 1)];
    // An unchanged alignment costs no relayout.
    if (cell.align == align)
        return;
    cell.align = align;
    relayout();
}

void CellStrip::layOut(const StripLayout &layout)
{
    for (std::size_t i = 0; i < 5; ++i) {
        m_cells[i].widget->setVisible(layout.shown[i]);
        // Example: a count of 4 gives each listed cell 1 / 4 of the strip. A count outside 1..5
        // lists no cell, so its divisor 0 is never divided by.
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
    // Rounds to the nearest pixel: width 205 with share 40 / 205 gives 40.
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
        // Walked from cell 5 down, so a MostRight or Right cell with the higher number lies
        // nearest the right edge.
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
        // Hidden cells are split too, so they are ready when shown again.
        const QRect r = cell.widget->rect();
        cell.lamp->setGeometry(0, 0, r.width(), r.height() / 2);
        // The caption takes the odd pixel: height 31 gives a lamp of 15 and a caption of 16.
        cell.label->setGeometry(0, r.height() / 2, r.width(), r.height() - r.height() / 2);
        widgets::fitPixelFont(cell.label, m_captionPixels, qMin(m_captionPixels, 9), r.width() - 2);
    }
}

} // namespace dashboard
