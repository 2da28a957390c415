#pragma once

#include "widgets/ClickableLabel.h"
#include "widgets/Lamp.h"
#include "widgets/RoundedRectangle.h"

#include <QColor>
#include <QString>
#include <Qt>
#include <array>

class QLabel;
class QLineEdit;
class QWidget;

namespace detail {

// An editable field: the label shown in read mode and the editor of edit mode. What is stored
// lives in the detail state; the field only shows it.
struct DetailField {
    QLabel *label = nullptr;
    QLineEdit *editor = nullptr;
};

// One input or output cell: LayoutDetailInK / LayoutDetailOutK with its lamp, fixed caption and
// name field.
struct DetailCell {
    QWidget *layout = nullptr;
    widgets::Lamp *lamp = nullptr;
    QLabel *caption = nullptr;
    DetailField name;
    int place = 2; // 0 far left .. 4 far right: the model's arrangement of its outputs
};
using DetailCells = std::array<DetailCell, 5>;

// The text sizes of the screen in pixels, from the layout units; the layout fits them to the
// height each control gets.
struct DetailFonts {
    int text = 29;
    int io = 18;
    int title = 43;
    int value = 43;
};

// The building blocks the panels of the screen share.
namespace parts {

const QColor TitleFill(0x2B, 0x26, 0x47);
const QColor ValueRed = QColor::fromRgba(0xFFFF0000);

void setTextColour(QWidget *control, const QColor &colour);
QLabel *text(const QString &name, const QString &caption, QWidget *parent,
             Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
// A read-only editor, hidden until edit mode shows it.
QLineEdit *editor(const QString &name, QWidget *parent);
DetailField field(const QString &labelName, const QString &editorName, const QString &caption,
                  QWidget *parent);
void pixelFont(QWidget *control, int pixels, bool bold = false);

} // namespace parts

// A plain filled panel: the kit's rounded rectangle, without a border.
widgets::RoundedRectangle *makePanel(const QString &name, QColor fill, QWidget *parent,
                                     int radius = 0);

} // namespace detail
