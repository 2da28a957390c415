/*
 * Builds the summary of one tile's controller from its page row and the tile's look; `named` is
 * set only when the row carries a stored name.
 */
#include "dashboard/ControllerSummary.h"

namespace dashboard {

ControllerSummary summarize(const TileRow &row, const TileLook &look, int tile)
{
    ControllerSummary summary;
    summary.controllerId = row.ControllerID;
    summary.tile = tile;
    summary.shownName = look.name;
    summary.named = !row.ControllerName.isEmpty();
    summary.model = look.model;
    return summary;
}

} // namespace dashboard
