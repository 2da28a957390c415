#include "widgets/PixelFont.h"

#include <QWidget>

namespace widgets {

void setPixelFont(QWidget *widget, int pixels, bool bold)
{
    QFont font = widget->font();
    font.setPixelSize(qMax(1, pixels));
    font.setBold(bold);
    widget->setFont(font);
}

int fittedPixels(int pixels, int boxHeight)
{
    // A line of the console's fonts (Noto Sans CJK) is about 1.45 of the pixel size high.
    return qMax(1, qMin(pixels, boxHeight * 3 / 5));
}

} // namespace widgets
