// Alarm annunciation with acknowledgements and the title bar's strip over every page, through the
// whole console on the embedded database.
#include "DashboardFixture.h"

#include "alarms/AckDialog.h"
#include "dashboard/DashboardScreen.h"
#include "dashboard/TileView.h"
#include "navigation/MainTitleBar.h"
#include "navigation/Navigation.h"
#include "widgets/AlarmOverlay.h"
#include "widgets/ClickableLabel.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using dashboard::testing::ControllerSetup;
using dashboard::testing::DashboardFixture;
using State = app::AlarmPlayer::State;

namespace {

ControllerSetup hotController()
{
    ControllerSetup hot;
    hot.name = QStringLiteral("고온");
    hot.temp = 60.0;
    return hot;
}

// The owner's administrator (1) and staff member (2); the console is signed in as the one given.
void signInAs(DashboardFixture &f, int userId)
{
    f.run(QStringLiteral("INSERT INTO MasterUser(UserID, MasterID, LoginID, Password, Name, "
                         "Position) VALUES (1, 1, 'boss', 'pw', '관리자', '관리자'), "
                         "(2, 1, 'staff1', 'pw', '김직원', '직원')"));
    f.window().signIn().LoginUserID = userId;
    f.window().signIn().IsStaffUser = userId != 1;
}

void addActiveAlarm(DashboardFixture &f, int controllerId, const QString &start)
{
    f.run(QStringLiteral("INSERT INTO Alarm(ControllerID, ErrCode, StartTime) VALUES (%1, "
                         "'온도과도상승', '%2')")
              .arg(controllerId)
              .arg(start));
}

} // namespace

class AnnunciationTest : public QObject {
    Q_OBJECT

private slots:
    // Acknowledged through the tile's icon by staff: the overlay holds steady and silent until a
    // new record of the same controller flashes and sounds again.
    void acknowledgedAlarmHoldsSteadyUntilANewRecord()
    {
        DashboardFixture f;
        signInAs(f, 2);
        const int id = f.addController(hotController());
        addActiveAlarm(f, id, QStringLiteral("2026-12-12 11:00:00"));
        f.player().current = State::Stopped;
        f.showDashboard();
        auto *overlay = f.control<widgets::AlarmOverlay>(QStringLiteral("RectangleMain1Alarm"));
        QWidget *icon = f.control<QWidget>(QStringLiteral("ImageAlarm1"));
        auto *unacknowledged = f.control<QWidget>(QStringLiteral("TextUnacknowledged"));
        QVERIFY(overlay->isFlashing());
        QVERIFY(!icon->isHidden());
        QCOMPARE(f.player().current, State::Playing);
        QVERIFY(!unacknowledged->isHidden());
        QCOMPARE(f.text(QStringLiteral("TextUnacknowledged")), QStringLiteral("미확인 경보 1건"));

        QTest::mouseClick(icon, Qt::LeftButton);
        auto *dialog = f.control<alarms::AckDialog>(QStringLiteral("AckDialog"));
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->heading(), QStringLiteral("고온  온도과도상승  2026-12-12 11:00:00"));
        dialog->reasonBox()->setCurrentIndex(0);
        dialog->saveButton()->click();
        QVERIFY(f.waitForWorker()); // the dashboard's refresh after the write
        QVERIFY(!dialog->isVisible());
        QCOMPARE(f.scalar(QStringLiteral("Select Count(*) as V From AlarmAck Where UserID = 2 "
                                         "And LoginID = 'staff1' And UserName = '김직원' "
                                         "And Comment = '제상 운전 중(정상)'")),
                 1);
        QVERIFY(!overlay->isHidden());
        QVERIFY(!overlay->isFlashing());
        QCOMPARE(overlay->opacity(), widgets::AlarmOverlay::SteadyOpacity);
        QVERIFY(icon->isHidden());
        QCOMPARE(f.player().current, State::Stopped);
        QVERIFY(unacknowledged->isHidden());

        addActiveAlarm(f, id, QStringLiteral("2026-12-12 11:50:00"));
        f.refresh();
        QVERIFY(overlay->isFlashing());
        QVERIFY(!icon->isHidden());
        QCOMPARE(f.player().current, State::Playing);
    }

    // An unacknowledged record of a controller on page 2 sounds while page 1 is shown, and the
    // strip counts every page of the owner, never another owner's controllers.
    void alarmsOfEveryPageAreHeardAndCounted()
    {
        DashboardFixture f;
        signInAs(f, 1);
        ControllerSetup normal;
        normal.name = QStringLiteral("정상");
        f.addControllers(12, normal);
        ControllerSetup off = normal;
        off.power = false;
        ControllerSetup silent = normal;
        silent.ageSeconds = 420;
        const int hot = f.addController(hotController()); // 13: page 2, tile 1
        f.addController(off);                             // 14
        f.addController(silent);                          // 15
        f.run(QStringLiteral("UPDATE ControllerInfo SET AlarmX = 1 WHERE ControllerID = 3"));
        ControllerSetup others = hotController();
        others.masterId = 2;
        others.power = false;
        addActiveAlarm(f, f.addController(others), QStringLiteral("2026-12-12 10:00:00"));
        addActiveAlarm(f, hot, QStringLiteral("2026-12-12 11:00:00"));
        f.window().signIn().PageCount = 2;
        f.player().current = State::Stopped;
        f.showDashboard();

        QCOMPARE(f.player().current, State::Playing);
        const QStringList strip = {
            QStringLiteral("TextUnacknowledged"), QStringLiteral("TextStatusAlarm"),
            QStringLiteral("TextStatusLost"), QStringLiteral("TextStatusOff"),
            QStringLiteral("TextStatusStandby")};
        QStringList shown;
        for (const QString &name : strip)
            shown << (f.control<QWidget>(name)->isHidden() ? QStringLiteral("-") : f.text(name));
        QCOMPARE(shown,
                 (QStringList{"미확인 경보 1건", "경보 1", "연결끊김 1", "OFF 1", "사용대기 1"}));
        // No tile of page 1 is in alarm or shows an icon.
        for (int n = 1; n <= 12; ++n)
            QVERIFY(f.control<QWidget>(QStringLiteral("ImageAlarm%1").arg(n))->isHidden());

        // A count leads to the page of its first controller and marks its tile.
        QTest::mouseClick(f.control<QWidget>(QStringLiteral("TextStatusAlarm")), Qt::LeftButton);
        QVERIFY(f.waitForWorker());
        QCOMPARE(f.window().signIn().PageNo, 2);
        QCOMPARE(f.text(QStringLiteral("TextMain1Name")), QStringLiteral("고온"));
        QVERIFY(f.dashboard().screen().tile(1)->isMarked());
        QVERIFY(!f.control<QWidget>(QStringLiteral("ImageAlarm1"))->isHidden());

        // Back on page 1 the icon does not stay on the tile position.
        f.window().signIn().PageNo = 1;
        f.refresh();
        QVERIFY(f.control<QWidget>(QStringLiteral("ImageAlarm1"))->isHidden());

        // The notification switched off silences it as before.
        f.window().signIn().AlarmNotifyOn = 0;
        f.refresh();
        QCOMPARE(f.player().current, State::Stopped);
    }
};

QTEST_MAIN(AnnunciationTest)
#include "tst_annunciation.moc"
