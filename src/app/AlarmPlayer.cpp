#include "app/AlarmPlayer.h"

#include "app/Module.h"

#include <QFileInfo>

namespace app {

namespace {

using CreatePlayer = AlarmPlayer *(*)();

} // namespace

MediaAlarmPlayer::MediaAlarmPlayer() = default;

MediaAlarmPlayer::~MediaAlarmPlayer() = default;

bool MediaAlarmPlayer::load()
{
    if (m_player || m_loadFailed)
        return bool(m_player);
    static const auto create = reinterpret_cast<CreatePlayer>(
        moduleFunction(QStringLiteral("tarvine_media"), "tarvine_create_media_player", nullptr));
    if (create)
        m_player.reset(create());
    m_loadFailed = !m_player;
    if (m_player)
        m_player->setFile(m_file);
    return bool(m_player);
}

void MediaAlarmPlayer::setFile(const QString &path)
{
    m_file = path;
    if (m_player)
        m_player->setFile(path);
}

AlarmPlayer::State MediaAlarmPlayer::state() const
{
    if (m_file.isEmpty() || m_loadFailed)
        return State::Unavailable;
    if (!m_player)
        return QFileInfo(m_file).isFile() ? State::Stopped : State::Unavailable;
    return m_player->state();
}

void MediaAlarmPlayer::play()
{
    if (!m_file.isEmpty() && load())
        m_player->play();
}

void MediaAlarmPlayer::stop()
{
    if (m_player)
        m_player->stop();
}

} // namespace app
