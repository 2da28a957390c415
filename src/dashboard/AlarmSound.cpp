#include "dashboard/AlarmSound.h"

#include "app/ResourceDownload.h"

namespace dashboard {

using State = app::AlarmPlayer::State;

PlayerCommand soundCommand(SoundRequest request, State state)
{
    switch (request) {
    case SoundRequest::FullStart:
        return state == State::Playing ? PlayerCommand::None : PlayerCommand::LoadAndPlay;
    case SoundRequest::Resume:
        return state == State::Stopped ? PlayerCommand::Play : PlayerCommand::None;
    case SoundRequest::None:
        break;
    }
    return PlayerCommand::None;
}

PlayerCommand stopCommand(State state)
{
    return state == State::Playing ? PlayerCommand::Stop : PlayerCommand::None;
}

AlarmSound::AlarmSound(app::AlarmPlayer &player, const QString &soundFile)
    : m_player(player), m_soundFile(soundFile)
{
}

void AlarmSound::request(SoundRequest request)
{
    try {
        run(soundCommand(request, m_player.state()));
    } catch (...) {
        // The player's state could not be read: no sound this time.
    }
}

void AlarmSound::stop()
{
    try {
        run(stopCommand(m_player.state()));
    } catch (...) {
    }
}

void AlarmSound::run(PlayerCommand command) noexcept
{
    try {
        switch (command) {
        case PlayerCommand::LoadAndPlay:
            // The downloaded sound, or the bundled one while nothing was downloaded (no FTP
            // server, a failed download): an alarm is never silent for want of the file.
            m_player.setFile(app::ResourceDownload::usablePath(m_soundFile));
            m_player.play();
            break;
        case PlayerCommand::Play:
            m_player.play();
            break;
        case PlayerCommand::Stop:
            m_player.stop();
            break;
        case PlayerCommand::None:
            break;
        }
    } catch (...) {
        // Player errors never reach the operator.
    }
}

} // namespace dashboard
