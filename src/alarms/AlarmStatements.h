#pragma once

#include <QStringList>
#include <optional>

namespace alarms {

// Statements of the alarm list, one line per entry. The handlers run them and the tests call the
// same builders, so a statement is never typed twice.

// Where a page of the alarm list ends: the start time of its last row (as read; none for an alarm
// without one) and that row's key.
struct AlarmListPosition {
    std::optional<QString> startTime;
    qint64 no = 0;
};

// Up to `rows` of the owner's alarms in the list's order: newest start first, the larger key first
// among equal start times, alarms without a start time last. `after` is the end of the rows read
// before (none: from the top). After a start time the statement reads from that start time on,
// the rows of that same start time included again (the caller drops those it has: a stored time
// may be written with or without its milliseconds, so only the bound is exact); after an alarm
// without a start time, the alarms without one and a smaller key. Only the columns a row shows
// are read, with the row's acknowledgement (AckName, AckTime, AckComment; NULL while
// unacknowledged), in the order of the index IX_Alarm_StartTime, so the statement costs the same
// however many alarms there are. Hidden alarms (negative ControllerID) do not join to a controller
// and so never appear.
QStringList alarmListStatement(qint64 masterId, int rows,
                               const std::optional<AlarmListPosition> &after = std::nullopt);
// The alarms without a start time, which come after every other alarm, from the top.
QStringList alarmsWithoutStartStatement(qint64 masterId, int rows);

// The owner's controllers in the order the dashboard lists them: an unnamed controller is called
// by its place in this order.
QStringList ownerControllersStatement(qint64 masterId);

// Hides one ended alarm of the owner by negating its ControllerID; the row itself stays.
// The statement only touches a row that is still shown (its controller belongs to the owner, so
// its ControllerID is positive) and has ended: a second removal of the same alarm, from a list
// loaded before another console hid it, would otherwise negate it back into view, and an alarm
// that is still going on is never hidden.
QStringList hideAlarmStatement(qint64 alarmNo, qint64 masterId);

// Hides every ended alarm of the owner at once; alarms without an EndTime stay.
QStringList hideEndedAlarmsStatement(qint64 masterId);

} // namespace alarms
