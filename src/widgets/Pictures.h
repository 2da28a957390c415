#pragma once

#include <QPixmap>

namespace widgets {

// The console's small pictures, painted in code so they are crisp at any size and need no files.
namespace Pictures {
QPixmap home();             // Image_Home
QPixmap settings();         // ImageManage, Image6
QPixmap alarmRaised();      // ImageAlarmO: alarm records exist
QPixmap alarmQuiet();       // ImageAlarmX: no alarm records
QPixmap alarmList();        // Image_Mouse: the way to the alarm list
QPixmap back(bool hovered); // ImageBack1 (normal), ImageBack2 (under the mouse)
} // namespace Pictures

} // namespace widgets
