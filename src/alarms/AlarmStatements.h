#pragma once

#include <QStringList>

namespace alarms {

// Statements of the alarm list, one line per entry. The handlers run them and the tests call the
// same builders, so a statement is never typed twice.

// Every alarm of the owner's controllers, newest first, with its acknowledgement (AckName,
// AckTime, AckComment; NULL while unacknowledged). Hidden alarms (negative ControllerID) do not
// join to a controller and so never appear.
QStringList alarmListStatement(qint64 masterId);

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
