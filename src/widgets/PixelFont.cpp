/*
 * Sets widget fonts to pixel sizes, skipping changes that would do nothing, and shrinks sizes so
 * that text fits a box height or a label width.
 */
#include "widgets/PixelFont.h"

#include <QLabel>

namespace widgets {

void setPixelFont(QWidget *widget, int pixels)
{
    pixels = qMax(1, pixels);
    if (widget->font().pixelSize() == pixels)
        return;
    QFont font = widget->font();
    font.setPixelSize(pixels);
    widget->setFont(font);
}

void setPixelFont(QWidget *widget, int pixels, bool bold)
{
    QFont font = widget->font();
    font.setPixelSize(qMax(1, pixels));
    font.setBold(bold);
    widget->setFont(font);
}

// For a 68-pixel box and 128 pixels, 68 * 3 / 5 = 40, so 40 is returned. The result is never below
// 1.
int fittedPixels(int pixels, int boxHeight)
{
    // A line of the console's fonts (Noto Sans CJK) is about 1.45 of the pixel size high.
    return qMax(1, qMin(pixels, boxHeight * 3 / 5));
}

void fitPixelFont(QLabel *label, int preferred, int minimum, int width)
{
    int pixels = preferred;
    if (width > 0 && !label->text().isEmpty()) {
        QFont font = label->font();
        font.setPixelSize(preferred);
        const int advance = QFontMetrics(font).horizontalAdvance(label->text());
        // Scales in proportion to the overflow. With preferred 20, an advance of 150 and a width
        // of 100, 20 * 100 / 150 = 13, raised to `minimum` if that is larger.
        if (advance > width)
            pixels = qMax(minimum, preferred * width / advance);
    }
    setPixelFont(label, pixels);
}

} // namespace widgets
