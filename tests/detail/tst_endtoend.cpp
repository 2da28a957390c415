/*
 * Drives one end-to-end scenario against a seeded database and a running simulator process. A
 * first SimProcess seeds twelve controllers for one day, a second serves that database, and a
 * DetailFixture opens the console on it as the owner of login 'demo'. The test picks three quiet
 * controllers by SQL and finds their tiles. From the detail screen it then sends a set-point
 * change, a power-off and a manual defrost. Each must show on its tile, or in the newest TempState
 * row, within two dashboard refreshes, and no ControllerCommand may be left without a DoneTime
 * before the server stops.
 */
#include "DetailFixture.h"
#include "SimProcess.h"

#include "dashboard/Dashboard.h"
#include "dashboard/DashboardRefresh.h"
#include "dashboard/DashboardScreen.h"
#include "dashboard/TileView.h"
#include "data/SqlText.h"
#include "detail/DetailCommands.h"
#include "detail/DetailEditing.h"
#include "detail/DetailState.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

using detail::testing::DetailFixture;

// Commands sent from the detail screen reach the simulated controllers through the real
// tarvine-sim data server, and come back onto the dashboard tiles within two refreshes.
class EndToEndTest : public QObject {
    Q_OBJECT

private slots:
    void commandsShowOnTheTilesWithinTwoRefreshes()
    {
        // Declared before both SimProcess objects, so it outlives them and the database file is
        // only removed after the server object is gone.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Tarvine.db"));
        SimProcess seed;
        // Seeding must finish with exit code 0 before the server opens the same file; twelve
        // controllers match the twelve tiles tileOf scans.
        QCOMPARE(seed.run({"seed", "--db", path, "--controllers", "12", "--days", "1", "--interval",
                           "60"}),
                 0);
        SimProcess server;
        // Left running in the background for the whole test; its 500 ms tick is well below the 3 s
        // refresh that the later checks wait on.
        server.start({"run", "--db", path, "--no-faults", "--tick-ms", "500"});

        DetailFixture f(path);
        // The seeded owner is looked up rather than assumed, and signing in with that MasterID
        // makes the dashboard list that owner's controllers.
        const int owner = f.scalar(QStringLiteral("SELECT MasterID FROM MasterUser WHERE LoginID "
                                                  "= 'demo'"))
                              .toInt();
        QVERIFY(owner > 0);
        f.window().signIn().LoginMasterID = owner;
        // Kept at wall-clock time here and before each refresh, so the console's idea of now
        // matches the timestamps the running simulator writes.
        f.clock().current = QDateTime::currentDateTime();
        f.showDashboard();

        // Three quiet controllers of the first page: switched on, reporting, inside their
        // limits, not defrosting; the last one of a defrost model.
        const QString quiet =
            QStringLiteral(
                "SELECT C.ControllerID FROM ControllerInfo C JOIN TempState S ON S.ControllerID = "
                "C.ControllerID JOIN Model M ON M.Code = C.ModelCODE WHERE C.MasterID = %1 AND "
                "S.PowerState = 1 AND IFNULL(S.Err, '') <> '001' AND S.DefrostState = 0 AND S.Temp "
                "BETWEEN C.LowTemp + 3 AND C.HighTemp - 3 AND M.SetCountHigh > S.SetTemp + 1 %2 "
                "ORDER BY C.ControllerID LIMIT 1 OFFSET %3")
                .arg(owner);
        // The query's %1 is already the owner, %2 takes an extra filter and %3 the offset. Every
        // pick uses offset 0, so later picks differ only through filters that exclude earlier IDs.
        // The Temp margin of 3 keeps the controller inside its limits, and SetCountHigh > SetTemp
        // + 1 leaves room for the one-degree raise.
        const int setPointId = f.scalar(quiet.arg(QString()).arg(0)).toInt();
        // Limited to the five defrost models and kept apart from the set-point controller, so the
        // defrost command acts on a different tile.
        const int defrostId =
            f.scalar(quiet
                         .arg(QStringLiteral("AND M.Name IN ('RZ410','RZ520','RZ610','RZ620',"
                                             "'RZ730') AND C.ControllerID <> %1")
                                  .arg(setPointId))
                         .arg(0))
                .toInt();
        // Excludes both earlier picks, so the three commands act on three distinct controllers.
        const int powerId = f.scalar(quiet
                                         .arg(QStringLiteral("AND C.ControllerID NOT IN (%1, %2)")
                                                  .arg(setPointId)
                                                  .arg(defrostId))
                                         .arg(0))
                                .toInt();
        QVERIFY(setPointId > 0 && defrostId > 0 && powerId > 0);
        // tileOf returns 0 for a controller not on tiles 1 to 12, which the next check rejects.
        const int setPointTile = tileOf(f, setPointId);
        const int defrostTile = tileOf(f, defrostId);
        const int powerTile = tileOf(f, powerId);
        QVERIFY(setPointTile > 0 && defrostTile > 0 && powerTile > 0);

        // Set point: one degree up, typed into the editor and saved.
        f.open(setPointTile);
        QCOMPARE(f.detail().state().DetailControllerID, setPointId);
        QVERIFY(f.detail().state().committed.setPoint);
        // The stored set point plus one degree, e.g. 4.0 gives 5.0, written with one decimal as
        // the tile shows it ("5.0").
        const double wanted = *f.detail().state().committed.setPoint + 1.0;
        const QString wantedText = QString::number(wanted, 'f', 1);
        // Change puts the screen into edit mode; the set-point editor stays hidden until then.
        f.click(f.screen().titleBar().change().text);
        f.screen().setPoint().setTemp().editor->setText(wantedText);
        // The yes is queued before the click, because the save asks its confirmation during the
        // click.
        f.dialogs().answers.push_back(true);
        f.click(f.screen().titleBar().save().text);
        // Lets the deferred part of the save run, so its result message exists before it is
        // checked.
        f.runDeferred();
        QVERIFY(f.dialogs().messages.last().startsWith(QStringLiteral("온도설정값 변경 요청")));
        // Tiles are read on the main page, so the dashboard is brought back before waiting.
        f.window().activate(app::Page::Main);
        QVERIFY(withinTwoRefreshes(f, [&] { return setPointText(f, setPointTile) == wantedText; }));

        // Power off.
        f.open(powerTile);
        f.click(f.screen().titleBar().change().text);
        f.dialogs().answers.push_back(true);
        // With a yes queued, the power click sends the command and returns to the main tab, as the
        // next check shows.
        f.click(f.screen().setPoint().ImageDetailPower());
        QCOMPARE(f.activeScreen(), QStringLiteral("TabItemMain"));
        QVERIFY(withinTwoRefreshes(f, [&] { return setPointText(f, powerTile) == u"OFF"; }));

        // Manual defrost.
        f.open(defrostTile);
        f.click(f.screen().titleBar().change().text);
        f.dialogs().answers.push_back(true);
        f.click(f.screen().setPoint().defrost().text);
        // Confirms that the queued yes answered the defrost question and not some other dialog.
        QCOMPARE(f.dialogs().questions.last(), QStringLiteral("수동 제상을 실행하시겠습니까?"));
        QCOMPARE(f.activeScreen(), QStringLiteral("TabItemMain"));
        // The serial comes from the tile's current summary, so the check follows the controller
        // that the tile actually holds.
        const QString defrostSerial =
            f.scalar(QStringLiteral("SELECT SerialNo FROM ControllerInfo "
                                    "WHERE ControllerID = %1")
                         .arg(f.console().dashboard().refresh().summary(defrostTile)->controllerId))
                .toString();
        // DefrostState and DefrostMode are concatenated as text, so "11" means both are 1 in the
        // newest row by No.
        QVERIFY(withinTwoRefreshes(f, [&] {
            return f.scalar(QStringLiteral("SELECT DefrostState || DefrostMode FROM TempState "
                                           "WHERE SerialNo = '%1' ORDER BY No DESC LIMIT 1")
                                .arg(defrostSerial))
                       .toString() == u"11";
        }));
        // Its detail screen now names the manual defrost.
        f.open(defrostTile);
        QCOMPARE(f.screen().inOut().TextModelDetail()->text(), QStringLiteral("수동제상"));

        // Every command the console wrote must have been marked done by the server by now.
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM ControllerCommand WHERE DoneTime "
                                         "IS NULL"))
                     .toInt(),
                 0);
        // The server must exit with code 0 when stopped.
        QCOMPARE(server.stop(), 0);
    }

