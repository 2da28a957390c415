#pragma once

#include "app/AlarmPlayer.h"
#include "dashboard/SoundRules.h"

namespace dashboard {

// The alarm sound of the dashboard. Every error of the player is swallowed: a missing sound
// file or a machine without audio must not keep the tiles from showing their alarms.
class AlarmSound {
public:
    // The sound is alarm2.mp3 of the Documents folder.
    AlarmSound(app::AlarmPlayer &player, const QString &documentsFolder);

    void request(SoundRequest request);
    void stop();

private:
    void run(PlayerCommand command) noexcept;

    app::AlarmPlayer &m_player;
    const QString m_soundFile;
};

} // namespace dashboard
