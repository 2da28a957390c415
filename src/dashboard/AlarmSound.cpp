#include "dashboard/AlarmSound.h"

#include "app/ResourceDownload.h"

#include <QDir>

namespace dashboard {

AlarmSound::AlarmSound(app::AlarmPlayer &player, const QString &documentsFolder)
    : m_player(player), m_soundFile(QDir(documentsFolder).filePath(QStringLiteral("alarm2.mp3")))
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
