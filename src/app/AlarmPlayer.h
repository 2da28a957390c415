#pragma once

#include <QString>
#include <memory>

class QMediaPlayer;
class QAudioOutput;

namespace app {

// The alarm sound: one file, played, stopped, and asked for its state.
class AlarmPlayer {
public:
    enum class State { Unavailable, Playing, Stopped };

    virtual ~AlarmPlayer() = default;
    virtual void setFile(const QString &path) = 0;
    virtual QString file() const = 0;
    virtual State state() const = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
};

// QMediaPlayer behind the seam. A sound that cannot be loaded or played is reported as
// Unavailable; the player's errors never reach the operator. The media player, and with it the
// multimedia back end and its codecs, is built at the first play: a console that never sounds an
// alarm never loads them, and the start-up does not wait for them. Until then a file that is
// there counts as Stopped (loadable), a missing one as Unavailable.
class MediaAlarmPlayer : public AlarmPlayer {
public:
    MediaAlarmPlayer();
    ~MediaAlarmPlayer() override;

    void setFile(const QString &path) override;
    QString file() const override { return m_file; }
    State state() const override;
    void play() override;
    void stop() override;

private:
    void build();

    QString m_file;
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_player;
};

} // namespace app
