// The dashboard on a real embedded database with real widgets: refresh, per-tile memory,
// failures, alarm look and sound, paging, the alarm switch, layout and the connectivity watch.
#include "DashboardFixture.h"

#include "app/EnvSettings.h"
#include "console/Console.h"
#include "dashboard/AlarmSwitch.h"
#include "dashboard/ConnectivityWatch.h"
#include "dashboard/DashboardRefresh.h"
#include "dashboard/DashboardScreen.h"
#include "dashboard/Paging.h"
#include "dashboard/TileParts.h"
#include "dashboard/TileView.h"
#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "data/SqlText.h"
#include "data/Worker.h"
#include "navigation/MainTitleBar.h"
#include "navigation/Navigation.h"
#include "widgets/AlarmOverlay.h"
#include "widgets/Lamp.h"
#include "widgets/Pictures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace dashboard;
using dashboard::testing::ControllerSetup;
using dashboard::testing::DashboardFixture;

namespace {

// Fills the pattern's %1 with the tile number: ("TextMain%1Name", 7) gives "TextMain7Name".
QString tileControl(const char *pattern, int n)
{
    return QString::fromLatin1(pattern).arg(n);
}

// A default ControllerSetup (fresh, switched on, inside its limits, owner 1) with only the name
// set.
ControllerSetup named(const QString &name)
{
    ControllerSetup setup;
    setup.name = name;
    return setup;
}

// The controller "하나" on page 1 and the dashboard shown on the empty page 2, then moved to page 1
// without a refresh: the next refresh shown puts "하나" on tile 1.
void showEmptyPageBeforeOneController(DashboardFixture &f)
{
    f.addController(named(QStringLiteral("하나")));
    f.window().signIn().PageNo = 2;
    f.showDashboard();
    // PageNo goes back to 1 behind the dashboard's back, so tile 1 stays empty until something
    // refreshes the page; a test then reads tile 1's name to tell whether that refresh happened.
    f.window().signIn().PageNo = 1;
}

} // namespace

// Each test builds its own DashboardFixture, so every test starts from an empty database, fresh
// widgets and stopped timers.
class DashboardTest : public QObject {
    Q_OBJECT
private slots:
    // --- Refresh -------------------------------------------------------------------------

    void fivesRowsFillFiveTilesAndClearTheRest()
    {
        DashboardFixture f;
        for (int i = 1; i <= 5; ++i)
            f.addController(named(QStringLiteral("창고%1").arg(i)));
        f.showDashboard();
        const DashboardRefresh &refresh = f.dashboard().refresh();
        for (int n = 1; n <= 5; ++n) {
            // Tiles take the controllers in ControllerID order, and the default report's
            // temperature 3.5 is shown with one decimal.
            QCOMPARE(f.text(tileControl("TextMain%1Name", n)), QStringLiteral("창고%1").arg(n));
            QVERIFY(!f.dashboard().screen().tile(n)->isEmptyTile());
            QCOMPARE(refresh.summary(n)->controllerId, n);
            QCOMPARE(refresh.summary(n)->shownName, QStringLiteral("창고%1").arg(n));
            QCOMPARE(f.text(tileControl("TextMain%1Temp", n)), QStringLiteral("3.5"));
        }
        // The seven tiles left over on a page of twelve are empty: no name, the logo shown, the
        // signal picture hidden and no summary to open.
        for (int n = 6; n <= 12; ++n) {
            QCOMPARE(f.text(tileControl("TextMain%1Name", n)), QString());
            QVERIFY(f.dashboard().screen().tile(n)->isEmptyTile());
            QVERIFY(!f.control<QWidget>(tileControl("ImageMain%1Logo", n))->isHidden());
            QVERIFY(f.control<QWidget>(tileControl("ImageMain%1", n))->isHidden());
            QVERIFY(!refresh.summary(n));
        }
        // Showing the dashboard maximises the window; either check is accepted, as the platform
        // may report the state through one or the other.
        QVERIFY(f.window().isMaximized() || f.window().windowState().testFlag(Qt::WindowMaximized));
    }

    void emptyPageKeepsTheSound()
    {
        DashboardFixture f;
        ControllerSetup hot = named(QStringLiteral("고온"));
        hot.temp = 60.0;
        f.addController(hot);
        f.showDashboard();
        QCOMPARE(f.player().current, app::AlarmPlayer::State::Playing);
        // With one controller, page 2 holds nothing; the hot controller is still in alarm, only
        // off the shown page.
        f.window().signIn().PageNo = 2; // no controllers there
        // The recorded calls are cleared so that any play or stop the refresh asks for would be
        // seen.
        f.player().calls.clear();
        f.refresh();
        QCOMPARE(f.text(QStringLiteral("TextMain1Name")), QString());
        QVERIFY(f.dashboard().screen().tile(1)->isEmptyTile());
        QVERIFY(!f.dashboard().refresh().summary(1)); // an empty tile opens nothing
        QVERIFY(f.player().calls.isEmpty());
        QCOMPARE(f.player().current, app::AlarmPlayer::State::Playing);
        // The icon belongs to the controller: it leaves the tile position with it.
        QVERIFY(f.control<QWidget>(QStringLiteral("ImageAlarm1"))->isHidden());
        QVERIFY(f.control<QWidget>(QStringLiteral("RectangleMain1Alarm"))->isHidden());
    }

    void nothingChangesWhileAnotherScreenIsActive()
    {
        DashboardFixture f;
        f.addController(named(QStringLiteral("하나")));
        // With the sign-in page active, both a direct refresh and the tick below must leave tile 1
        // untouched.
        f.window().activate(app::Page::Login);
        f.refresh();
        f.window().UniConnection1().open();
        // Emits the stopped timer's timeout directly, as a running timer would, with the
        // connection open so a closed connection is not what holds the refresh back.
        QMetaObject::invokeMethod(f.timer(QStringLiteral("TimerTempCheck")), "timeout");
        QCOMPARE(f.text(QStringLiteral("TextMain1Name")), QString());
        QVERIFY(!f.dashboard().refresh().summary(1));
    }

    // The tick reads on a connection of its own: the console's connection, closed by a
    // reconnect that failed, does not keep the page from being refreshed.
    void tickRefreshesWhileTheConsoleConnectionIsClosed()
    {
        DashboardFixture f;
        showEmptyPageBeforeOneController(f);
        // Closing the console's connection stands for a reconnect that failed; the tick still
        // fills tile 1 and raises no message.
        f.window().UniConnection1().close();
        QVERIFY(f.tick());
        QCOMPARE(f.text(QStringLiteral("TextMain1Name")), QStringLiteral("하나"));
        QVERIFY(f.dialogs().messages.isEmpty());
    }

