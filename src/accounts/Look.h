#pragma once

#include "widgets/PixelFont.h"
#include "widgets/RoundedRectangle.h"

#include <QColor>

class QWidget;

namespace accounts {

// The look shared by the account screens.
namespace Look {
inline const QColor ButtonFill{0x74, 0xA3, 0xF2}; // the rounded buttons at rest
inline const QColor DarkPanel{0x33, 0x33, 0x33};  // staff header cells, list filler
inline const QColor StaffBackground{0x40, 0x40, 0x40};

using widgets::setPixelFont;
void setTextColor(QWidget *widget, const QColor &color);

// The rounded button of the sign-in and sign-up screens: fill 0xFF74A3F2, white border 2, fully
// rounded ends, white caption; under the mouse the rectangle turns white and the caption black.
widgets::TextButton roundButton(const QString &rectangleName, const QString &textName,
                                const QString &caption, QWidget *parent);

// An edit box of the sign-in and sign-up forms: white, rounded, centred text.
void styleFormEdit(QWidget *edit, int fontPixels);
} // namespace Look

} // namespace accounts
