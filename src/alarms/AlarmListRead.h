#pragma once

#include "alarms/AlarmRows.h"
#include "alarms/AlarmStatements.h"

#include <QHash>
#include <QList>
#include <exception>
#include <optional>
#include <vector>

namespace data {
class Connection;
}

namespace alarms {

// Rows read at a time.
inline constexpr int AlarmPageRows = 100;

// Where the alarm list's reading stands: what the next page needs to carry on from the rows read.
struct AlarmListCursor {
    QHash<qint64, QString> unnamed;       // the dashboard's names of unnamed controllers
    std::optional<AlarmListPosition> end; // of the last row read; none before the first page
    QList<qint64> endRun;                 // keys of the last rows read sharing its start time
    bool complete = false;                // every alarm of the owner is read
};

// What one read of the alarm list gives: the rows read in order, where the reading stands, and
// the failure that stopped it (the rows read before it are kept; the cursor is then complete, so
// the list reads no further).
struct AlarmListRead {
    std::vector<AlarmRow> rows;
    AlarmListCursor cursor;
    std::exception_ptr failure;
};

// The owner's newest alarms from the top: pages until at least `listed` rows (at least one page)
// or every alarm is read. Never throws: a failure is in the answer.
AlarmListRead readAlarmList(data::Connection &connection, qint64 masterId, int listed);

// The next page below `cursor`. Never throws: a failure is in the answer.
AlarmListRead readMoreAlarms(data::Connection &connection, qint64 masterId, AlarmListCursor cursor);

} // namespace alarms
