#pragma once

class QWidget;

namespace navigation {

// Sets a widget's font to a size in pixels (at least 1), bold or not; the layout rules of every
// screen give their font sizes in pixels of the current window.
void setPixelFont(QWidget *widget, int pixels, bool bold = false);

} // namespace navigation
