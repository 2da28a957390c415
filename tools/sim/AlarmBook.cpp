/*
 * Keeps Alarm rows in step with each controller's conditions. It maps each alarm kind to the
 * ErrCode text stored in the row, and holds a map from controller and kind to the open row's No.
 * An update inserts a row when a condition starts or sets EndTime when it ends, then calls
 * onChange. Running loadOpen before the first update means rows left open earlier get closed
 * rather than opened a second time.
 */
#include "AlarmBook.h"

#include <sqlite3.h>

namespace sim {

namespace {

// Fixed order used by loadOpen and by the conditions update, whose active array follows the same
// indices.
constexpr AlarmKind Kinds[] = {AlarmKind::Sensor, AlarmKind::High, AlarmKind::Low, AlarmKind::Link};

} // namespace

// loadOpen matches stored ErrCode values against these texts, so changing one leaves rows already
// written unrecognised.
QString alarmText(AlarmKind kind)
{
    switch (kind) {
    case AlarmKind::Sensor:
        return QStringLiteral("센서 이상 (ER1)");
    case AlarmKind::High:
        return QStringLiteral("온도과도상승");
    case AlarmKind::Low:
        return QStringLiteral("온도과도하강");
    case AlarmKind::Link:
        return QStringLiteral("통신 끊김 (ER10)");
    }
    return {};
}

AlarmConditions AlarmConditions::of(const Reading &reading, double low, double high)
{
    AlarmConditions c;
    // A sensor error suppresses both limit checks. The limits are strict: with high 5, a
    // temperature of 5 raises nothing and 5.1 raises High. link is never set here.
    c.sensor = reading.err == QLatin1String("001");
    c.high = !c.sensor && reading.temp > high;
    c.low = !c.sensor && reading.temp < low;
    return c;
}

AlarmBook::AlarmBook(sqlite3 *db)
    : m_insert(db, "INSERT INTO Alarm(ControllerID, ErrCode, StartTime, CheckTime) "
                   "VALUES(?1, ?2, ?3, ?3)"),
      m_close(db, "UPDATE Alarm SET EndTime = ?2, CheckTime = ?2 WHERE No = ?1"), m_db(db)
{
}

void AlarmBook::loadOpen()
{
    m_open.clear();
    Statement open(m_db, "SELECT No, ControllerID, ErrCode FROM Alarm "
                         "WHERE ControllerID > 0 AND IFNULL(EndTime, '') = '' ORDER BY No");
    while (open.step()) {
        for (const AlarmKind kind : Kinds) {
            // ErrCodes matching no kind are skipped. Because rows come in No order, a later open
            // row with the same key replaces an earlier one.
            if (open.text(2) == alarmText(kind))
                m_open.insert(key(open.integer(1), kind), open.integer(0));
        }
    }
}

int AlarmBook::update(qint64 controllerId, const AlarmConditions &c, const QString &time)
{
    int changes = 0;
    const bool active[] = {c.sensor, c.high, c.low, c.link};
    for (int i = 0; i < 4; ++i) {
        const bool wasOpen = isOpen(controllerId, Kinds[i]);
        if (wasOpen != active[i]) {
            update(controllerId, Kinds[i], active[i], time);
            ++changes;
        }
    }
    return changes;
}

void AlarmBook::update(qint64 controllerId, AlarmKind kind, bool active, const QString &time)
{
    const qint64 k = key(controllerId, kind);
    const auto it = m_open.find(k);
    if (active && it == m_open.end()) {
        // ?3 fills both StartTime and CheckTime, and the new row's No is read right after the
        // insert.
        m_insert.bind(1, controllerId).bind(2, alarmText(kind)).bind(3, time).run();
        m_open.insert(k, sqlite3_last_insert_rowid(m_db));
        if (onChange)
            onChange(controllerId, kind, true);
    } else if (!active && it != m_open.end()) {
        m_close.bind(1, *it).bind(2, time).run();
        m_open.erase(it);
        if (onChange)
            onChange(controllerId, kind, false);
    }
}

bool AlarmBook::isOpen(qint64 controllerId, AlarmKind kind) const
{
    return m_open.contains(key(controllerId, kind));
}

} // namespace sim
