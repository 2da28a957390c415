#include "app/AlarmPlayer.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

namespace app {

MediaAlarmPlayer::MediaAlarmPlayer() = default;

MediaAlarmPlayer::~MediaAlarmPlayer() = default;

void MediaAlarmPlayer::build()
{
    m_output = std::make_unique<QAudioOutput>();
    m_player = std::make_unique<QMediaPlayer>();
    m_player->setAudioOutput(m_output.get());
    m_player->setSource(QUrl::fromLocalFile(m_file));
}

void MediaAlarmPlayer::setFile(const QString &path)
{
    m_file = path;
    if (m_player)
        m_player->setSource(QUrl::fromLocalFile(path));
}

AlarmPlayer::State MediaAlarmPlayer::state() const
{
    if (m_file.isEmpty())
        return State::Unavailable;
    if (!m_player)
        return QFileInfo(m_file).isFile() ? State::Stopped : State::Unavailable;
    if (m_player->error() != QMediaPlayer::NoError ||
        m_player->mediaStatus() == QMediaPlayer::InvalidMedia)
        return State::Unavailable;
    return m_player->playbackState() == QMediaPlayer::PlayingState ? State::Playing
                                                                   : State::Stopped;
}

void MediaAlarmPlayer::play()
{
    if (m_file.isEmpty())
        return;
    if (!m_player)
        build();
    m_player->play();
}

void MediaAlarmPlayer::stop()
{
    if (m_player)
        m_player->stop();
}

} // namespace app
