/*
 * Turns a label into a button: a left press arms it, and the next release emits clicked() only if
 * it is a left release inside the label. Entering and leaving emit hovered.
 */
#include "widgets/ClickableLabel.h"

#include <QMouseEvent>

namespace widgets {

ClickableLabel::ClickableLabel(const QString &name, QWidget *parent) : QLabel(parent)
{
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
}

ClickableLabel::ClickableLabel(const QString &name, const QString &text, QWidget *parent)
    : ClickableLabel(name, parent)
{
    setText(text);
}

void ClickableLabel::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // Any release disarms the label, so a right release or one outside the label emits nothing,
    // and a later release needs a fresh press.
    const bool wasPressed = std::exchange(m_pressed, false);
    event->accept();
    if (wasPressed && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()))
        emit clicked();
}

void ClickableLabel::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    emit hovered(true);
}

void ClickableLabel::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    emit hovered(false);
}

} // namespace widgets
