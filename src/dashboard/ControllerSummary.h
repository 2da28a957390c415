#pragma once

#include "dashboard/TileRow.h"
#include "dashboard/TileRules.h"

#include <QString>

namespace dashboard {

// What the dashboard knows about the controller of one filled tile, handed to the detail screen
// when the tile is clicked. The detail screen reads the controller's own row for everything it
// shows; the summary names the controller and keeps what only the page knows: the tile's place
// and the positional name an unnamed controller is shown with.
struct ControllerSummary {
    qint32 controllerId = 0;
    int tile = 0;       // 1..12
    QString shownName;  // the stored name, or the positional default of an unnamed controller
    bool named = false; // false: shownName is the positional default and is never stored
    QString model;

    bool operator==(const ControllerSummary &) const = default;
};

// The summary of the controller on tile `tile`, from its page row and the look the tile got.
ControllerSummary summarize(const TileRow &row, const TileLook &look, int tile);

} // namespace dashboard