private:
    // Scans tiles 1 to 12 of the latest refresh and returns the first whose summary names the
    // controller; empty tiles have no summary and are skipped.
    static int tileOf(DetailFixture &f, int controllerId)
    {
        for (int n = 1; n <= 12; ++n) {
            const auto &summary = f.console().dashboard().refresh().summary(n);
            if (summary && summary->controllerId == controllerId)
                return n;
        }
        return 0;
    }

    static QString setPointText(DetailFixture &f, int tile)
    {
        // Reads the set-temperature label of the tile's view on the dashboard screen.
        return f.console().dashboard().screen().tile(tile)->setTempText()->text();
    }

    // The dashboard refreshes every 3 seconds: the change must show at one of the next two.
    template <typename Shown> static bool withinTwoRefreshes(DetailFixture &f, Shown shown)
    {
        // Waits about 3 s, moves the clock to now and redraws before each check. A change that
        // lands after the first refresh is still caught at the second, and false comes back after
        // roughly 6 s.
        for (int refresh = 0; refresh < 2; ++refresh) {
            QTest::qWait(3000);
            f.clock().current = QDateTime::currentDateTime();
            f.showDashboard();
            if (shown())
                return true;
        }
        return false;
    }
};

QTEST_MAIN(EndToEndTest)
#include "tst_endtoend.moc"
