#pragma once

#include "app/AlarmPlayer.h"
#include "dashboard/TileRules.h"

namespace dashboard {

// What the player is told to do.
enum class PlayerCommand { None, LoadAndPlay, Play, Stop };

// The sound decisions over the player's state:
//  full start: a Stopped or Unavailable player loads the alarm file and plays; Playing goes on;
//  resume:     only a Stopped player plays again (nothing loaded yet stays silent);
//  stop:       only a Playing player stops.
PlayerCommand soundCommand(SoundRequest request, app::AlarmPlayer::State state);
PlayerCommand stopCommand(app::AlarmPlayer::State state);

} // namespace dashboard
