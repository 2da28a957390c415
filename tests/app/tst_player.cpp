// The alarm sound's player: the multimedia stack is loaded at the first sound, not with the
// program.
#include "app/AlarmPlayer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

bool multimediaLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
}

} // namespace

class PlayerTest : public QObject {
    Q_OBJECT

private slots:
    void untilTheFirstSoundNothingOfTheMultimediaStackIsLoaded()
    {
        QTemporaryDir dir;
        const QString sound = dir.filePath(QStringLiteral("alarm2.mp3"));
        QVERIFY(QFile::copy(qEnvironmentVariable("TARVINE_TEST_SOURCE_DIR") +
                                QStringLiteral("/resources/alarm2.mp3"),
                            sound));
        app::MediaAlarmPlayer player;
        using State = app::AlarmPlayer::State;
        QCOMPARE(player.state(), State::Unavailable); // no file yet
        player.setFile(dir.filePath(QStringLiteral("missing.mp3")));
        QCOMPARE(player.state(), State::Unavailable);
        player.setFile(sound);
        QCOMPARE(player.state(), State::Stopped);
        player.stop();
        QVERIFY(!multimediaLoaded());

        // The first sound loads the player's module and plays the file set before.
        player.play();
        QVERIFY(multimediaLoaded());
        QCOMPARE(player.file(), sound);
        player.stop();
        QVERIFY(player.state() != State::Playing);
    }
};

QTEST_GUILESS_MAIN(PlayerTest)
#include "tst_player.moc"
