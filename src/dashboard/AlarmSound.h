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

// The alarm sound of the dashboard. Every error of the player is swallowed: a missing sound
// file or a machine without audio must not keep the tiles from showing their alarms.
class AlarmSound {
public:
    AlarmSound(app::AlarmPlayer &player, const QString &soundFile);

    void request(SoundRequest request);
    void stop();

private:
    void run(PlayerCommand command) noexcept;

    app::AlarmPlayer &m_player;
    const QString &m_soundFile; // MP3Files, set by the start-up
};

} // namespace dashboard
