/*
 * Builds the staff page as one vertical stack: a title line with back and save text buttons, a
 * four-cell header, a scrolling list, and the "신규" button. The list keeps its items in m_items in
 * the same order as in its vertical layout, ahead of a final stretch. Items are only appended at
 * the end or removed from the end, so each row's position (used in its object names and "Tag"
 * property) stays equal to its index. A filler item closes the list and is resized on every
 * viewport resize, so it takes up the room the rows leave. applyLayout sizes the fonts and stores
 * the font that rows loaded later will use.
 */
#include "accounts/StaffScreen.h"

#include "accounts/Look.h"
#include "app/LayoutUnits.h"
#include "widgets/ClickableLabel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace accounts {

namespace {

constexpr int RowHeight = 75;
constexpr int HeaderHeight = 50;
constexpr int NewRowFont = 15;
constexpr int RowMargin = 1;  // above and below the cells of a row
constexpr int CellMargin = 2; // around the edit inside a cell
// The height left for an edit once the row and cell margins are taken off: 75 - 2 * (1 + 2) = 69;
// loaded-row fonts are fitted to it.
constexpr int CellHeight = RowHeight - 2 * (RowMargin + CellMargin);
// endsWithFiller recognises the filler only by this object name, so no row may carry it.
const QString FillerName = QStringLiteral("DRectangleBACK");

// Draws the delete icon on a transparent 64 by 64 pixmap: a lid bar, its handle above it, and a
// body with rounded corners; the buttons show it at 36 by 36.
QIcon trashIcon()
{
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0x55, 0x5B, 0x66);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRoundedRect(QRectF(12, 14, 40, 6), 3, 3);
    p.drawRoundedRect(QRectF(26, 8, 12, 8), 2, 2);
    p.drawRoundedRect(QRectF(16, 22, 32, 34), 4, 4);
    // White slots at x 24, 31 and 38, each 3 wide, fall inside the body's span from 16 to 48, so
    // they read as grooves.
    p.setBrush(Qt::white);
    for (int x : {24, 31, 38})
        p.drawRoundedRect(QRectF(x, 28, 3, 22), 1.5, 1.5);
    p.end();
    return QIcon(pixmap);
}

QWidget *headerCell(const QString &name, const QString &caption, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    // The stylesheet background only shows reliably on a label that fills its own background.
    label->setAutoFillBackground(true);
    label->setStyleSheet(QStringLiteral("background: #333333; color: white;"));
    return label;
}

} // namespace

StaffScreen::StaffScreen(QWidget *page) : QObject(page)
{
    // The page paints its Window palette colour only while auto-fill is on.
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, Look::StaffBackground);
    page->setPalette(palette);

    auto *titleLine = new widgets::RoundedRectangle(QStringLiteral("RectangleMemberTitle"), page);
    titleLine->setFill(Look::StaffBackground);
    m_titleLine = titleLine;
    const widgets::TextButton back = widgets::makeTextButton(QStringLiteral("RectangleMemberBack"),
                                                             QStringLiteral("TextMemberBack"),
                                                             QStringLiteral("돌아가기"), titleLine);
    const widgets::TextButton save = widgets::makeTextButton(QStringLiteral("RectangleMemberSave"),
                                                             QStringLiteral("TextMemberSave"),
                                                             QStringLiteral("저장"), titleLine);
    for (const widgets::TextButton &button : {back, save}) {
        button.rectangle->setFill(Look::DarkPanel);
        Look::setTextColor(button.text, Qt::white);
    }
    m_back = back.text;
    m_save = save.text;
    m_backRectangle = back.rectangle;
    m_saveRectangle = save.rectangle;
    auto *title = new QLabel(QStringLiteral("직원관리"), titleLine);
    title->setObjectName(QStringLiteral("TextMemberTitle"));
    title->setAlignment(Qt::AlignCenter);
    Look::setTextColor(title, Qt::white);
    m_title = title;
    // Only the title has a stretch factor, so back and save keep the widths applyLayout fixes and
    // the title takes the rest.
    auto *titleLayout = new QHBoxLayout(titleLine);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->addWidget(back.rectangle);
    titleLayout->addWidget(title, 1);
    titleLayout->addWidget(save.rectangle);

    auto *header = new QWidget(page);
    header->setObjectName(QStringLiteral("LayoutMemberHeader"));
    header->setFixedHeight(HeaderHeight);
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(2);
    const QString captions[] = {QStringLiteral("아이디"), QStringLiteral("비밀번호"),
                                QStringLiteral("이름"), QStringLiteral("삭제")};
    // Each header cell gets stretch 1, like every row cell, so the four header columns line up
    // with the four cells of a loaded row.
    for (int column = 0; column < 4; ++column) {
        QWidget *cellLabel = headerCell(QStringLiteral("RectangleMember%1").arg(column + 1),
                                        captions[column], header);
        headerLayout->addWidget(cellLabel, 1);
        m_headerCells.push_back(cellLabel);
    }

    m_list = new QScrollArea(page);
    m_list->setObjectName(QStringLiteral("ListBoxMember"));
    // The content follows the viewport's width, and the horizontal bar is off, so rows never
    // scroll sideways.
    m_list->setWidgetResizable(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setStyleSheet(
        QStringLiteral("#ListBoxMember, #ListBoxMemberContent { background: #404040; }"));
    m_listContent = new QWidget;
    m_listContent->setObjectName(QStringLiteral("ListBoxMemberContent"));
    m_rows = new QVBoxLayout(m_listContent);
    m_rows->setContentsMargins(0, 2, 0, 0);
    m_rows->setSpacing(0);
    // The stretch stays last; rows are inserted at their index, ahead of it, so they stack from
    // the top.
    m_rows->addStretch(1);
    m_list->setWidget(m_listContent);
    // Viewport resizes reach eventFilter, which refits the filler.
    m_list->viewport()->installEventFilter(this);

    const widgets::TextButton add = widgets::makeTextButton(
        QStringLiteral("RectangleNew"), QStringLiteral("TextNew"), QStringLiteral("신규"), page);
    add.rectangle->setFill(QColor(0x2F, 0x5F, 0xC4));
    Look::setTextColor(add.text, Qt::white);
    m_new = add.text;
    m_newRectangle = add.rectangle;

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titleLine);
    layout->addWidget(header);
    layout->addWidget(m_list, 1);
    layout->addWidget(add.rectangle);
    // Lays the page out for a 450 by 855 client area until applyLayout is called again.
    applyLayout(app::LayoutUnits::fromClientSize(450, 855));
}

