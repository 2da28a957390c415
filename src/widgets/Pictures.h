#pragma once

#include <QColor>
#include <QPixmap>

namespace widgets {

// The console's small pictures, painted in code so they are crisp at any size and need no files.
namespace Pictures {
QPixmap home();                   // Image_Home
QPixmap settings();               // ImageManage, Image6
QPixmap alarmRaised();            // ImageAlarmO: alarm records exist
QPixmap alarmQuiet();             // ImageAlarmX: no alarm records
QPixmap alarmList();              // Image_Mouse: the way to the alarm list
QPixmap back(bool hovered);       // ImageBack1 (normal), ImageBack2 (under the mouse)
QPixmap plus();                   // ImageDetailPlus
QPixmap minus();                  // ImageDetailMinus
QPixmap power();                  // ImageDetailPower
QPixmap notificationOn();         // ImageAlarmOn: the controller's alarm notification is on
QPixmap notificationOff();        // ImageAlarmOff: off (the bell struck through)
QPixmap standbyOff();             // ImageX0: the controller is in use
QPixmap standbyOn();              // ImageX1: the controller is on standby
QPixmap removal();                // ButtonDeviceDelete
QPixmap trash(const QColor &ink); // a trash can in one colour (the removal picture is red)
} // namespace Pictures

} // namespace widgets
