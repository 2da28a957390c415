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
// Unavailable; the player's errors never reach the operator.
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
    QString m_file;
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_player;
};

} // namespace app