void StaffScreen::applyLayout(const app::LayoutUnits &units)
{
    // The title line and the "신규" button are H / 16 high: at H = 855 that is 53.4375, rounded to
    // 53.
    const int line = app::LayoutUnits::roundHalfEven(units.H / 16.0);
    m_titleLine->setFixedHeight(line);
    m_newRectangle->setFixedHeight(line);
    // Back and save are each a fifth of W wide; a W of 450 gives 90.
    const int buttonWidth = app::LayoutUnits::roundHalfEven(units.W / 5.0);
    m_backRectangle->setFixedWidth(buttonWidth);
    m_saveRectangle->setFixedWidth(buttonWidth);
    using widgets::fittedPixels;
    Look::setPixelFont(m_title, fittedPixels(units.u15, line), true);
    Look::setPixelFont(m_new, fittedPixels(units.u15, line), true);
    Look::setPixelFont(m_back, fittedPixels(units.u20, line));
    Look::setPixelFont(m_save, fittedPixels(units.u20, line));
    for (QWidget *headerLabel : m_headerCells)
        Look::setPixelFont(headerLabel, fittedPixels(units.u20, HeaderHeight));
    // Rows that are already shown keep their font; only rows added later use this one. With a W of
    // 450, W / 30 gives 15, fitted into the 69-pixel edit.
    m_loadedFont = fittedPixels(app::LayoutUnits::roundHalfEven(units.W / 30.0), CellHeight);
}

bool StaffScreen::endsWithFiller() const
{
    // False on an empty list, so clear and replaceLastWithNewRow can use it before anything is
    // added.
    return !m_items.empty() && m_items.back().item->objectName() == FillerName;
}

void StaffScreen::clear()
{
    // Removing from the end keeps the positions of the remaining rows equal to their indices.
    while (!m_items.empty())
        removeLast();
}

void StaffScreen::removeLast()
{
    QWidget *item = m_items.back().item;
    m_items.pop_back();
    // The item may be the sender of the click being handled: detach it from the window now
    // (so names are found only on the live rows) and delete it once control is back in the loop.
    item->hide();
    // Taken out of the layout before it is unparented, so the stretch and the other items close
    // the gap at once.
    m_rows->removeWidget(item);
    item->setParent(nullptr);
    item->deleteLater();
}

QWidget *StaffScreen::cell(QWidget *item, const QString &name)
{
    // A white rounded cell. The static_cast relies on item already having a QHBoxLayout, which
    // addRow gives it before any cell is added.
    auto *rectangle = new widgets::RoundedRectangle(name, item);
    rectangle->setFill(Qt::white);
    auto *layout = new QHBoxLayout(rectangle);
    layout->setContentsMargins(CellMargin, CellMargin, CellMargin, CellMargin);
    static_cast<QHBoxLayout *>(item->layout())->addWidget(rectangle, 1);
    return rectangle;
}

