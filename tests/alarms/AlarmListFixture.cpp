/*
 * Builds the whole console on a temporary embedded database, with its sign-in state set to owner 1
 * and its alarm page shown at 1920 x 1080. A controller and alarm of owner 2 are added so that a
 * lost owner filter shows. Rows are added through the console's own connection, with text quoted
 * by data::sqlText, or in bulk straight through SQLite. scalar reads one value back from a column
 * named V. openList drives the dashboard's alarm entry and settle waits for the background worker,
 * so tests should read row labels and buttons, or click items, only after settle returns true.
 */
#include "AlarmListFixture.h"

#include "alarms/AlarmList.h"
#include "alarms/AlarmListBox.h"
#include "dashboard/Dashboard.h"
#include "data/Query.h"
#include "data/SqlText.h"
#include "data/Worker.h"

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <sqlite3.h>

namespace alarms::testing {

// The dialogs pointer is taken before services.services is moved into the console.
AlarmListFixture::AlarmListFixture()
{
    ::testing::TestServices services(m_dir.path());
    m_dialogs = services.dialogs;
    m_console = std::make_unique<console::Console>(std::move(services.services));
    m_console->buildAllScreens();
    // These timers are stopped so that only the test's own actions start work on the console while
    // it runs.
    for (const char *name : {"TimerFirstCheck", "Timer_Check", "Timer_Update", "TimerTempCheck"})
        window().findChild<QTimer *>(QString::fromLatin1(name))->stop();
    // The sign-in state is written directly, as owner 1, rather than through the sign-in screen.
    window().signIn().LoginMasterID = 1;
    window().signIn().PageNo = 1;
    window().signIn().PageCount = 1;
    window().fields().Reflog = true;

    // The first show runs the start-up (sign-in screen, 450 x 855); the list is laid out at the
    // size the console is designed for.
    window().show();
    // A window that is not exposed only gives a warning; the fixture carries on.
    if (!QTest::qWaitForWindowExposed(&window()))
        qWarning("window not exposed");
    // The window state is cleared so that the resize below takes effect.
    window().setWindowState(Qt::WindowNoState);
    window().resize(1920, 1080);
    // Events are processed after the page switch so the layout applies before Resize runs, and
    // again afterwards so the new geometry settles.
    window().TabControl1()->setCurrentWidget(window().page(app::Page::Alarm));
    QApplication::processEvents();
    window().Resize();
    QApplication::processEvents();

    // Owner 2's alarm runs from 09:00 to 10:00 on 2026-12-11. Its number is kept so tests can
    // check that it never reaches owner 1's list.
    const int other = addController(2, QStringLiteral("Other owner"));
    m_otherOwnersAlarm =
        addAlarm(other, QStringLiteral("OTHER"), QStringLiteral("2026-12-11 09:00"),
                 QStringLiteral("2026-12-11 10:00"));
}

AlarmListFixture::~AlarmListFixture() = default;

AlarmList &AlarmListFixture::list()
{
    return m_console->alarms();
}

AlarmListBox &AlarmListFixture::listBox()
{
    return list().listBox();
}

void AlarmListFixture::run(const QString &sql)
{
    data::Query query(window().UniConnection1(), QStringLiteral("FixtureQuery"));
    query.add(sql);
    query.execute();
}

qint64 AlarmListFixture::scalar(const QString &sql)
{
    data::Query query(window().UniConnection1(), QStringLiteral("FixtureQuery"));
    query.add(sql);
    query.open();
    // Returns 0 when the query gives no row.
    return query.eof() ? 0 : query.asInteger(QStringLiteral("V"));
}

int AlarmListFixture::addController(qint64 masterId, const QString &name)
{
    // m_serial is incremented first and padded to five digits, so the constructor's call makes
    // "AL00001" and the next call "AL00002".
    const QString serial = QStringLiteral("AL%1").arg(++m_serial, 5, 10, QLatin1Char('0'));
    run(QStringLiteral("INSERT INTO ControllerInfo(SerialNo, Serial, MasterID, ControllerName) "
                       "VALUES (%1, %1, %2, %3)")
            .arg(data::sqlText(serial))
            .arg(masterId)
            .arg(data::sqlText(name)));
    // Takes the new ID as the largest ControllerID, which holds only if the inserted row has the
    // largest one.
    return int(scalar(QStringLiteral("SELECT max(ControllerID) AS V FROM ControllerInfo")));
}

qint64 AlarmListFixture::addAlarm(int controllerId, const QString &errCode, const QString &start,
                                  const QString &end)
{
    // CheckTime repeats the start time. An empty end is written as NULL, which leaves the alarm
    // active.
    run(QStringLiteral("INSERT INTO Alarm(ControllerID, ErrCode, StartTime, EndTime, CheckTime) "
                       "VALUES (%1, %2, %3, %4, %3)")
            .arg(controllerId)
            .arg(data::sqlText(errCode), data::sqlText(start),
                 end.isEmpty() ? QStringLiteral("NULL") : data::sqlText(end)));
    return scalar(QStringLiteral("SELECT max(No) AS V FROM Alarm"));
}

void AlarmListFixture::addAlarms(int controllerId, int count)
{
    // A count of zero or less adds nothing and leaves the connection untouched.
    if (count <= 0)
        return;
    // Straight into SQLite: the statement is the fixture's, not the console's.
    window().UniConnection1().open();
    // The recursive CTE numbers 1..count. Alarm i starts i minutes before 2026-12-01 00:00:00 and
    // ends 30 seconds later, so count 2 gives starts of 23:59:00 and 23:58:00 on 2026-11-30.
    const QByteArray sql =
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
            "INSERT INTO Alarm(ControllerID, ErrCode, StartTime, EndTime) "
            "SELECT %1, 'HIGH', datetime('2026-12-01 00:00:00', '-' || i || ' minutes'), "
            "datetime('2026-12-01 00:00:30', '-' || i || ' minutes') FROM n")
            .arg(controllerId)
            .arg(count)
            .toUtf8();
    char *error = nullptr;
    // On failure the SQLite message is only logged, then freed with sqlite3_free.
    if (sqlite3_exec(window().UniConnection1().embeddedHandle(), sql.constData(), nullptr, nullptr,
                     &error) != SQLITE_OK) {
        qWarning("addAlarms: %s", error);
        sqlite3_free(error);
    }
}

