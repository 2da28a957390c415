#pragma once

#include <QPixmap>

namespace detail {

// The detail screen's pictures, painted in code so they stay crisp at any size.
namespace DetailPictures {
QPixmap plus();       // ImageDetailPlus
QPixmap minus();      // ImageDetailMinus
QPixmap power();      // ImageDetailPower
QPixmap alarmOn();    // ImageAlarmOn: notification on
QPixmap alarmOff();   // ImageAlarmOff: notification off (bell struck through)
QPixmap standbyOff(); // ImageX0: the controller is in use
QPixmap standbyOn();  // ImageX1: the controller is on standby
QPixmap removal();    // ButtonDeviceDelete
} // namespace DetailPictures

} // namespace detail
