#pragma once

#include "Statement.h"
#include "ThermalModel.h"

#include <QHash>
#include <QString>
#include <functional>

namespace sim {

// The alarms the data server raises from what a controller reports.
enum class AlarmKind { Sensor, High, Low, Link };

QString alarmText(AlarmKind kind);

struct AlarmConditions {
    bool sensor = false; // Err "001"
    bool high = false;   // above the upper limit (strictly)
    bool low = false;    // below the lower limit (strictly)
    bool link = false;   // not reporting

    static AlarmConditions of(const Reading &reading, double low, double high);
};

// Keeps one Alarm row open per controller and condition: a row is inserted when a condition
// starts and gets its EndTime when it ends. Rows the operator hid (negative ControllerID) and
// rows of other writers are never touched.
class AlarmBook {
public:
    explicit AlarmBook(sqlite3 *db);

    // Picks up the alarms left open by an earlier run.
    void loadOpen();

    // `time` is a stored date-time text; returns the number of rows opened or closed.
    int update(qint64 controllerId, const AlarmConditions &conditions, const QString &time);
    void update(qint64 controllerId, AlarmKind kind, bool active, const QString &time);

    int openCount() const { return int(m_open.size()); }
    bool isOpen(qint64 controllerId, AlarmKind kind) const;

    // Told of every row opened (true) or closed (false).
    std::function<void(qint64 controllerId, AlarmKind kind, bool opened)> onChange;

private:
    static qint64 key(qint64 controllerId, AlarmKind kind) { return controllerId * 8 + int(kind); }

    Statement m_insert;
    Statement m_close;
    sqlite3 *m_db;
    QHash<qint64, qint64> m_open; // key -> Alarm.No
};

} // namespace sim
