#include "app/AlarmPlayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

namespace app {

MediaAlarmPlayer::MediaAlarmPlayer()
    : m_output(std::make_unique<QAudioOutput>()), m_player(std::make_unique<QMediaPlayer>())
{
    m_player->setAudioOutput(m_output.get());
}

MediaAlarmPlayer::~MediaAlarmPlayer() = default;

void MediaAlarmPlayer::setFile(const QString &path)
{
    m_file = path;
    m_player->setSource(QUrl::fromLocalFile(path));
}

AlarmPlayer::State MediaAlarmPlayer::state() const
{
    if (m_file.isEmpty() || m_player->error() != QMediaPlayer::NoError ||
        m_player->mediaStatus() == QMediaPlayer::InvalidMedia)
        return State::Unavailable;
    return m_player->playbackState() == QMediaPlayer::PlayingState ? State::Playing
                                                                   : State::Stopped;
}

void MediaAlarmPlayer::play()
{
    if (!m_file.isEmpty())
        m_player->play();
}

void MediaAlarmPlayer::stop()
{
    m_player->stop();
}

} // namespace app
