/*
 * Builds a whole console over a fresh database in a temporary folder from the test doubles, and
 * gives tests ways to seed controllers, run SQL and drive the dashboard by hand. The constructor
 * keeps pointers to the doubles before the services move into the console, stops the four timers
 * so that tests fire them, and sets the sign-in state to owner 1 on page 1 of 1. addController
 * writes a Model row, a ControllerInfo row and, when asked, a TempState row, all through the one
 * private query that run and scalar share. tick and waitForWorker pair a refresh handler with a
 * wait until the worker has nothing pending. The destructor drops that query before the console.
 */
#include "DashboardFixture.h"

#include "dashboard/DashboardRefresh.h"
#include "data/Connection.h"
#include "data/DateTimeText.h"
#include "data/SqlText.h"
#include "data/Worker.h"

#include <QApplication>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

namespace dashboard::testing {

DashboardFixture::DashboardFixture()
{
    ::testing::TestServices t(m_dir.path());
    // The doubles' pointers are copied out of t here, before t.services is moved into the console
    // below; the fixture reads and sets the doubles through them from then on.
    m_dialogs = t.dialogs;
    m_clock = t.clock;
    m_internet = t.internet;
    m_player = t.player;
    m_console = std::make_unique<console::Console>(std::move(t.services));
    // Every screen is built up front, so control() can find tile, header and settings widgets by
    // name before their page was ever shown.
    m_console->buildAllScreens();
    m_query =
        std::make_unique<data::Query>(window().UniConnection1(), QStringLiteral("FixtureQuery"));
    // The timers are driven by hand.
    for (const char *name : {"TimerFirstCheck", "Timer_Check", "Timer_Update", "TimerTempCheck"})
        timer(QString::fromLatin1(name))->stop();
    window().fields().Reflog = true;
    // Owner 1 is the MasterID that ControllerSetup defaults to, so controllers added with default
    // setups belong to the signed-in owner.
    window().signIn().LoginMasterID = 1;
    window().signIn().PageNo = 1;
    window().signIn().PageCount = 1;
    // The worker's connection is open, as in a console that has been running: opening the file
    // creates what is missing of the schema, which would undo a test's damage.
    if (!::testing::openWorkerConnection(window().worker()))
        qFatal("the worker's connection did not open");
}

DashboardFixture::~DashboardFixture()
{
    // The query was built on the window's connection, so it is released while the console, and
    // with it that window, still exists.
    m_query.reset();
    m_console.reset();
}

void DashboardFixture::run(const QString &sql)
{
    // Closing and clearing first lets run and scalar alternate on the one query, whatever the
    // previous statement left open.
    m_query->close();
    m_query->clear();
    m_query->add(sql);
    m_query->execute();
}

qint64 DashboardFixture::scalar(const QString &sql)
{
    m_query->close();
    m_query->clear();
    m_query->add(sql);
    m_query->open();
    // The statement must alias its single value as V; no row at all gives 0, so a count or max
    // over an empty table reads as 0.
    return m_query->eof() ? 0 : m_query->asInteger(QStringLiteral("V"));
}

int DashboardFixture::addController(const ControllerSetup &setup)
{
    // Serials count from 1 per fixture and are padded to five digits: the third controller added
    // gets "SN00003", and its Serial column holds "T-SN00003".
    const int serial = ++m_serial;
    const QString serialNo = QStringLiteral("SN%1").arg(serial, 5, 10, QLatin1Char('0'));
    // The code encodes the whole model shape: the defaults give "RZ410-3-4-12345", inCount 0,
    // outCount 5 and kIndex {5,2,3,4,1} give "RZ410-0-5-52341", so each distinct shape gets its
    // own Model row and INSERT OR IGNORE skips repeats.
    const QString code =
        QStringLiteral("%1-%2-%3").arg(setup.model).arg(setup.inCount).arg(setup.outCount) +
        QStringLiteral("-%1%2%3%4%5")
            .arg(setup.kIndex[0])
            .arg(setup.kIndex[1])
            .arg(setup.kIndex[2])
            .arg(setup.kIndex[3])
            .arg(setup.kIndex[4]);
    // One model row per distinct model shape; outputs light up in five distinct colours.
    run(QStringLiteral("INSERT OR IGNORE INTO Model(Code, ModelID, Name, InCount, OutCount, "
                       "K1Name, K2Name, K3Name, K4Name, K5Name, "
                       "K1Color2, K2Color2, K3Color2, K4Color2, K5Color2, "
                       "K1Index, K2Index, K3Index, K4Index, K5Index) VALUES (%1, 1, %2, %3, %4, "
                       "'COMP', 'FAN', 'DEF', 'LAMP', 'AUX', "
                       "%5, %6, %7, %8, %9, %10, %11, %12, %13, %14)")
            .arg(data::sqlText(code), data::sqlText(setup.model))
            .arg(setup.inCount)
            .arg(setup.outCount)
            .arg(0x1E90FF)
            .arg(0x32CD32)
            .arg(0xFF8C00)
            .arg(0xFFD700)
            .arg(0xBA55D3)
            .arg(setup.kIndex[0])
            .arg(setup.kIndex[1])
            .arg(setup.kIndex[2])
            .arg(setup.kIndex[3])
            .arg(setup.kIndex[4]));
    run(QStringLiteral(
            "INSERT INTO ControllerInfo(SerialNo, Serial, MasterID, ModelCODE, ControllerName, "
            "TempName, SetTempName, In1, In2, In3, In4, In5, HighTemp, LowTemp, Alarm, "
            "WritingDateTime) VALUES (%1, %2, %3, %4, %5, '현재온도', '설정온도', "
            "'DI1', 'DI2', 'DI3', 'DI4', 'DI5', %6, %7, %8, '2026-01-05')")
            .arg(data::sqlText(serialNo), data::sqlText(QStringLiteral("T-") + serialNo))
            .arg(setup.masterId)
            .arg(data::sqlText(code), data::sqlText(setup.name))
            .arg(setup.high)
            .arg(setup.low)
            .arg(setup.alarm ? 1 : 0));
    // The new row's id is read back as the highest ControllerID; the TempState row below needs it
    // and callers use it to address the controller.
    const int id = int(scalar(QStringLiteral("SELECT max(ControllerID) AS V FROM ControllerInfo")));
    if (setup.reported) {
        // The report is dated ageSeconds before the fixture clock: ageSeconds 420 puts the last
        // report seven minutes before clock().current.
        const QDateTime checked = m_clock->current.addSecs(-setup.ageSeconds);
        QStringList flags;
        // The ten flags follow DIn1..DIn5 then DOut1..DOut5, the order of the column list, and are
        // joined with ", " into the single %6 placeholder; DefrostMode and DefrostState are always
        // written as 0.
        for (bool in : setup.dIn)
            flags << QString::number(in ? 1 : 0);
        for (bool out : setup.dOut)
            flags << QString::number(out ? 1 : 0);
        run(QStringLiteral(
                "INSERT INTO TempState(SerialNo, ControllerID, CheckDate, Temp, SetTemp, "
                "DIn1, DIn2, DIn3, DIn4, DIn5, DOut1, DOut2, DOut3, DOut4, DOut5, "
                "DefrostMode, DefrostState, PowerState, Err) VALUES (%1, %2, %3, %4, %5, %6, "
                "0, 0, %7, %8)")
                .arg(data::sqlText(serialNo))
                .arg(id)
                .arg(data::sqlText(data::storedDateTime(checked)))
                .arg(setup.temp)
                .arg(setup.setTemp)
                .arg(flags.join(QStringLiteral(", ")))
                .arg(setup.power ? 1 : 0)
                .arg(data::sqlText(setup.err)));
    }
    return id;
}

void DashboardFixture::addControllers(int count, const ControllerSetup &setup)
{
    for (int i = 0; i < count; ++i)
        addController(setup);
}

void DashboardFixture::showDashboard()
{
    window().activate(app::Page::Main);
}

void DashboardFixture::refresh()
{
    dashboard().refresh().MainRefresh();
}

bool DashboardFixture::tick()
{
    // The timer is stopped, so its handler is called directly; the result is false when the worker
    // still has work pending after the wait's 20 s.
    dashboard().refresh().TimerTempCheckTimer();
    return waitForWorker();
}

bool DashboardFixture::waitForWorker()
{
    return QTest::qWaitFor([this] { return window().worker().pending() == 0; }, 20000);
}

void DashboardFixture::layOut(int width, int height)
{
    // The first show runs the start-up, which opens the sign-in screen: come back to the page.
    app::TfTarvine *shown = &window();
    // The page is taken before the first show, since that show switches to the sign-in screen; the
    // window state and size are set again after the page is restored, and events run before and
    // after Resize so the layouts have settled.
    QWidget *page = shown->activePage();
    shown->setWindowState(Qt::WindowNoState);
    shown->resize(width, height);
    shown->show();
    shown->TabControl1()->setCurrentWidget(page);
    shown->setWindowState(Qt::WindowNoState);
    shown->resize(width, height);
    QApplication::processEvents();
    shown->Resize();
    QApplication::processEvents();
}

QString DashboardFixture::text(const QString &name)
{
    // A missing control yields "<missing name>" instead of a null dereference, so a failing
    // QCOMPARE shows which name was not found.
    QLabel *label = control(name);
    return label ? label->text() : QStringLiteral("<missing %1>").arg(name);
}

} // namespace dashboard::testing
