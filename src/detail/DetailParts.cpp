/*
 * Builds the named controls the detail panels share (labels, read-only hidden editors,
 * label-and-editor fields and plain filled panels), plus helpers that set a control's text colour
 * and pixel font.
 */
#include "detail/DetailParts.h"

#include "widgets/PixelFont.h"

#include <QLabel>
#include <QLineEdit>

namespace detail {

namespace parts {

void setTextColour(QWidget *control, const QColor &colour)
{
    // Both roles are set so that one call colours a QLabel, which draws with WindowText, and a
    // QLineEdit, which draws with Text.
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    control->setPalette(palette);
}

QLabel *text(const QString &name, const QString &caption, QWidget *parent, Qt::Alignment alignment)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setAlignment(alignment);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return label;
}

QLineEdit *editor(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->hide();
    return edit;
}

DetailField field(const QString &labelName, const QString &editorName, const QString &caption,
                  QWidget *parent)
{
    DetailField f{text(labelName, caption, parent), editor(editorName, parent)};
    // The editor starts with the caption as its text and as its placeholder, so clearing it still
    // shows the caption.
    f.editor->setText(caption);
    f.editor->setPlaceholderText(caption);
    return f;
}

void pixelFont(QWidget *control, int pixels, bool bold)
{
    // Sizes below 10 pixels are raised to 10: a requested 6 gives 10, a requested 18 stays 18.
    widgets::setPixelFont(control, qMax(10, pixels), bold);
}

} // namespace parts

widgets::RoundedRectangle *makePanel(const QString &name, QColor fill, QWidget *parent, int radius)
{
    auto *panel = new widgets::RoundedRectangle(name, parent);
    panel->setFill(fill);
    panel->setRadius(radius);
    return panel;
}

} // namespace detail
