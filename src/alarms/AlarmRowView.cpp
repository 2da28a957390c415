#include "alarms/AlarmRowView.h"

#include "alarms/AlarmRows.h"
#include "widgets/ClickableLabel.h"
#include "widgets/Pictures.h"
#include "widgets/PixelFont.h"

#include <QLabel>
#include <QPainter>

namespace alarms {

namespace {

// Fill 0xD9D9D9, black and red texts, all at opacity 0.8 over the white list (or over the
// selection colour 0x66B2FF of a selected row), mixed in advance.
const QColor RowFill(0xE1, 0xE1, 0xE1);
const QColor SelectedFill(0xC2, 0xD1, 0xE1);
const QColor RowBorder(0x9A, 0x9A, 0x9A);
const QColor TextColour(0x2D, 0x2D, 0x2D);
const QColor AlarmTextColour(0xF9, 0x2D, 0x2D);
const QColor AckTextColour(0x1F, 0x5F, 0x2F);
const QColor UnacknowledgedMark(0xE0, 0x20, 0x20);

QLabel *rowText(QWidget *parent, Qt::Alignment alignment, const QColor &colour)
{
    auto *label = new QLabel(parent);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents); // a click selects the row
    // Inside the list's viewport a label would take the text colour of its Base background.
    label->setForegroundRole(QPalette::WindowText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

} // namespace

AlarmRowView::AlarmRowView(QWidget *parent)
    : RoundedRectangle(QString(), parent), m_button(new widgets::ClickableLabel(QString(), this)),
      m_ackButton(new widgets::ClickableLabel(QStringLiteral("확인"), this)),
      m_name(rowText(this, Qt::AlignLeft, TextColour)),
      m_start(rowText(m_name, Qt::AlignRight, TextColour)),
      m_text(rowText(this, Qt::AlignLeft, AlarmTextColour)),
      m_end(rowText(m_text, Qt::AlignRight, TextColour)),
      m_ack(rowText(this, Qt::AlignLeft, AckTextColour))
{
    setFill(RowFill);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_button->setAlignment(Qt::AlignCenter);
    m_button->hide();
    m_ackButton->setAlignment(Qt::AlignCenter);
    m_ackButton->setStyleSheet(QStringLiteral("background: #2F7D3F; color: white;"));
    m_ackButton->hide();
}

void AlarmRowView::showRow(int row, const AlarmRow &alarm)
{
    m_row = row;
    const QString number = QString::number(row);
    setObjectName(QStringLiteral("DRectangleAL1") + number);
    m_button->setObjectName(QStringLiteral("DButtonAL") + number);
    m_name->setObjectName(QStringLiteral("DTextAL1") + number);
    m_start->setObjectName(QStringLiteral("DTextAL2") + number);
    m_text->setObjectName(QStringLiteral("DTextAL3") + number);
    m_end->setObjectName(QStringLiteral("DTextAL4") + number);
    m_ack->setObjectName(QStringLiteral("DTextAL5") + number);
    m_ackButton->setObjectName(QStringLiteral("DButtonACK") + number);
    m_name->setText(alarm.controllerName);
    m_start->setText(alarm.startTime);
    m_text->setText(alarm.errCode);
    m_end->setText(endTimeCaption(alarm.endTime));
    m_ack->setText(alarm.ack);
    m_ack->setVisible(alarm.acknowledged());
    m_unacknowledged = !alarm.acknowledged() && !alarm.ended();
    layOutParts();
    update();
}

void AlarmRowView::setAckButtonShown(bool shown)
{
    if (m_ackButton->isVisibleTo(this) == shown)
        return;
    m_ackButton->setVisible(shown);
    layOutParts();
}

void AlarmRowView::setButtonShown(bool shown)
{
    if (m_button->isVisibleTo(this) == shown)
        return;
    m_button->setVisible(shown);
    layOutParts();
}

void AlarmRowView::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    setFill(selected ? SelectedFill : RowFill);
    update();
}

QColor AlarmRowView::selectedFill()
{
    return SelectedFill;
}

void AlarmRowView::paintEvent(QPaintEvent *)
{
    // A plain rectangle with a line between rows: no antialiased path for a row that is redrawn
    // at every scroll step.
    QPainter painter(this);
    painter.fillRect(rect(), fill());
    painter.setPen(RowBorder);
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    if (m_unacknowledged)
        painter.fillRect(0, 0, qMax(3, height() / 12), height(), UnacknowledgedMark);
}

void AlarmRowView::setFontSizes(int sizeA, int sizeB)
{
    widgets::setPixelFont(m_name, sizeA);
    widgets::setPixelFont(m_text, sizeA);
    widgets::setPixelFont(m_start, sizeB);
    widgets::setPixelFont(m_end, sizeB);
    // The acknowledgement shares the lower half with the alarm text: a smaller line under it.
    widgets::setPixelFont(m_ack, qMax(8, sizeA * 7 / 10));
    widgets::setPixelFont(m_ackButton, sizeB);
}

void AlarmRowView::setUpperLineHeight(int height)
{
    if (height == m_upperLine)
        return;
    m_upperLine = height;
    layOutParts();
}

void AlarmRowView::resizeEvent(QResizeEvent *event)
{
    RoundedRectangle::resizeEvent(event);
    layOutParts();
}

void AlarmRowView::layOutParts()
{
    // The button sits at the far right, as wide as it is high; while it is shown the texts make
    // room for it.
    const int side = height();
    const bool button = m_button->isVisibleTo(this);
    if (button) {
        m_button->setGeometry(width() - side, 0, side, side);
        if (m_button->pixmap().height() != side * 3 / 5)
            m_button->setPixmap(trashPicture(side * 3 / 5));
    }
    // The acknowledgement button stands left of the delete button, twice as wide as high.
    int buttons = button ? side : 0;
    if (m_ackButton->isVisibleTo(this)) {
        m_ackButton->setGeometry(width() - buttons - side * 2 / 3 * 2, side / 6, side * 2 / 3 * 2,
                                 side * 2 / 3);
        buttons += side * 2 / 3 * 2 + side / 6;
    }
    const int textWidth = qMax(0, width() - buttons);
    // An acknowledged row holds three lines of a third each: name, alarm text, acknowledgement.
    const bool ackLine = m_ack->isVisibleTo(this);
    const int upper = ackLine ? side / 3 : qMin(m_upperLine, side);
    const int lower = ackLine ? side / 3 : side - upper;
    const int indent = qMax(4, qMin(m_upperLine, side) / 5); // the same in every row
    m_name->setGeometry(0, 0, textWidth, upper);
    m_start->setGeometry(0, 0, textWidth, upper);
    m_text->setGeometry(0, upper, textWidth, lower);
    m_end->setGeometry(0, 0, textWidth, lower);
    m_ack->setGeometry(0, upper + lower, textWidth, side - upper - lower);
    for (QLabel *text : {m_name, m_start, m_text, m_end, m_ack})
        text->setIndent(indent);
}

QPixmap trashPicture(int size)
{
    size = qMax(8, size);
    return widgets::Pictures::trash(QColor(0x40, 0x40, 0x40))
        .scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace alarms
