#pragma once

class QWidget;

namespace widgets {

// Sets a widget's font to a size in pixels (at least 1), bold or not; the layout rules of every
// screen give their font sizes in pixels of the current window.
void setPixelFont(QWidget *widget, int pixels, bool bold = false);

// `pixels`, reduced so that a line of text fits a box `boxHeight` high. The width-based sizes of
// the settings and staff screens outgrow their bars on a wide window (128 pixels for a 68-pixel
// title bar at 1920 x 1080), and the text would be cut off.
int fittedPixels(int pixels, int boxHeight);

} // namespace widgets
