/*
 * Builds a full console with every screen on a test database and shows its main window at
 * 1920x1080. It stops the window's four timers and fills in a signed-in administrator, so that
 * detail tests drive everything by hand. addController writes the Model, ControllerInfo and
 * TempState rows of one controller and returns its id. open reaches the dashboard and clicks a
 * tile at a relative point, and runDeferred waits out the procedure timer. run and scalar both go
 * through the window's own connection.
 */
#include "DetailFixture.h"

#include "accounts/Accounts.h"
#include "accounts/SignInScreen.h"
#include "dashboard/Dashboard.h"
#include "dashboard/DashboardRefresh.h"
#include "dashboard/DashboardScreen.h"
#include "dashboard/TileView.h"
#include "data/DateTimeText.h"
#include "data/Query.h"
#include "data/SqlText.h"

#include <QApplication>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

namespace detail::testing {

// An empty databasePath keeps the database that TestServices sets up in the fixture's directory.
DetailFixture::DetailFixture(const QString &databasePath)
{
    ::testing::TestServices t(m_dir.path());
    if (!databasePath.isEmpty())
        t.services.database.embeddedPath = databasePath;
    m_dialogs = t.dialogs;
    m_clock = t.clock;
    // The dialogs and clock are copied out before the services are moved into the console;
    // t.services must not be read after this line.
    m_console = std::make_unique<console::Console>(std::move(t.services));
    m_console->buildAllScreens();
    app::TfTarvine &w = window();
    w.resize(1920, 1080);
    w.show();
    // A window that is never exposed only draws a warning, and the fixture carries on.
    if (!QTest::qWaitForWindowExposed(&w))
        qWarning("window not exposed");
    // The timers are driven by hand.
    for (const char *name : {"TimerFirstCheck", "Timer_Check", "Timer_Update", "TimerTempCheck"})
        w.findChild<QTimer *>(QString::fromLatin1(name))->stop();
    // Sets the signed-in state directly: master 1, user 1, not staff, on page 1 of 1. The sign-in
    // edits get a matching id and password.
    w.fields().Reflog = true;
    w.signIn().LoginMasterID = 1;
    w.signIn().LoginUserID = 1;
    w.signIn().LoginID = QStringLiteral("admin1");
    w.signIn().IsStaffUser = false;
    w.signIn().PageNo = 1;
    w.signIn().PageCount = 1;
    w.signIn().AdminPushToken = QStringLiteral("tok-admin");
    accounts::SignInScreen &signIn = m_console->accounts().signInScreen();
    signIn.EditID()->setText(QStringLiteral("admin1"));
    signIn.EditPW()->setText(QStringLiteral("Secret1"));
}

DetailFixture::~DetailFixture() = default;

void DetailFixture::run(const QString &sql)
{
    data::Query query(window().UniConnection1(), QStringLiteral("FixtureQuery"));
    query.add(sql);
    query.execute();
}

// Returns the first column of the first row as text, or an invalid QVariant when the query gives
// no row.
QVariant DetailFixture::scalar(const QString &sql)
{
    data::Query query(window().UniConnection1(), QStringLiteral("FixtureQuery"));
    query.add(sql);
    query.open();
    if (query.eof())
        return {};
    return query.asText(query.fieldNames().first());
}

void DetailFixture::addModelState(int modelId, std::array<int, 5> k, const QString &name)
{
    // The five K values go in as numbers, and the name is quoted through sqlText.
    run(QStringLiteral("INSERT INTO ModelDetail(ModelID, K1, K2, K3, K4, K5, Name) "
                       "VALUES (%1, %2, %3, %4, %5, %6, %7)")
            .arg(modelId)
            .arg(k[0])
            .arg(k[1])
            .arg(k[2])
            .arg(k[3])
            .arg(k[4])
            .arg(data::sqlText(name)));
}

int DetailFixture::addController(const ControllerSetup &setup)
{
    // The counter numbers controllers per fixture: the first gets SN00001 and model code
    // FIXTURE-1, since the serial is padded to five digits with zeros.
    const int serial = ++m_serial;
    const QString serialNo = QStringLiteral("SN%1").arg(serial, 5, 10, QLatin1Char('0'));
    const QString code = QStringLiteral("FIXTURE-%1").arg(serial);
    // The fixture's model row is the only one of its name (the new database has a catalogue).
    run(QStringLiteral("DELETE FROM Model WHERE Name = %1 AND Code NOT LIKE 'FIXTURE-%'")
            .arg(data::sqlText(setup.model)));
    // Without modelRow, no Model row is written, yet the controller still names the FIXTURE code
    // as its ModelCODE, so it points at no model.
    if (setup.modelRow)
        run(QStringLiteral("INSERT INTO Model(Code, ModelID, Name, InCount, OutCount, DetailCount, "
                           "K1Name, K2Name, K3Name, K4Name, K5Name, K1Color2, K2Color2, K3Color2, "
                           "K4Color2, K5Color2, K1Index, K2Index, K3Index, K4Index, K5Index, "
                           "SetCountHigh, SetCountLow) VALUES (%1, %2, %3, %4, %5, %6, 'COMP', "
                           "'FAN', 'DEF', 'LAMP', 'AUX', 2003199, 3329330, 16747520, 16766720, "
                           "12211667, 1, 2, 3, 4, 5, %7, %8)")
                .arg(data::sqlText(code))
                .arg(setup.modelId)
                .arg(data::sqlText(setup.model))
                .arg(setup.inCount)
                .arg(setup.outCount)
                .arg(setup.detailCount)
                .arg(setup.setHigh)
                .arg(setup.setLow));
    // Serial is the serial number with a "T-" prefix, such as T-SN00001; the write time is fixed,
    // while TempState's time follows the clock.
    run(QStringLiteral(
            "INSERT INTO ControllerInfo(SerialNo, Serial, MasterID, ModelCODE, ControllerName, "
            "TempName, SetTempName, In1, In2, In3, In4, In5, HighTemp, LowTemp, Alarm, AlarmX, "
            "WritingDateTime) VALUES (%1, %2, %3, %4, %5, '현재온도', '설정온도', 'DI1', 'DI2', "
            "'DI3', 'DI4', 'DI5', %6, %7, %8, %9, '2026-01-05 09:30:00')")
            .arg(data::sqlText(serialNo), data::sqlText(QStringLiteral("T-") + serialNo))
            .arg(setup.masterId)
            .arg(data::sqlText(code), data::sqlText(setup.name))
            .arg(setup.high)
            .arg(setup.low)
            .arg(setup.alarm ? 1 : 0)
            .arg(setup.standby ? 1 : 0));
    // The new controller's id is read back as the largest ControllerID, which is correct only
    // while no larger id is already present.
    const int id = scalar(QStringLiteral("SELECT max(ControllerID) FROM ControllerInfo")).toInt();
    QStringList outs;
    for (bool out : setup.dOut)
        outs << QString::number(out ? 1 : 0);
    // The joined dOut values fill DOut1 to DOut5 through the single %6, so dOut must hold exactly
    // five entries for the values to match the columns.
    run(QStringLiteral("INSERT INTO TempState(SerialNo, ControllerID, CheckDate, Temp, SetTemp, "
                       "DIn1, DIn2, DIn3, DIn4, DIn5, DOut1, DOut2, DOut3, DOut4, DOut5, "
                       "DefrostMode, DefrostState, PowerState, Err) VALUES (%1, %2, %3, %4, %5, "
                       "1, 0, 0, 0, 0, %6, %7, %8, %9, '000')")
            .arg(data::sqlText(serialNo))
            .arg(id)
            .arg(data::sqlText(data::storedDateTime(m_clock->current.addSecs(-10))))
            .arg(setup.temp)
            .arg(setup.setTemp)
            .arg(outs.join(QStringLiteral(", ")))
            .arg(setup.defrostMode ? 1 : 0)
            .arg(setup.defrostState ? 1 : 0)
            .arg(setup.power ? 1 : 0));
    return id;
}

void DetailFixture::showDashboard()
{
    // When the main page is already active it is refreshed in place; otherwise it is activated.
    if (window().isActive(app::Page::Main))
        m_console->dashboard().refresh().MainRefresh();
    else
        window().activate(app::Page::Main);
}

void DetailFixture::open(int tile, QPointF at)
{
    showDashboard();
    // Resize and the processed events lay the tiles out before the click point is worked out from
    // the tile's size.
    window().Resize();
    QApplication::processEvents();
    QWidget *view = m_console->dashboard().screen().tile(tile);
    // at is a fraction of the tile, so (0.5, 0.5) clicks its centre and (0, 0) its top-left
    // corner.
    QTest::mouseClick(view, Qt::LeftButton, {},
                      QPoint(int(view->width() * at.x()), int(view->height() * at.y())));
}

void DetailFixture::click(QWidget *control)
{
    // A null control fails the test, and click returns before trying to press it.
    QVERIFY(control);
    QTest::mouseClick(control, Qt::LeftButton, {},
                      QPoint(control->width() / 2, control->height() / 2));
}

QString DetailFixture::activeScreen()
{
    // Tests compare this object name to tell which page is showing.
    return window().activePage()->objectName();
}

void DetailFixture::runDeferred()
{
    QTimer *procedure = window().findChild<QTimer *>(QStringLiteral("TimerProcedure"));
    // Waits up to two seconds for TimerProcedure to stop; a timeout only warns. When the timer is
    // not running, only the pending events are processed.
    if (procedure->isActive())
        if (!QTest::qWaitFor([procedure] { return !procedure->isActive(); }, 2000))
            qWarning("the deferred call did not run");
    QApplication::processEvents();
}

} // namespace detail::testing
