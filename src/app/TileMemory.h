#pragma once

#include <QtGlobal>
#include <array>

namespace app {

// Per-tile memory, indexed by the tile number 1..12 (element 0 is unused). The detail screen
// reads it for the tile that was clicked; it lives as long as the console.
struct TileMemory {
    template <typename T> using PerTile = std::array<T, 13>;

    PerTile<qint32> SlotControllerID{};
    PerTile<double> SlotHighTemp{};
    PerTile<double> SlotLowTemp{};
    PerTile<double> SlotSetTemp{};
    PerTile<bool> SlotDefrostMode{};
    PerTile<bool> SlotDefrostState{};
    PerTile<bool> SlotAlarm{};
    // Counts the strips were last laid out for; -1 = not yet laid out.
    PerTile<qint32> SlotInCount;
    PerTile<qint32> SlotOutCount;

    TileMemory()
    {
        SlotInCount.fill(-1);
        SlotOutCount.fill(-1);
    }
};

} // namespace app
