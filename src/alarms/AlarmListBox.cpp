/*
 * Shows the rows of an AlarmRows in a scroll area whose viewport height holds exactly eight equal
 * row slots, lending a ring of at most twelve AlarmRowView widgets to the rows on screen and one
 * either side. The scroll range comes from rowTop of the row count. Each path that changes the
 * size, the rows or the offset ends in placeRows: reload, rowsAppended, resizeEvent,
 * scrollContentsBy and scrollToRow. placeRows hands views to rows and emits nearEnd near the last
 * row. Under fewer than eight rows a grey filler takes the rest of the height and counts as one
 * more item for selection and clicks.
 */
#include "alarms/AlarmListBox.h"

#include "alarms/AlarmRowView.h"
#include "alarms/AlarmRows.h"
#include "widgets/ClickableLabel.h"
#include "widgets/RoundedRectangle.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

namespace alarms {

namespace {

constexpr int RowsPerList = 8;
const QColor ListBackground(Qt::white);
const QColor FillerFill(0xD9, 0xD9, 0xD9, 204); // opacity 0.8 over the list

} // namespace

AlarmListBox::AlarmListBox(const AlarmRows &rows, QWidget *parent)
    : QAbstractScrollArea(parent), m_rows(rows)
{
    setObjectName(QStringLiteral("ListBox1"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);

    // The filler and its one-pixel button are made once and stay hidden until placeFiller finds
    // fewer than eight rows.
    m_filler = new widgets::RoundedRectangle(QString(), viewport());
    m_filler->setFill(FillerFill);
    m_filler->setBorder(QColor(0x80, 0x80, 0x80, 204), 1);
    m_fillerButton = new widgets::ClickableLabel(QString(), m_filler);
    m_fillerButton->setFixedWidth(1);
    m_fillerButton->hide();
    m_filler->hide();
}

AlarmListBox::~AlarmListBox() = default;

int AlarmListBox::itemCount() const
{
    // Example: 3 rows give 4 items, the fourth being the filler; 8 or more rows give exactly the
    // row count.
    return m_rows.size() + (m_rows.size() < RowsPerList ? 1 : 0);
}

double AlarmListBox::rowHeight() const
{
    // Kept fractional so that rowTop rounds each boundary: a 500 px viewport gives 62.5 px per
    // row.
    return viewport()->height() / double(RowsPerList);
}

int AlarmListBox::rowTop(int row) const
{
    // Rounding each boundary, rather than multiplying a rounded height, lets rows tile with no gap
    // or drift: at 62.5 px the tops are 0, 63, 125, so heights alternate 63 and 62.
    return int(std::lround(row * rowHeight()));
}

void AlarmListBox::reload(bool keepScrollPosition)
{
    // Read before anything is reset.
    const int position = keepScrollPosition ? verticalScrollBar()->value() : 0;
    setSelectedItem(-1);
    m_shownButton = -1;
    m_shownAckButton = -1;
    m_pressed = -1;
    for (AlarmRowView *view : m_views) {
        if (view)
            view->clearRow(); // every view is refilled from the new rows
    }
    // To the top before the range shrinks: a range cut under the old position would move the
    // list to the end of the new rows for a moment and ask for more of them.
    if (!keepScrollPosition)
        verticalScrollBar()->setValue(0);
    updateScrollRange();
    // QScrollBar clamps to the new range, so a kept position past the end of a shorter list lands
    // at its last screen.
    verticalScrollBar()->setValue(position);
    placeRows();
    placeFiller();
    viewport()->update();
}

void AlarmListBox::rowsAppended()
{
    updateScrollRange();
    placeRows();
    placeFiller();
    // Reapplied because the filler's fill depends on the row count: an item equal to the old count
    // now names a real row, and the filler loses the selected colour.
    setSelectedItem(m_selected);
    viewport()->update();
}

void AlarmListBox::setFontSizes(int sizeA, int sizeB)
{
    if (sizeA == m_sizeA && sizeB == m_sizeB)
        return;
    m_sizeA = sizeA;
    m_sizeB = sizeB;
    for (AlarmRowView *view : m_views) {
        if (view)
            view->setFontSizes(sizeA, sizeB);
    }
}

void AlarmListBox::setSelectedItem(int item)
{
    m_selected = item;
    for (AlarmRowView *view : m_views) {
        if (view && view->row() >= 0)
            view->setSelected(view->row() == item);
    }
    // The filler is the item whose index equals the row count.
    m_filler->setFill(item >= 0 && item == m_rows.size() ? AlarmRowView::selectedFill()
                                                         : FillerFill);
    m_filler->update();
}

void AlarmListBox::setShownButton(int row)
{
    m_shownButton = row;
    for (AlarmRowView *view : m_views) {
        if (view && view->row() >= 0)
            view->setButtonShown(view->row() == row);
    }
}

void AlarmListBox::setShownAckButton(int row)
{
    m_shownAckButton = row;
    for (AlarmRowView *view : m_views) {
        if (view && view->row() >= 0)
            view->setAckButtonShown(view->row() == row);
    }
}

void AlarmListBox::scrollToRow(int row)
{
    // The filler and negative rows are ignored here.
    if (row < 0 || row >= m_rows.size())
        return;
    QScrollBar *bar = verticalScrollBar();
    const int top = rowTop(row);
    const int bottom = rowTop(row + 1);
    // Example at 62.5 px rows in a 500 px viewport: row 10 spans 625 to 688; from offset 0 the
    // bottom is below the screen, so the offset becomes 188 and the row sits at the bottom edge.
    if (top < bar->value())
        bar->setValue(top);
    else if (bottom > bar->value() + viewport()->height())
        bar->setValue(bottom - viewport()->height());
    // Called directly, since an unchanged scroll value does not reach scrollContentsBy, yet the
    // row must have its view.
    placeRows();
}

void AlarmListBox::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Row height follows the viewport height, so the range, the row geometry and the filler are
    // all recomputed.
    updateScrollRange();
    placeRows();
    placeFiller();
}

void AlarmListBox::scrollContentsBy(int dx, int dy)
{
    // The pixels on screen and the row views move together; only the strip that comes in is
    // painted, and only rows that come in are filled.
    viewport()->scroll(dx, dy);
    placeRows();
}

void AlarmListBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    // Only the exposed part is painted; the viewport's own background fill is off.
    painter.fillRect(event->rect(), ListBackground);
}

