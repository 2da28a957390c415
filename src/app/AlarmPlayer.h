#pragma once

#include <QString>
#include <memory>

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

// Qt Multimedia's QMediaPlayer behind the seam. A sound that cannot be loaded or played is
// reported as Unavailable; the player's errors never reach the operator. The media player lives in
// a module of its own (tarvine_media, beside the program), loaded at the first play: a console that
// never sounds an alarm never loads the multimedia stack, and the start-up does not wait for it.
// Until then a file that is there counts as Stopped (loadable), a missing one as Unavailable; a
// module that cannot be loaded leaves the player Unavailable.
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
    bool load();

    QString m_file;
    std::unique_ptr<AlarmPlayer> m_player; // built by the module
    bool m_loadFailed = false;
};

} // namespace app
