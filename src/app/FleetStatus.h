#pragma once

#include <QtGlobal>
#include <array>

namespace app {

// What the dashboard's title bar shows over all of the owner's controllers, read once a refresh:
// the unacknowledged active alarm records, and how many controllers are in alarm, silent, off or
// on standby, each with the first such controller (ControllerID, 0: none).
struct FleetStatus {
    enum Kind { Alarm, Lost, Off, Standby, KindCount };

    int unacknowledged = 0;
    std::array<int, KindCount> count{};
    std::array<qint32, KindCount> first{};

    bool operator==(const FleetStatus &) const = default;
};

} // namespace app
