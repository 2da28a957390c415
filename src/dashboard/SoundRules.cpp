/*
 * Pure functions from a sound request, or a stop, and the alarm player's state to one
 * PlayerCommand; neither touches the player.
 */
#include "dashboard/SoundRules.h"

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
    // Reached for SoundRequest::None and for any value outside the named cases.
    return PlayerCommand::None;
}

PlayerCommand stopCommand(State state)
{
    return state == State::Playing ? PlayerCommand::Stop : PlayerCommand::None;
}

} // namespace dashboard
