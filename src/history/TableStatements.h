#pragma once

#include <QString>
#include <QStringList>

namespace history {

// Statement builders of the history table's alarms and of the history CSV (the table's samples
// and the controller's row are in HistoryStatements.h). Each returns the statement's lines in
// order; the handlers and the tests both run what these build.

// The period's alarms of the controller (UniQuery_DetailAlarm2); binds :Start and :End.
QStringList tableAlarmStatement(int controllerId);

// The history CSV rows of one serial number (UniQueryGraph): time, temperature, outputs with
// their names, output count and defrost state. CheckDate is read as it is and cut to
// "yyyy-MM-dd HH:mm:ss" by the reader: the same text as a server-side Format() per row, without
// its cost (it doubled the read on the embedded database).
QStringList historyCsvStatement(const QString &serial, const QString &from, const QString &to);

} // namespace history