    void failureAtTileSevenLeavesTheRestAsTheyWere()
    {
        DashboardFixture f;
        for (int i = 1; i <= 12; ++i)
            f.addController(named(QStringLiteral("old%1").arg(i)));
        f.showDashboard();
        // In the database every name becomes "new" plus its id (new1..new12); the tiles still show
        // old1..old12.
        f.run(QStringLiteral("UPDATE ControllerInfo SET ControllerName = 'new' || ControllerID"));
        // The hook runs as each tile is filled; throwing at tile 7 stops the refresh after tiles 1
        // to 6 took their new names.
        f.dashboard().refresh().setFillHook([](int tile) {
            if (tile == 7)
                throw data::DatabaseError(QStringLiteral("disk I/O error"));
        });
        f.refresh();
        for (int n = 1; n <= 6; ++n)
            QCOMPARE(f.text(tileControl("TextMain%1Name", n)), QStringLiteral("new%1").arg(n));
        for (int n = 7; n <= 12; ++n)
            QCOMPARE(f.text(tileControl("TextMain%1Name", n)), QStringLiteral("old%1").arg(n));
        // One log line, named by the row the failing tile was on: "new7= Refresh Error : disk I/O
        // error".
        QCOMPARE(f.window().log().toPlainText().trimmed(),
                 QStringLiteral("new7= Refresh Error : disk I/O error"));
    }

    // A statement of the refresh cannot even be opened (the page's; the fleet status's, as on a
    // SQL Server database that lacks its table): its own error leaves the refresh (not the
    // missing ControllerName field it leaves behind), in Korean, once for as long as it lasts;
    // the technical text goes to the log memo.
    void periodicRefreshShowsAFailureOnce_data()
    {
        // Each row renames away one table a refresh reads: TempState for the page,
        // ControllerStatus for the fleet status.
        QTest::addColumn<QString>("table");
        QTest::newRow("page") << "TempState";
        QTest::newRow("fleet status") << "ControllerStatus";
    }

    void periodicRefreshShowsAFailureOnce()
    {
        QFETCH(QString, table);
        DashboardFixture f;
        f.showDashboard();
        // The console's connection is opened so that the failure comes from the missing table and
        // not from a closed connection.
        f.window().UniConnection1().open();
        const QString away = QStringLiteral("ALTER TABLE %1 RENAME TO Away").arg(table);
        const QString back = QStringLiteral("ALTER TABLE Away RENAME TO %1").arg(table);
        f.run(away);
        // Three failing ticks in a row: one dialog for the run of failures, but each tick writes
        // its technical text to the log.
        for (int tick = 0; tick < 3; ++tick)
            QVERIFY(f.tick());
        QCOMPARE(f.dialogs().messages, QStringList{data::failureText(data::FailureKind::Other)});
        const QString log = f.window().log().toPlainText();
        // Three log entries, one per tick, each with SQLite's "no such table" text for the renamed
        // table.
        QCOMPARE(log.count(QStringLiteral("no such table: ") + table), 3);
        QVERIFY(!log.contains(QStringLiteral("ControllerName")));

        // A good refresh in between: the next failure is news again.
        f.run(back);
        // A tick with the table back succeeds and ends the run, so the failure after it shows a
        // second dialog.
        QVERIFY(f.tick());
        f.run(away);
        QVERIFY(f.tick());
        QCOMPARE(f.dialogs().messages.size(), 2);
    }