QLineEdit *StaffScreen::cellEdit(QWidget *cellRectangle, const QString &name, const QString &text,
                                 int fontPixels)
{
    auto *edit = new QLineEdit(text, cellRectangle);
    edit->setObjectName(name);
    edit->setAlignment(Qt::AlignCenter);
    edit->setFrame(false);
    edit->setStyleSheet(
        QStringLiteral("QLineEdit { background: white; color: black; border: none; }"
                       "QLineEdit:focus { background: #EEF4FF; }"));
    Look::setPixelFont(edit, fontPixels);
    cellRectangle->layout()->addWidget(edit);
    return edit;
}

StaffScreen::Row StaffScreen::addRow(const QString &passwordCell, const QString &loginId,
                                     const QString &password, const QString &name, int fontPixels)
{
    // The number of items before this one. Because the filler is always removed before a row is
    // added, this equals the row's index.
    const int position = int(m_items.size());
    Row row;
    row.item = new QWidget(m_listContent);
    row.item->setObjectName(QStringLiteral("ListBoxItemMember%1").arg(position));
    row.item->setFixedHeight(RowHeight);
    auto *layout = new QHBoxLayout(row.item);
    layout->setContentsMargins(0, RowMargin, 0, RowMargin);
    layout->setSpacing(2);
    const QString r = QString::number(position);
    row.id = cellEdit(cell(row.item, QStringLiteral("DRectangleM1") + r),
                      QStringLiteral("DEditM1") + r, loginId, fontPixels);
    row.password = cellEdit(cell(row.item, passwordCell + r), QStringLiteral("DEditM2") + r,
                            password, fontPixels);
    row.name = cellEdit(cell(row.item, QStringLiteral("DRectangleM3") + r),
                        QStringLiteral("DEditM3") + r, name, fontPixels);
    // StaffAccounts reads "Tag" from the ID edit to find the row's UserID in its own list, so it
    // must match the index.
    for (QLineEdit *edit : {row.id, row.password, row.name})
        edit->setProperty("Tag", position);
    // Inserting at the index puts the row after the earlier items and before the stretch.
    m_rows->insertWidget(position, row.item);
    m_items.push_back(row);
    return row;
}

StaffScreen::Row StaffScreen::addLoadedRow(const QString &loginId, const QString &password,
                                           const QString &name)
{
    // Loaded rows name their password cell DRectangleM2 and use the font applyLayout stored.
    Row row = addRow(QStringLiteral("DRectangleM2"), loginId, password, name, m_loadedFont);
    // The index addRow just used, so the fourth cell and the button share that row's number.
    const int position = int(m_items.size()) - 1;
    QWidget *removeCell = cell(row.item, QStringLiteral("DRectangleM4%1").arg(position));
    row.remove = new QToolButton(removeCell);
    row.remove->setObjectName(QStringLiteral("DButtonM4%1").arg(position));
    row.remove->setProperty("Tag", position);
    row.remove->setIcon(trashIcon());
    row.remove->setIconSize(QSize(36, 36));
    row.remove->setAutoRaise(true);
    row.remove->setCursor(Qt::PointingHandCursor);
    row.remove->setToolTip(QStringLiteral("삭제"));
    removeCell->layout()->addWidget(row.remove);
    // The returned Row is a copy; row() reads m_items, so the stored entry also needs the button.
    m_items.back().remove = row.remove;
    return row;
}

StaffScreen::Row StaffScreen::replaceLastWithNewRow()
{
    // With three loaded rows and the filler (4 items), the filler goes and the new row takes
    // position 3.
    if (endsWithFiller())
        removeLast();
    // New rows have a fixed 15-pixel font, whatever the layout.
    const Row row = addRow(QStringLiteral("DRectanglePM"), {}, {}, {}, NewRowFont);
    // All three cells from the left, each as wide as the first header cell.
    static_cast<QHBoxLayout *>(row.item->layout())->addStretch(1);
    return row;
}

void StaffScreen::addFiller()
{
    Row filler;
    // The filler is only a dark rounded panel: its Row has no edits and no button.
    filler.item = new widgets::RoundedRectangle(FillerName, m_listContent);
    static_cast<widgets::RoundedRectangle *>(filler.item)->setFill(Look::DarkPanel);
    // Appended after every row and before the stretch.
    m_rows->insertWidget(int(m_items.size()), filler.item);
    m_items.push_back(filler);
    updateFillerHeight();
}

void StaffScreen::updateFillerHeight()
{
    if (!endsWithFiller())
        return;
    // The filler takes the room the rows leave in the list box.
    const int rows = itemCount() - 1;
    // The 2 is the list content's top margin. A 600-pixel viewport with 3 rows leaves 600 - 2 -
    // 225 = 373.
    const int room = m_list->viewport()->height() - 2 - rows * RowHeight;
    // Once the rows overflow the viewport, room is negative and the filler shrinks to 0.
    m_items.back().item->setFixedHeight(qMax(0, room));
}

bool StaffScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::Resize)
        updateFillerHeight();
    // Resize events are only observed, never consumed.
    return QObject::eventFilter(watched, event);
}

} // namespace accounts
