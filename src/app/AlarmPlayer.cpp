#include "app/AlarmPlayer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace app {

namespace {

using CreatePlayer = AlarmPlayer *(*)();

// The module's factory: in the installed program's private library folder (../lib/tarvine
// beside bin/), beside the program, else in the build's module folder.
CreatePlayer moduleFactory()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    for (const QString &folder : {QString(programFolder + QStringLiteral("/../lib/tarvine")),
                                  programFolder, QStringLiteral(TARVINE_MODULE_DIR)}) {
        QLibrary module(folder + QStringLiteral("/tarvine_media"));
        if (auto create =
                reinterpret_cast<CreatePlayer>(module.resolve("tarvine_create_media_player")))
            return create; // the module stays loaded: QLibrary does not unload on destruction
    }
    return nullptr;
}

} // namespace

MediaAlarmPlayer::MediaAlarmPlayer() = default;

MediaAlarmPlayer::~MediaAlarmPlayer() = default;

bool MediaAlarmPlayer::load()
{
    if (m_player || m_loadFailed)
        return bool(m_player);
    static const CreatePlayer create = moduleFactory();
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