int AlarmListBox::itemAt(int y) const
{
    const double height = rowHeight();
    if (height <= 0 || y < 0)
        return -1;
    // In content coordinates: y 100 at offset 188 with 62.5 px rows gives 288 / 62.5, item 4.
    const int item = int((y + verticalScrollBar()->value()) / height);
    if (item < m_rows.size())
        return item;
    return m_rows.size() < RowsPerList ? m_rows.size() : -1; // the filler below the rows
}

void AlarmListBox::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton ? itemAt(event->position().toPoint().y()) : -1;
}

void AlarmListBox::mouseReleaseEvent(QMouseEvent *event)
{
    const int pressed = m_pressed;
    m_pressed = -1;
    // A click needs the press and the release on the same item; m_pressed is cleared first, so a
    // later release cannot reuse an old press.
    if (event->button() == Qt::LeftButton && pressed >= 0 &&
        itemAt(event->position().toPoint().y()) == pressed)
        emit itemClicked(pressed);
}

void AlarmListBox::updateScrollRange()
{
    QScrollBar *bar = verticalScrollBar();
    const int page = viewport()->height();
    // Example: 100 rows in 500 px reach 6250, so the maximum is 5750. Under eight rows the maximum
    // is 0 and the list does not scroll.
    bar->setRange(0, qMax(0, rowTop(m_rows.size()) - page));
    bar->setPageStep(page);
    // An arrow step moves a third of a row, at least one pixel.
    bar->setSingleStep(qMax(1, int(rowHeight() / 3)));
}

void AlarmListBox::placeRows()
{
    const double height = rowHeight();
    const int count = m_rows.size();
    const int offset = verticalScrollBar()->value();
    int first = 0, last = -1; // rows that get a view: those on screen and one either side
    if (count > 0 && height > 0) {
        // Example: offset 188 with 62.5 px rows gives first 2 and last 12. Those 11 consecutive
        // rows fall into distinct slots of row modulo ViewCount.
        first = qMax(0, int(offset / height) - 1);
        last = qMin(count - 1, int((offset + viewport()->height()) / height) + 1);
    }
    for (AlarmRowView *view : m_views) {
        if (view && (view->row() < first || view->row() > last)) {
            view->hide();
            view->clearRow();
        }
    }
    const int width = viewport()->width();
    const int upperLine = int(std::lround(viewport()->height() / (2.0 * RowsPerList)));
    for (int row = first; row <= last; ++row) {
        // A row keeps its view while it stays near the screen, so a scroll step refills only the
        // rows that come in.
        AlarmRowView *&view = m_views[size_t(row % ViewCount)];
        // A slot's view is built the first time a row maps to it, as a child of the viewport.
        if (!view) {
            view = new AlarmRowView(viewport());
            view->setFontSizes(m_sizeA, m_sizeB);
            // The lambdas read the view's row at click time, because the view moves from row to
            // row; a cleared view with a negative row emits nothing.
            connect(view->button(), &widgets::ClickableLabel::clicked, this, [this, view] {
                if (view->row() >= 0)
                    emit deleteClicked(view->row());
            });
            connect(view->ackButton(), &widgets::ClickableLabel::clicked, this, [this, view] {
                if (view->row() >= 0)
                    emit ackClicked(view->row());
            });
        }
        if (view->row() != row)
            view->showRow(row, m_rows.at(row));
        view->setUpperLineHeight(upperLine);
        view->setButtonShown(row == m_shownButton);
        view->setAckButtonShown(row == m_shownAckButton);
        view->setSelected(row == m_selected);
        const int top = rowTop(row);
        // The content top minus the offset gives viewport coordinates; the height is the
        // difference of two rounded boundaries.
        view->setGeometry(0, top - offset, width, rowTop(row + 1) - top);
        view->show();
    }
    // With 100 rows this fires once the last placed row reaches 92. It fires on every placement
    // while in that zone, not once.
    if (count > 0 && last >= count - RowsPerList)
        emit nearEnd();
}

void AlarmListBox::placeFiller()
{
    const int count = m_rows.size();
    if (count >= RowsPerList) {
        m_filler->hide();
        return;
    }
    const QString number = QString::number(count);
    // The filler and its button are named after the row count, the item index the filler takes.
    m_filler->setObjectName(QStringLiteral("DRectangleAL00") + number);
    m_fillerButton->setObjectName(QStringLiteral("DButtonAL") + number);
    const int top = rowTop(count);
    // Placed without subtracting the offset, which is always 0 under eight rows. Example: 3 rows
    // at 62.5 px put the top at 188 and leave 312 px.
    m_filler->setGeometry(0, top, viewport()->width(), viewport()->height() - top);
    m_fillerButton->setGeometry(m_filler->width() - 1, 0, 1, m_filler->height());
    m_filler->show();
}

} // namespace alarms
