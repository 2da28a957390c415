/*
 * Provides the styling shared by the account screens. A text-colour helper gives a widget a
 * transparent style sheet. The rounded button reuses the rectangle and caption pair from
 * makeTextButton and links the caption's hovered signal to a restyle of both. The form-edit style
 * is a white rounded box.
 */
#include "accounts/Look.h"

#include "widgets/ClickableLabel.h"

#include <QLineEdit>

namespace accounts::Look {

void setTextColor(QWidget *widget, const QColor &color)
{
    // The whole style sheet is replaced, so a widget keeps only the last colour set through here.
    widget->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
}

widgets::TextButton roundButton(const QString &rectangleName, const QString &textName,
                                const QString &caption, QWidget *parent)
{
    const widgets::TextButton button =
        widgets::makeTextButton(rectangleName, textName, caption, parent);
    button.rectangle->setFill(ButtonFill);
    button.rectangle->setBorder(Qt::white, 2);
    button.rectangle->setRadius(-1);
    setTextColor(button.text, Qt::white);
    setPixelFont(button.text, 20, true);
    // TextMouseMove / TextMouseLeave
    QObject::connect(button.text, &widgets::ClickableLabel::hovered, button.rectangle,
                     [button](bool inside) {
                         // The lambda holds its own copy of the pair, so the pointers outlive this
                         // function; the rectangle as context object ends the connection when it
                         // is destroyed.
                         button.rectangle->setFill(inside ? QColor(Qt::white) : ButtonFill);
                         setTextColor(button.text, inside ? QColor(Qt::black) : QColor(Qt::white));
                     });
    return button;
}

void styleFormEdit(QWidget *edit, int fontPixels)
{
    edit->setStyleSheet(QStringLiteral("QLineEdit { background: #FFFFFF; color: #1F2A3C;"
                                       " border: 1px solid #C9D6EE; border-radius: 12px;"
                                       " padding: 0 10px; }"
                                       "QLineEdit:focus { border: 2px solid #74A3F2; }"));
    // Only line edits get centred text; other widgets passed here keep just the sheet and the
    // font.
    if (auto *line = qobject_cast<QLineEdit *>(edit))
        line->setAlignment(Qt::AlignCenter);
    setPixelFont(edit, fontPixels);
}

} // namespace accounts::Look
