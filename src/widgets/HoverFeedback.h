#pragma once

class QWidget;

namespace widgets {

// The hover look a screen gives one of its own controls; the look lives as long as the control.
enum class HoverLook {
    Image,           // opacity 0.7 under the mouse, 1.0 after
    ParentRectangle, // the same on the caption's parent rectangle (text buttons)
    BackPicture,     // the back arrow's hovered picture under the mouse, the normal one after
};
void attachHover(QWidget *control, HoverLook look);

// Opacity of a control through its opacity effect (1.0 when it has none). A control with an
// effect of another kind is left alone.
void setOpacity(QWidget *control, double opacity);
double opacityOf(const QWidget *control);

} // namespace widgets
