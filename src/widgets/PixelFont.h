#pragma once

class QLabel;
class QWidget;

namespace widgets {

// The one font helper of the screens: the layout rules give font sizes in pixels of the current
// window. Sets a widget's font to `pixels` (at least 1) and keeps its weight; a font that already
// has that size is left alone (a font change lays the text out again).
void setPixelFont(QWidget *widget, int pixels);
// The same, bold or not.
void setPixelFont(QWidget *widget, int pixels, bool bold);

// `pixels`, reduced so that a line of text fits a box `boxHeight` high. The width-based sizes of
// the settings and staff screens outgrow their bars on a wide window (128 pixels for a 68-pixel
// title bar at 1920 x 1080), and the text would be cut off.
int fittedPixels(int pixels, int boxHeight);

// The preferred pixel size, or a smaller one (not below `minimum`) at which the label's text fits
// into `width`: a long name or "SENSOR ERROR" stays readable instead of being cut off.
void fitPixelFont(QLabel *label, int preferred, int minimum, int width);

} // namespace widgets