    // A page of the file is overwritten: the operator is told once, in Korean, that the file
    // (named) is damaged, however many ticks meet it.
    void damagedDatabaseFileIsReportedOnce()
    {
        DashboardFixture f;
        f.addControllers(3);
        f.showDashboard();
        // The page size and the root page of ControllerInfo locate that table's first page in the
        // file.
        const qint64 pageSize =
            f.scalar(QStringLiteral("SELECT page_size AS V FROM pragma_page_size"));
        // SQLite numbers pages from 1, so the table's root page starts at (page - 1) * pageSize:
        // page 2 of 4096-byte pages starts at byte 4096.
        const qint64 page = f.scalar(QStringLiteral(
            "SELECT rootpage AS V FROM sqlite_master WHERE name = 'ControllerInfo'"));
        const QString path = QDir(f.folder()).filePath(QStringLiteral("Tarvine.db"));
        // TRUNCATE copies the write-ahead log into the main file and empties it, so the overwrite
        // below hits the copy of the page that later reads use.
        f.run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        // The console's connection is closed while the file is written and opened again
        // afterwards.
        f.window().UniConnection1().close();
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.seek((page - 1) * pageSize));
            // The whole page is overwritten with one repeated byte value, which leaves it
            // unreadable to SQLite.
            file.write(QByteArray(int(pageSize), '\xA5'));
        }
        f.window().UniConnection1().open();
        for (int tick = 0; tick < 3; ++tick)
            QVERIFY(f.tick());
        // Three ticks meet the damage, but only one dialog comes, and it names the file's path.
        QCOMPARE(f.dialogs().messages,
                 QStringList{data::failureText(data::FailureKind::Damaged, path)});
        QVERIFY(
            f.dialogs().messages.first().startsWith(QStringLiteral("데이터베이스 파일이 손상")));
    }

    void refreshErrorOfAClickOrScreenChangeGoesToTheExceptionHandler()
    {
        DashboardFixture f;
        // The alarm count fails before the page query was ever opened: not even the name of a
        // row can be read, so the error leaves the refresh.
        f.run(QStringLiteral("DROP TABLE Alarm"));
        // Showing the dashboard refreshes once, and the Next click below refreshes again through
        // the worker.
        f.showDashboard();
        QTest::mouseClick(f.control<QWidget>(QStringLiteral("ImageMainNext")), Qt::LeftButton);
        QVERIFY(f.waitForWorker());
        const QStringList lines = f.window().log().toPlainText().split(QLatin1Char('\n'));
        // Two log lines, one from the refresh of the screen change and one from the click's, each
        // in the exception handler's "HE : " form; no dialog is shown for either.
        QVERIFY2(lines.size() == 2, qPrintable(lines.join(u'\n')));
        for (const QString &line : lines)
            QVERIFY2(line.startsWith(QStringLiteral("HE : ")), qPrintable(line));
        QVERIFY(f.dialogs().messages.isEmpty());
    }

    void tileShowsItsController()
    {
        DashboardFixture f;
        // The controller has no name; tile 1 shows "단말기1" in its place.
        ControllerSetup setup = named(QString());
        setup.dIn = {true, false, false, false, false};
        setup.dOut = {false, true, false, false, false};
        f.addController(setup);
        f.showDashboard();
        QCOMPARE(f.text(QStringLiteral("TextMain1Name")), QStringLiteral("단말기1"));
        QCOMPARE(f.text(QStringLiteral("TextMain1Model")), QStringLiteral("RZ410"));
        // Serial and registration date come from the fixture's ControllerInfo row: "T-" plus
        // "SN00001", and '2026-01-05'.
        QCOMPARE(f.text(QStringLiteral("TextMain1Serial")), QStringLiteral("T-SN00001"));
        QCOMPARE(f.text(QStringLiteral("TextMain1inDate")), QStringLiteral("2026-01-05"));
        QCOMPARE(f.text(QStringLiteral("TextMain1TempL")), QStringLiteral("현재온도"));
        QCOMPARE(f.text(QStringLiteral("TextMain1RTopC1")), QStringLiteral("DI1"));
        // Output 2's caption comes from the model's K2Name, reached through kIndex 2 of the
        // default {1,2,3,4,5}.
        QCOMPARE(f.text(QStringLiteral("TextMain1RClientC2")), QStringLiteral("FAN"));
        QCOMPARE(f.text(QStringLiteral("TextMain1RTop")), QStringLiteral("입력"));
        QCOMPARE(f.text(QStringLiteral("TextMain1RClient")), QStringLiteral("출력"));
        // DIn1 is set, so input lamp 1 is lit; DOut2 is set, so output lamp 2 takes the model's
        // K2Color2, written by the fixture as 0x32CD32 and compared here as fully opaque
        // 0xFF32CD32.
        QCOMPARE(f.control<widgets::Lamp>(QStringLiteral("CircleMain1RTopC1"))->fill(),
                 QColor::fromRgba(0xFFADFF2F));
        QCOMPARE(f.control<widgets::Lamp>(QStringLiteral("CircleMain1RClientC2"))->fill(),
                 QColor::fromRgba(0xFF32CD32));
        // A report 10 s old gives the strongest signal picture.
        QCOMPARE(f.control<Picture>(QStringLiteral("ImageMain1"))->source(),
                 QStringLiteral(":/dashboard/wifi3.svg"));
    }

    void silentControllerGreysLampsUntilOneRefreshAfterItReports()
    {
        DashboardFixture f;
        ControllerSetup setup = named(QStringLiteral("조용"));
        // A report 1200 s old: the tile reads "ER10" and "연결끊김", shows the weakest signal picture
        // and greys the lamps even though inputs 1 to 3 are set.
        setup.ageSeconds = 1200;
        setup.dIn = {true, true, true, false, false};
        f.addController(setup);
        f.showDashboard();
        QCOMPARE(f.text(QStringLiteral("TextMain1Temp")), QStringLiteral("ER10"));
        QCOMPARE(f.text(QStringLiteral("TextMain1SetTemp")), QStringLiteral("연결끊김"));
        QCOMPARE(f.control<Picture>(QStringLiteral("ImageMain1"))->source(),
                 QStringLiteral(":/dashboard/wifi1.svg"));
        QCOMPARE(f.control<widgets::Lamp>(QStringLiteral("CircleMain1RTopC1"))->fill(),
                 QColor::fromRgba(0xFFD3D3D3));

        // It reports again: the first refresh still reads "ER10" at the lamp test.
        f.run(QStringLiteral("UPDATE TempState SET CheckDate = '") +
              f.clock().current.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")) +
              QStringLiteral("'"));
        // The first refresh after the report shows the temperature again, while the lamps stay
        // grey for this one refresh.
        f.refresh();
        QCOMPARE(f.text(QStringLiteral("TextMain1Temp")), QStringLiteral("3.5"));
        QCOMPARE(f.control<widgets::Lamp>(QStringLiteral("CircleMain1RTopC1"))->fill(),
                 QColor::fromRgba(0xFFD3D3D3));
        // The second refresh after the report lights input lamp 1 again.
        f.refresh();
        QCOMPARE(f.control<widgets::Lamp>(QStringLiteral("CircleMain1RTopC1"))->fill(),
                 QColor::fromRgba(0xFFADFF2F));
    }

    void clickOnAFilledTileAsksForItsDetail()
    {
        DashboardFixture f;
        f.addController(named(QStringLiteral("하나")));
        f.addController(named(QStringLiteral("둘")));
        // The window is laid out at full size so the tiles have real geometry for the mouse
        // clicks.
        f.layOut();
        f.showDashboard();
        QSignalSpy clicks(&f.dashboard(), &Dashboard::tileClicked);
        // The click lands on the parent of tile 2's client rectangle, and the one on tile 5 hits
        // an empty tile, which emits nothing.
        QTest::mouseClick(
            f.control<QWidget>(QStringLiteral("RectangleMain2Client"))->parentWidget(),
            Qt::LeftButton);
        QTest::mouseClick(f.control<QWidget>(QStringLiteral("RectangleMain5")),
                          Qt::LeftButton); // empty
        QCOMPARE(clicks.size(), 1);
        // The signal carries the tile's summary: tile position, controller id, shown name and
        // whether the controller has a name of its own.
        const auto clicked = clicks.first().at(0).value<dashboard::ControllerSummary>();
        QCOMPARE(clicked.tile, 2);
        QCOMPARE(clicked.controllerId, 2);
        QCOMPARE(clicked.shownName, QStringLiteral("둘"));
        QVERIFY(clicked.named);
    }

    // --- Alarm look and sound -----------------------------------------------------------

    void alarmFlashesLatchesAndSounds()
    {
        DashboardFixture f;
        ControllerSetup hot = named(QStringLiteral("고온"));
        hot.temp = 60.0;
        f.addController(hot);
        // Two controllers in alarm: the first tile loads and plays the sound, the second finds it
        // playing and adds no call.
        f.addController(hot);
        f.player().current = app::AlarmPlayer::State::Unavailable;
        f.showDashboard();
        auto *overlay = f.control<widgets::AlarmOverlay>(QStringLiteral("RectangleMain1Alarm"));
        QVERIFY(!overlay->isHidden());
        QVERIFY(overlay->isFlashing());
        QCOMPARE(f.text(QStringLiteral("TextMain1SetTemp")), QStringLiteral("온도과도상승"));
        // Loaded and played once; the second tile finds it playing. Nothing was downloaded
        // (no FTP server): the bundled sound plays, not the missing Documents file.
        QCOMPARE(f.player().calls, QStringList{QStringLiteral("play")});
        // No alarm2.mp3 exists in the fixture folder, yet the player was given an existing file of
        // that name, the one bundled with the console.
        QVERIFY(!QFile::exists(QDir(f.folder()).filePath(QStringLiteral("alarm2.mp3"))));
        QVERIFY(QFileInfo(f.player().path).isFile());
        QCOMPARE(QFileInfo(f.player().path).fileName(), QStringLiteral("alarm2.mp3"));

        // The icon asks for the acknowledgement of the controller's records; without any record
        // there is nothing to acknowledge, and tile, icon and sound stay as they are.
        QTest::mouseClick(f.control<QWidget>(QStringLiteral("ImageAlarm1")), Qt::LeftButton);
        // The controller has no Alarm row, so the icon's click only reports that there is nothing
        // to acknowledge.
        QCOMPARE(f.dialogs().messages, QStringList{QStringLiteral("확인할 경보가 없습니다.")});
        f.refresh();
        QVERIFY(!f.control<QWidget>(QStringLiteral("ImageAlarm1"))->isHidden());
        QVERIFY(overlay->isFlashing());
        QCOMPARE(f.player().current, app::AlarmPlayer::State::Playing);

        // The cause goes: overlay and icon off, sound stopped.
        f.run(QStringLiteral("UPDATE TempState SET Temp = 3.0"));
        f.refresh();
        QVERIFY(overlay->isHidden());
        QVERIFY(!overlay->isFlashing());
        QVERIFY(f.control<QWidget>(QStringLiteral("ImageAlarm1"))->isHidden());
        QCOMPARE(f.player().calls.last(), QStringLiteral("stop"));
    }

    void downloadedSoundIsPlayedWhenItIsThere()
    {
        DashboardFixture f;
        ControllerSetup hot = named(QStringLiteral("고온"));
        hot.temp = 60.0;
        f.addController(hot);
        // With alarm2.mp3 present in the fixture folder, the player is given that path instead of
        // the bundled sound.
        QFile downloaded(QDir(f.folder()).filePath(QStringLiteral("alarm2.mp3")));
        QVERIFY(downloaded.open(QIODevice::WriteOnly));
        downloaded.write("ID3");
        downloaded.close();
        f.player().current = app::AlarmPlayer::State::Stopped;
        f.showDashboard();
        QCOMPARE(f.player().path, QDir(f.folder()).filePath(QStringLiteral("alarm2.mp3")));
    }

    // A flash frame repaints the overlay over its picture of the tile: the tile's own labels are
    // not painted again, until the tile changes.
    void flashRepaintsOnlyTheOverlay()
    {
        // The opacity runs over a 2000 ms cycle from 0.8 down to 0.2 at 1000 ms and back,
        // linearly: 250 ms gives 0.8 - 0.15 = 0.65, and 2250 ms wraps to the same value.
        for (const auto &[ms, opacity] :
             {std::pair{0, 0.8}, {500, 0.5}, {1000, 0.2}, {1500, 0.5}, {2000, 0.8}, {2250, 0.65}})
            QVERIFY2(qAbs(widgets::AlarmOverlay::flashOpacityAt(ms) - opacity) < 1e-9,
                     qPrintable(QString::number(ms)));

        DashboardFixture f;
        ControllerSetup hot = named(QStringLiteral("고온"));
        hot.temp = 60.0;
        f.addController(hot);
        f.showDashboard();
        // Laying out after showing gives the overlay a real size to flash over.
        f.layOut();
        auto *overlay = f.control<widgets::AlarmOverlay>(QStringLiteral("RectangleMain1Alarm"));
        QVERIFY(overlay->isFlashing());
        // Counts each paint event of the watched widget and lets the event through by returning
        // false.
        struct PaintCounter : QObject {
            int paints = 0;
            bool eventFilter(QObject *, QEvent *event) override
            {
                paints += event->type() == QEvent::Paint;
                return false;
            }
        } nameBar, flash;
        f.control(QStringLiteral("TextMain1Temp"))->installEventFilter(&nameBar);
        overlay->installEventFilter(&flash);
        // Counting starts only after the first frame, which paints the tile into the overlay's
        // picture.
        QTest::qWait(200); // the first frame takes the tile's picture
        nameBar.paints = 0;
        flash.paints = 0;
        QSet<int> opacities;
        QElapsedTimer elapsed;
        elapsed.start();
        // For one second the opacity is sampled every 20 ms, rounded to whole percent.
        while (elapsed.elapsed() < 1000) {
            QTest::qWait(20);
            opacities.insert(qRound(overlay->opacity() * 100));
        }
        // The tile's labels were not painted again during the flash; the overlay was painted at
        // least five times and at most two frames above its frame rate.
        QCOMPARE(nameBar.paints, 0);
        QVERIFY2(flash.paints >= 5 && flash.paints <= widgets::AlarmOverlay::FramesPerSecond + 2,
                 qPrintable(QString::number(flash.paints)));
        // At least five distinct levels were seen, all inside the cycle's 20 to 80 percent.
        QVERIFY(opacities.size() >= 5);
        for (int percent : opacities)
            QVERIFY(percent >= 20 && percent <= 80);

        // A new value is painted into the picture at the next frame.
        f.run(QStringLiteral("UPDATE TempState SET Temp = 61.0"));
        f.refresh();
        QCOMPARE(f.text(QStringLiteral("TextMain1Temp")), QStringLiteral("61.0"));
        // The new value changes the tile, so its label is painted again at a later frame.
        QTRY_VERIFY(nameBar.paints > 0);
    }

    void silentControllerResumesOnlyAStoppedSound_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("unavailable") << int(app::AlarmPlayer::State::Unavailable) << QStringList();
        QTest::newRow("stopped") << int(app::AlarmPlayer::State::Stopped)
                                 << QStringList{QStringLiteral("play")};
        QTest::newRow("playing") << int(app::AlarmPlayer::State::Playing) << QStringList();
    }
    void silentControllerResumesOnlyAStoppedSound()
    {
        QFETCH(int, state);
        DashboardFixture f;
        ControllerSetup silent = named(QStringLiteral("조용"));
        // A report 420 s old puts the controller in alarm without a temperature fault.
        silent.ageSeconds = 420;
        f.addController(silent);
        f.player().current = app::AlarmPlayer::State(state);
        f.showDashboard();
        // Only a stopped sound is resumed with a play call; an unavailable player and one already
        // playing get no call.
        QTEST(f.player().calls, "calls");
        QVERIFY(f.player().path.isEmpty()); // resume never loads the file
        QVERIFY(!f.control<QWidget>(QStringLiteral("RectangleMain1Alarm"))->isHidden());
        QVERIFY(!f.control<QWidget>(QStringLiteral("ImageAlarm1"))->isHidden());
    }

    void switchedOffNotificationSilencesTheNextRefresh_data()
    {
        QTest::addColumn<int>("notify");
        QTest::newRow("off") << 0;
        // A hand-edited 2 behaves like 0 at the refresh: overlays, icons and sound go off.
        QTest::newRow("hand-edited 2") << 2;
    }
    void switchedOffNotificationSilencesTheNextRefresh()
    {
        QFETCH(int, notify);
        DashboardFixture f;
        ControllerSetup hot = named(QStringLiteral("고온"));
        hot.temp = 60.0;
        f.addController(hot);
        f.addController(hot);
        f.showDashboard();
        QVERIFY(!f.control<QWidget>(QStringLiteral("ImageAlarm1"))->isHidden());
        f.window().signIn().AlarmNotifyOn = notify;
        f.refresh();
        QVERIFY(f.control<QWidget>(QStringLiteral("RectangleMain1Alarm"))->isHidden());
        QVERIFY(f.control<QWidget>(QStringLiteral("ImageAlarm1"))->isHidden());
        QVERIFY(f.control<QWidget>(QStringLiteral("ImageAlarm2"))->isHidden());
        QCOMPARE(f.player().current, app::AlarmPlayer::State::Stopped);
        // The tile still names the cause; only the annunciation is silenced.
        QCOMPARE(f.text(QStringLiteral("TextMain1SetTemp")), QStringLiteral("온도과도상승"));
    }

    void headerImageTellsWhetherAlarmsExist()
    {
        DashboardFixture f;
        const navigation::MainTitleBar &header = f.console().navigation().titleBar();
        // Compares the header picture pixel by pixel with one of the two reference pictures.
        const auto shows = [&f](const QPixmap &picture) {
            return f.control(QStringLiteral("ImageAlarm"))->pixmap().toImage() == picture.toImage();
        };
        const int id = f.addController(named(QStringLiteral("하나")));
        // A second owner's alarm must not light the first owner's header.
        ControllerSetup other = named(QStringLiteral("남의것"));
        other.masterId = 2;
        // An active alarm of owner 2's controller is written first; the header of owner 1 stays
        // quiet.
        const int otherId = f.addController(other);
        f.run(QStringLiteral("INSERT INTO Alarm(ControllerID, ErrCode, StartTime) VALUES (%1, "
                             "'HIGH', '2026-12-12 11:00:00.000')")
                  .arg(otherId));
        f.showDashboard();
        QVERIFY(!header.alarmsExist());
        QVERIFY(shows(widgets::Pictures::alarmQuiet()));
        f.run(QStringLiteral("INSERT INTO Alarm(ControllerID, ErrCode, StartTime) VALUES (%1, "
                             "'HIGH', '2026-12-12 11:00:00.000')")
                  .arg(id));
        f.refresh();
        QVERIFY(header.alarmsExist());
        QVERIFY(shows(widgets::Pictures::alarmRaised()));

        // A click on the header's alarm area emits one alarm search request and switches to the
        // alarm page.
        QSignalSpy search(&f.dashboard(), &Dashboard::alarmSearchRequested);
        QTest::mouseClick(f.control(QStringLiteral("Image_Mouse")), Qt::LeftButton);
        QCOMPARE(search.size(), 1);
        QVERIFY(f.window().isActive(app::Page::Alarm));
    }

    void alarmSwitchUpdatesEveryControllerAndEnvIni()
    {
        DashboardFixture f;
        // The settings screen's label exists without opening that page, as the fixture built every
        // screen.
        QLabel &textAlarm = *f.control(QStringLiteral("TextAlarm")); // the settings screen's
        QCOMPARE(textAlarm.text(), QStringLiteral("경 보 알 림 ON"));
        f.addControllers(3);
        // Owner 2's controller stays switched on whatever owner 1 toggles.
        f.addController([] {
            ControllerSetup other;
            other.masterId = 2;
            return other;
        }());
        // One click switches the notification off, sets Alarm = 0 on owner 1's three controllers
        // only, and writes "0" under Alarm/G in the settings file.
        QTest::mouseClick(&textAlarm, Qt::LeftButton);
        QCOMPARE(f.window().signIn().AlarmNotifyOn, 0);
        QCOMPARE(textAlarm.text(), QStringLiteral("경 보 알 림 OFF"));
        QCOMPARE(f.scalar(QStringLiteral(
                     "SELECT count(*) AS V FROM ControllerInfo WHERE MasterID = 1 AND Alarm = 0")),
                 3);
        QCOMPARE(f.scalar(QStringLiteral(
                     "SELECT count(*) AS V FROM ControllerInfo WHERE MasterID = 2 AND Alarm = 1")),
                 1);
        QSettings env(f.window().envSettings().path(), QSettings::IniFormat);
        QCOMPARE(env.value(QStringLiteral("Alarm/G")).toString(), QStringLiteral("0"));

        // A hand-edited 2 counts as on, so the next click turns it off to 0 and the one after back
        // on.
        f.window().signIn().AlarmNotifyOn = 2; // hand-edited: counts as on, the click turns it off
        f.dashboard().TextAlarmClick();
        QCOMPARE(f.window().signIn().AlarmNotifyOn, 0);
        f.dashboard().TextAlarmClick();
        QCOMPARE(textAlarm.text(), QStringLiteral("경 보 알 림 ON"));
        QCOMPARE(f.scalar(QStringLiteral(
                     "SELECT count(*) AS V FROM ControllerInfo WHERE MasterID = 1 AND Alarm = 1")),
                 3);
        // The settings file is read again through a new QSettings, so the value checked is what
        // the click wrote to disk.
        env.sync();
        QCOMPARE(QSettings(f.window().envSettings().path(), QSettings::IniFormat)
                     .value(QStringLiteral("Alarm/G"))
                     .toString(),
                 QStringLiteral("1"));
        QVERIFY(f.dialogs().messages.isEmpty());
    }

    void alarmSwitchFailureKeepsTheToggleAndSkipsEnvIni()
    {
        DashboardFixture f;
        // Without ControllerInfo the database update fails: the in-memory toggle still flips to 0,
        // one dialog reports the failure and the settings file is not created.
        f.run(QStringLiteral("DROP TABLE ControllerInfo"));
        f.dashboard().TextAlarmClick();
        QCOMPARE(f.window().signIn().AlarmNotifyOn, 0);
        QCOMPARE(f.dialogs().messages.size(), 1);
        QVERIFY(!f.window().envSettings().exists());
    }

    // --- Paging --------------------------------------------------------------------------

    void controllerCountSetsThePages_data()
    {
        QTest::addColumn<int>("controllers");
        QTest::addColumn<int>("unreported"); // registered, no TempState row yet
        QTest::addColumn<int>("pages");
        // Pages hold twelve controllers and there is at least one: 0 gives 1, 13 gives 2, 25 gives
        // 3.
        QTest::newRow("0") << 0 << 0 << 1;
        QTest::newRow("12") << 12 << 0 << 1;
        QTest::newRow("13") << 13 << 0 << 2;
        QTest::newRow("24") << 24 << 0 << 2;
        QTest::newRow("25") << 25 << 0 << 3;
        // The page lists a controller that never reported: the count must reach its page.
        QTest::newRow("12 reporting, 1 new") << 12 << 1 << 2;
        // Thirteen controllers without any report still need two pages, as the page lists them.
        QTest::newRow("none reporting") << 0 << 13 << 2;
    }
    void controllerCountSetsThePages()
    {
        QFETCH(int, controllers);
        QFETCH(int, unreported);
        DashboardFixture f;
        f.addControllers(controllers);
        ControllerSetup fresh;
        fresh.reported = false;
        f.addControllers(unreported, fresh);
        // Owner 2's controller is added in every row and must never count toward owner 1's pages.
        f.addController([] {
            ControllerSetup other;
            other.masterId = 2;
            return other;
        }());
        f.window().UniConnection1().open();
        // PageNo starts at 3 to show that the count sets it back to 1.
        f.window().signIn().PageNo = 3;
        f.dashboard().ControllerAllSearch();
        QVERIFY(f.waitForWorker());
        QTEST(int(f.window().signIn().PageCount), "pages");
        QCOMPARE(f.window().signIn().PageNo, 1);
        QFETCH(int, pages);
        QCOMPARE(f.text(QStringLiteral("TextMainBottom")), QStringLiteral("1 / %1").arg(pages));
        // A count that succeeded leaves no retry pending.
        QVERIFY(!f.timer(QStringLiteral("TimerControllerAllSearch"))->isActive());
    }

    void thirteenthControllerIsOnPageTwo()
    {
        DashboardFixture f;
        for (int i = 1; i <= 13; ++i)
            f.addController(named(QStringLiteral("c%1").arg(i)));
        f.window().UniConnection1().open();
        // The count runs first so PageCount is 2 before Next is clicked.
        f.dashboard().ControllerAllSearch();
        QVERIFY(f.waitForWorker());
        f.showDashboard();
        f.dashboard().paging().ImageMainNextClick();
        QVERIFY(f.waitForWorker());
        QCOMPARE(f.text(QStringLiteral("TextMainBottom")), QStringLiteral("2 / 2"));
        QCOMPARE(f.text(QStringLiteral("TextMain1Name")), QStringLiteral("c13"));
        QCOMPARE(f.dashboard().refresh().summary(1)->controllerId, 13);
        // Controller 13 alone fills page 2; tile 2 stays empty and opens nothing.
        QVERIFY(!f.dashboard().refresh().summary(2));

        // Next on the last page and previous on the first keep the page and refresh it.
        f.run(QStringLiteral(
            "UPDATE ControllerInfo SET ControllerName = 'last' WHERE ControllerID = 13"));
        // Next on the last page keeps page 2 but reads it again, so the renamed controller shows
        // as "last".
        f.dashboard().paging().ImageMainNextClick();
        QVERIFY(f.waitForWorker());
        QCOMPARE(f.window().signIn().PageNo, 2);
        QCOMPARE(f.text(QStringLiteral("TextMain1Name")), QStringLiteral("last"));
        f.dashboard().paging().ImageMainPriorClick();
        // Two Prior clicks in a row: only the second read lands, and Prior on page 1 stays on page
        // 1.
        f.dashboard().paging().ImageMainPriorClick(); // the read for the click before is dropped
        QVERIFY(f.waitForWorker());
        QCOMPARE(f.window().signIn().PageNo, 1);
        QCOMPARE(f.text(QStringLiteral("TextMainBottom")), QStringLiteral("1 / 2"));
        QCOMPARE(f.text(QStringLiteral("TextMain1Name")), QStringLiteral("c1"));
    }

    void controllerCountRetriesFiveTimesThenGivesUp()
    {
        DashboardFixture f;
        f.run(QStringLiteral("ALTER TABLE ControllerInfo RENAME TO Away"));
        // The pages set before the failures must survive all of them.
        f.window().signIn().PageCount = 4;
        f.dashboard().ControllerAllSearch();
        QVERIFY(f.waitForWorker());
        QTimer *retry = f.timer(QStringLiteral("TimerControllerAllSearch"));
        // The first failure starts the retry timer and logs the error; no dialog is shown yet.
        QVERIFY(retry->isActive());
        QVERIFY(
            f.window().log().toPlainText().startsWith(QStringLiteral("ControllerAllSearch : ")));
        // Five retries are driven by hand, each failing silently until the fifth; after it one
        // dialog reports the failure and the timer stops, six attempts in all.
        for (int tick = 1; tick <= 5; ++tick) {
            QVERIFY(f.dialogs().messages.isEmpty());
            f.dashboard().paging().TimerControllerAllSearchTimer();
            QVERIFY(f.waitForWorker());
        }
        QCOMPARE(f.dialogs().messages, QStringList{QStringLiteral("ControllerAllSearch Error")});
        QVERIFY(!retry->isActive());
        QCOMPARE(f.window().signIn().PageCount, 4);
    }

    // A count that comes back after the owner signed out (or after a newer count was asked for)
    // leaves the pages alone.
    void controllerCountOfAnOwnerGoneIsDropped()
    {
        DashboardFixture f;
        f.addControllers(30);
        f.window().signIn().PageCount = 1;
        f.dashboard().ControllerAllSearch();
        // The owner signs out while the count of 30 controllers (three pages) is on its way; the
        // answer arrives for owner 0 and is dropped.
        f.window().signIn().LoginMasterID = 0;
        QVERIFY(f.waitForWorker());
        QCOMPARE(f.window().signIn().PageCount, 1);
        QVERIFY(!f.timer(QStringLiteral("TimerControllerAllSearch"))->isActive());
    }

    // --- Layout --------------------------------------------------------------------------

    void layoutAtFullHd()
    {
        DashboardFixture f;
        ControllerSetup cold = named(QStringLiteral("냉동"));
        cold.temp = -18.5;
        f.addController(cold);
        f.addController(named(QStringLiteral("냉장")));
        f.showDashboard();
        f.layOut(1920, 1080);
        f.refresh();
        // At 1920 wide the three tile columns are 640 each, and a tile inside its column is 610
        // wide.
        QCOMPARE(f.control<QWidget>(QStringLiteral("RectangleMainG1"))->width(), 640);
        QCOMPARE(f.control<QWidget>(QStringLiteral("RectangleMainG3"))->width(), 640);
        QCOMPARE(f.control<QWidget>(QStringLiteral("RectangleMainBottom"))->height(), 50);
        QCOMPARE(f.control<QWidget>(QStringLiteral("ImageMainNext"))->width(), 50);
        auto *tile = f.control<QWidget>(QStringLiteral("RectangleMain1"));
        QCOMPARE(tile->width(), 610);
        const int column = f.control<QWidget>(QStringLiteral("RectangleMainG1"))->height();
        // A column holds four tiles, each about a quarter of the column's height less 20.
        QVERIFY(qAbs(tile->height() - (column / 4 - 20)) <= 1);
        QCOMPARE(f.control<QWidget>(QStringLiteral("TextMain1Name"))->font().pixelSize(), 43);
        QCOMPARE(f.control<QWidget>(QStringLiteral("TextMain1TempL"))->font().pixelSize(), 29);
        // The temperature font shrinks for longer text: "-18.5" gets 32 px where "3.5" gets 40.
        QCOMPARE(f.control<QWidget>(QStringLiteral("TextMain1Temp"))->font().pixelSize(),
                 32); // "-18.5"
        QCOMPARE(f.control<QWidget>(QStringLiteral("TextMain2Temp"))->font().pixelSize(),
                 40); // "3.5"
        QCOMPARE(f.control<QWidget>(QStringLiteral("TextMain1RTop"))->font().pixelSize(), 21);
        QCOMPARE(f.control<QWidget>(QStringLiteral("TextMain1RTopC1"))->font().pixelSize(), 14);
        QCOMPARE(f.control<QWidget>(QStringLiteral("TextMainBottom"))->font().pixelSize(), 43);
        grabIfAsked(f, QStringLiteral("dashboard-test.png"));
    }

    void stripsFollowTheCounts()
    {
        DashboardFixture f;
        ControllerSetup two;
        two.inCount = 2;
        two.outCount = 7;
        ControllerSetup swapped;
        swapped.inCount = 0;
        swapped.outCount = 5;
        // kIndex {5,2,3,4,1} swaps the positions of outputs 1 and 5 in the tile's output strip.
        swapped.kIndex = {5, 2, 3, 4, 1};
        f.addController(two);
        f.addController(swapped);
        f.showDashboard();
        f.layOut(1920, 1080);
        f.refresh();

        auto *inputs = f.control<QWidget>(QStringLiteral("LayoutMain1RTopC"));
        auto *cell1 = f.control<QWidget>(QStringLiteral("LayoutMain1RTopC1"));
        auto *cell2 = f.control<QWidget>(QStringLiteral("LayoutMain1RTopC2"));
        // Two inputs: exactly two visible cells, each half the strip's width, the second starting
        // where the first ends.
        QVERIFY(cell1->isVisible() && cell2->isVisible());
        for (int i = 3; i <= 5; ++i)
            QVERIFY(!f.control<QWidget>(tileControl("LayoutMain1RTopC%1", i))->isVisible());
        QVERIFY(qAbs(cell1->width() - inputs->width() / 2) <= 1);
        QVERIFY(qAbs(cell2->width() - inputs->width() / 2) <= 1);
        QCOMPARE(cell2->x(), cell1->width());
        // Seven outputs: the caption is shown, no cell.
        QVERIFY(f.control<QWidget>(QStringLiteral("TextMain1RClient"))->isVisible());
        for (int i = 1; i <= 5; ++i)
            QVERIFY(!f.control<QWidget>(tileControl("LayoutMain1RClientC%1", i))->isVisible());

        // No inputs: empty caption, no cell; outputs 1 and 5 swapped ends.
        QCOMPARE(f.text(QStringLiteral("TextMain2RTop")), QString());
        for (int i = 1; i <= 5; ++i)
            QVERIFY(!f.control<QWidget>(tileControl("LayoutMain2RTopC%1", i))->isVisible());
        auto *outputs = f.control<QWidget>(QStringLiteral("LayoutMain2RClientC"));
        // Output cell 5 starts at the strip's left edge and output cell 1 ends at its right edge,
        // the reverse of the default order.
        QCOMPARE(f.control<QWidget>(QStringLiteral("LayoutMain2RClientC5"))->x(), 0);
        const QWidget *out1 = f.control<QWidget>(QStringLiteral("LayoutMain2RClientC1"));
        QVERIFY(qAbs(out1->geometry().right() + 1 - outputs->width()) <= 1);

        // A resize keeps each tile's cells sized for its own controller.
        f.layOut(1280, 720);
        QVERIFY(qAbs(cell1->width() - inputs->width() / 2) <= 1);
        // At 1280 wide each column gets 1280 / 3, which is 426 after integer division.
        QCOMPARE(f.control<QWidget>(QStringLiteral("RectangleMainG1"))->width(), 1280 / 3);
    }

    // --- The tick's refresh on the worker ------------------------------------------------------

    // The page read for a session that ended (signed out while the read was on its way) is not
    // shown: the tiles, the header and the title bar keep what they had.
    void pageArrivingAfterSignOutIsDropped()
    {
        DashboardFixture f;
        showEmptyPageBeforeOneController(f);
        QSignalSpy fleet(&f.dashboard(), &Dashboard::fleetStatusShown);
        // The tick hands the page read to the worker; signing out before it lands makes the result
        // belong to a session that ended.
        f.dashboard().refresh().TimerTempCheckTimer();
        f.console().navigation().TextLogoutClick();
        QVERIFY(f.waitForWorker());
        QCOMPARE(f.text(QStringLiteral("TextMain1Name")), QString());
        QVERIFY(!f.dashboard().refresh().summary(1));
        QCOMPARE(fleet.count(), 0);
        // No read is left marked as running, so ticks of the next session are not skipped.
        QVERIFY(!f.dashboard().refresh().reading()); // the next session's ticks run
    }

    // At most one refresh is on its way: a tick that finds one running asks for nothing.
    void tickWhileARefreshIsOnItsWaySkips()
    {
        DashboardFixture f;
        f.addController(named(QStringLiteral("하나")));
        f.showDashboard();
        f.dashboard().refresh().TimerTempCheckTimer();
        // The second tick finds the first one's read on its way and adds nothing to the worker.
        f.dashboard().refresh().TimerTempCheckTimer();
        QCOMPARE(f.window().worker().pending(), 1);
        QVERIFY(f.waitForWorker());
        QVERIFY(f.tick()); // and the next one runs again
    }

    // Twice the tick's period without a refresh landing: the title bar tells the data is late
    // and since when; the notice goes when a refresh lands.
    void lateDataIsNoticedUntilARefreshLands()
    {
        DashboardFixture f;
        f.addController(named(QStringLiteral("하나")));
        f.showDashboard();
        const QDateTime good = f.clock().current;
        QLabel *notice = f.control(QStringLiteral("TextOverdue"));
        QVERIFY(notice);

        // The tick runs every 3 s: 6 s since the last refresh is two periods, not yet late, and
        // this tick's refresh lands.
        f.clock().current = good.addSecs(6); // two periods: not late yet
        QVERIFY(f.tick());
        QVERIFY(notice->isHidden());
        const QDateTime landed = f.clock().current;

        // Seven seconds after the last landing is more than two periods; the handler is called
        // without waiting, so the notice is checked while the read is still on its way.
        f.clock().current = landed.addSecs(7);
        f.dashboard().refresh().TimerTempCheckTimer();
        const QString expected =
            QStringLiteral("자료 지연 · 최종 갱신 ") + landed.toString(QStringLiteral("HH:mm:ss"));
        QCOMPARE(f.dashboard().refresh().overdueNotice(), expected);
        QCOMPARE(notice->text(), expected);
        QVERIFY(!notice->isHidden());
        QCOMPARE(f.text(QStringLiteral("TextMain1Name")), QStringLiteral("하나")); // kept

        // The read lands, and the notice is cleared and hidden again.
        QVERIFY(f.waitForWorker());
        QCOMPARE(f.dashboard().refresh().overdueNotice(), QString());
        QVERIFY(notice->isHidden());
    }

    // --- Timers ------------------------------------------------------------------------------

    // The timers run on their own: a 3 s tick refreshes the dashboard, a 1 s tick the clock.
    void runningTimersRefreshTheDashboardAndTheClock()
    {
        DashboardFixture f;
        // The dashboard is shown before the controller exists, so tile 1 stays empty until the
        // running timer refreshes it.
        f.showDashboard();
        f.addController(named(QStringLiteral("새로옴")));
        f.window().UniConnection1().open();
        QTimer *refresh = f.timer(QStringLiteral("TimerTempCheck"));
        QTimer *clock = f.timer(QStringLiteral("Timer_Check"));
        QCOMPARE(refresh->interval(), 3000);
        QCOMPARE(clock->interval(), 1000);
        refresh->start();
        clock->start();
        QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("Text_Timer")),
                                  clockText(QLocale::system(), f.clock().current), 2000);
        QCOMPARE(f.text(QStringLiteral("TextMain1Name")), QString());
        // Within 6 s, two periods of the 3 s timer, the new controller appears on tile 1.
        QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("TextMain1Name")), QStringLiteral("새로옴"),
                                  6000);
    }

    // --- Connectivity and version watch ---------------------------------------------------

    void lostConnectionIsReportedOncePerLoss()
    {
        DashboardFixture f;
        QLabel &clock = *f.control(QStringLiteral("Text_Timer"));
        ConnectivityWatch &watch = f.console().watch();
        // Each tick of the watch also writes the clock text from the fixture clock.
        watch.Timer_CheckTimer();
        QCOMPARE(clock.text(), clockText(QLocale::system(), f.clock().current));
        QVERIFY(f.dialogs().messages.isEmpty());
        f.internet().up = false;
        // Two ticks without internet show one message; the next one comes only after the link was
        // back up and was lost again.
        watch.Timer_CheckTimer();
        watch.Timer_CheckTimer();
        QCOMPARE(f.dialogs().messages,
                 QStringList{QStringLiteral("인터넷 연결이 없습니다. 연결상태를 확인해주십시오.")});
        f.internet().up = true;
        watch.Timer_CheckTimer();
        QCOMPARE(f.dialogs().messages.size(), 1);
        f.internet().up = false;
        watch.Timer_CheckTimer();
        QCOMPARE(f.dialogs().messages.size(), 2);
    }

    void clockShowsTheSeconds_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::newRow("ko") << QLocale(QLocale::Korean, QLocale::SouthKorea)
                            << QStringLiteral("24. 5. 1. 오후 3:04:07");
        QTest::newRow("C") << QLocale::c() << QStringLiteral("1 May 2024 15:04:07");
    }
    void clockShowsTheSeconds()
    {
        QFETCH(QLocale, locale);
        // The clock text follows the locale given: 1 May 2024 at 15:04:07 reads "24. 5. 1. 오후
        // 3:04:07" in Korean and "1 May 2024 15:04:07" in the C locale.
        QTEST(clockText(locale, QDateTime(QDate(2024, 5, 1), QTime(15, 4, 7))), "text");
    }

    void versionNoticeFollowsTheDatabase_data()
    {
        QTest::addColumn<QString>("stored"); // "<none>": no row
        QTest::addColumn<bool>("notice");
        QTest::newRow("same") << "v1.0.1" << false;
        QTest::newRow("newer") << "v1.0.2" << true;
        // The stored version is compared as an exact string with the console's "v1.0.1": a
        // different case, a trailing blank or no row at all each show the notice.
        QTest::newRow("upper-case V") << "V1.0.1" << true;
        QTest::newRow("trailing blank") << "v1.0.1 " << true;
        QTest::newRow("no row") << "<none>" << true;
    }
    void versionNoticeFollowsTheDatabase()
    {
        QFETCH(QString, stored);
        QFETCH(bool, notice);
        DashboardFixture f;
        QCOMPARE(f.text(QStringLiteral("TextVersion")), QStringLiteral("v1.0.1"));
        QLabel &update = *f.control(QStringLiteral("Text_Update"));
        // The label starts in the opposite state, so the check below sees the watch set it.
        update.setVisible(!notice);
        f.run(QStringLiteral("DELETE FROM PC_VERSION"));
        if (stored != QStringLiteral("<none>"))
            f.run(QStringLiteral("INSERT INTO PC_VERSION(VERSION) VALUES (%1)")
                      .arg(data::sqlText(stored)));
        f.console().watch().Timer_UpdateTimer();
        QVERIFY(f.waitForWorker());
        QCOMPARE(!update.isHidden(), notice);
        // Failures are only logged; the notice keeps its state.
        f.run(QStringLiteral("DROP TABLE PC_VERSION"));
        f.console().watch().Timer_UpdateTimer();
        QVERIFY(f.waitForWorker());
        QCOMPARE(!update.isHidden(), notice);
        QVERIFY(f.window().log().toPlainText().startsWith(QStringLiteral("HE : ")));
    }

    // --- In the whole console ---------------------------------------------------------------

    void settingsSwitchAndHeaderImageWorkInTheConsole()
    {
        // The console here is built without the fixture: no screen exists until FormShow and the
        // pages being shown build them.
        QTemporaryDir folder;
        ::testing::TestServices t(folder.path());
        console::Console console(std::move(t.services));
        app::TfTarvine &window = console.window();
        window.FormShow();
        window.signIn().LoginMasterID = 1;
        window.activate(app::Page::Manage); // the settings screen is built when first shown
        auto *textAlarm = window.findChild<QWidget *>(QStringLiteral("TextAlarm"));
        QVERIFY(textAlarm);
        QTest::mouseClick(textAlarm, Qt::LeftButton);
        // The notification starts on, so one click turns it off.
        QCOMPARE(window.signIn().AlarmNotifyOn, 0); // toggled once
        QCOMPARE(textAlarm->property("text").toString(), QStringLiteral("경 보 알 림 OFF"));
        // The bars are built when the dashboard first shows; built here without it.
        console.navigation().titleBar();
        auto *header = window.findChild<QWidget *>(QStringLiteral("ImageAlarm"));
        QVERIFY(header);
        // A click on the header's alarm picture switches to the alarm page.
        QTest::mouseClick(header, Qt::LeftButton);
        QVERIFY(window.isActive(app::Page::Alarm));
    }

private:
    // TARVINE_GRAB_DIR=<folder>: saves the dashboard as a picture to look at.
    static void grabIfAsked(DashboardFixture &f, const QString &file)
    {
        // Nothing is saved unless TARVINE_GRAB_DIR names a folder.
        const QString folder = qEnvironmentVariable("TARVINE_GRAB_DIR");
        if (!folder.isEmpty())
            f.window().grab().save(folder + QLatin1Char('/') + file);
    }
};

QTEST_MAIN(DashboardTest)
#include "tst_screen.moc"
