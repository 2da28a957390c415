#pragma once

#include "app/FleetStatus.h"
#include "data/Statement.h"

#include <QDateTime>
#include <QHash>

namespace data {
class Query;
}

namespace dashboard {

// The active alarm records of one controller: how many, and how many wait for an
// acknowledgement.
struct ControllerAlarms {
    int active = 0;
    int unacknowledged = 0;
};

// What one refresh reads over all of the owner's controllers in one statement: the title bar's
// counts, and the active alarm records of every controller that has any.
struct AlarmState {
    app::FleetStatus fleet;
    QHash<qint32, ControllerAlarms> controllers; // only controllers with active records
    // Unacknowledged active records of controllers whose own alarm flag is on: these sound.
    int audibleUnacknowledged = 0;

    ControllerAlarms of(qint32 controllerId) const { return controllers.value(controllerId); }

    // Reads the rows of an open fleetStatus statement.
    static AlarmState read(data::Query &query);
};

// How a tile in alarm is announced, given the tile rule's decision and its controller's records.
struct Annunciation {
    bool overlay = false;  // overlay shown
    bool flashing = false; // and flashing (steady when every active record is acknowledged)
    bool icon = false;     // the alarm icon, which opens the acknowledgement
    bool sounds = false;   // the tile asks for the alarm sound
};
Annunciation annunciationOf(bool tileInAlarm, const ControllerAlarms &alarms, bool announce);

namespace statements {

// The fleet status and the controllers' active alarm records (see AlarmState), as rows of two
// kinds: Kind 'S' (one row: Alarms, AlarmFirst, Lost, LostFirst, Offs, OffFirst, Standbys,
// StandbyFirst) and Kind 'A' (per controller with active records: ControllerID, Active, Unacked,
// AlarmOn). A controller counts as silent when it is switched on and its last report is older
// than the tile's fresh limit at `now`. Both are read from ControllerStatus, the row per
// controller that triggers keep (data/EmbeddedStatus.h, db/sqlserver/13-ControllerStatus.sql).
data::Statement fleetStatus(qint32 masterId, const QDateTime &now);
// Its two parts, each a statement of its own with the same columns: the 'S' row and the 'A' rows.
data::Statement fleetCounts(qint32 masterId, const QDateTime &now);
data::Statement activeAlarms(qint32 masterId);

// Field C: how many of the owner's controllers come before this one in page order.
data::Statement controllersBefore(qint32 masterId, qint32 controllerId);

} // namespace statements

} // namespace dashboard
