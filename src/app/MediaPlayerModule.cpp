// The alarm sound's media player as a module of its own (tarvine_media), which MediaAlarmPlayer
// loads at the first alarm sound: Qt Multimedia, its back end and codecs are then loaded only by a
// console that sounds an alarm, and never at start-up.
#include "app/AlarmPlayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

namespace {

class QtMediaPlayer : public app::AlarmPlayer {
public:
    QtMediaPlayer() { m_player.setAudioOutput(&m_output); }

    void setFile(const QString &path) override
    {
        m_file = path;
        m_player.setSource(QUrl::fromLocalFile(path));
    }
    QString file() const override { return m_file; }
    State state() const override
    {
        if (m_file.isEmpty() || m_player.error() != QMediaPlayer::NoError ||
            m_player.mediaStatus() == QMediaPlayer::InvalidMedia)
            return State::Unavailable;
        return m_player.playbackState() == QMediaPlayer::PlayingState ? State::Playing
                                                                      : State::Stopped;
    }
    void play() override { m_player.play(); }
    void stop() override { m_player.stop(); }

private:
    QString m_file;
    QAudioOutput m_output;
    QMediaPlayer m_player;
};

} // namespace

extern "C" Q_DECL_EXPORT app::AlarmPlayer *tarvine_create_media_player()
{
    return new QtMediaPlayer;
}
