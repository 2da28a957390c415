/*
 * Changes only the pixel size (at least 1) and weight of the widget's existing font, keeping its
 * family and other settings.
 */
#include "navigation/PixelFont.h"

#include <QWidget>

namespace navigation {

void setPixelFont(QWidget *widget, int pixels, bool bold)
{
    QFont font = widget->font();
    font.setPixelSize(qMax(1, pixels));
    font.setBold(bold);
    widget->setFont(font);
}

} // namespace navigation