qint64 AlarmListFixture::controllerIdOfAlarm(qint64 alarmNo)
{
    return scalar(QStringLiteral("SELECT ControllerID AS V FROM Alarm WHERE No = %1").arg(alarmNo));
}

void AlarmListFixture::openList()
{
    m_console->dashboard().ImageAlarmClick();
    QApplication::processEvents();
    QVERIFY(settle());
}

bool AlarmListFixture::settle()
{
    // qWaitFor polls, processing events, until the worker has nothing pending, and gives false
    // once its default time-out runs out.
    return QTest::qWaitFor([this] { return window().worker().pending() == 0; });
}

QWidget *AlarmListFixture::control(const QString &name) const
{
    return m_console->window().findChild<QWidget *>(name);
}

QStringList AlarmListFixture::rowTexts(int row) const
{
    QStringList texts;
    // Widget names are the text number followed by the row, so text 2 of row 3 is DTextAL23.
    for (int text = 1; text <= 4; ++text) {
        const auto *label =
            qobject_cast<QLabel *>(control(QStringLiteral("DTextAL%1%2").arg(text).arg(row)));
        texts << (label ? label->text() : QStringLiteral("<missing>"));
    }
    return texts;
}

void AlarmListFixture::clickItem(int item)
{
    AlarmListBox &box = listBox();
    // y is the middle of the item counted from the top of the viewport: item 2 with a row height
    // of 40 gives y = 100.
    const int y = int((item + 0.5) * box.rowHeight());
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(box.viewport()->width() / 2, y));
}

QStringList AlarmListFixture::visibleButtons() const
{
    QStringList names;
    const auto buttons =
        m_console->window()
            .page(app::Page::Alarm)
            ->findChildren<QWidget *>(QRegularExpression(QStringLiteral("^DButtonAL\\d+$")));
    for (const QWidget *button : buttons) {
        if (button->isVisible())
            names << button->objectName();
    }
    // The sort is by text, so DButtonAL10 comes before DButtonAL2.
    names.sort();
    return names;
}

} // namespace alarms::testing
