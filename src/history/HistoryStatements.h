#pragma once

#include <QString>
#include <QStringList>

namespace history::statements {

// The statements of the history load, chart zoom and point label, one line per entry, with the
// values written into the text (texts through data::sqlText, numbers in decimal). The handlers
// and the tests both run these.

// Output names K1..K5 (the controller's own names, else the model's) and the model's OutCount.
QStringList outputNames(int controllerId);
// The controller's row, for its SerialNo.
QStringList controllerRow(int controllerId);
// The samples of one controller in [from, to] ("yyyy-MM-dd hh:mm:ss"), in time order.
QStringList period(const QString &serial, const QString &from, const QString &to);
// The same samples found through the controller's key: the statement of the history table.
QStringList periodOfController(int controllerId, const QString &from, const QString &to);
// When a period has no samples: the controller's earliest 50 samples at or before its start.
QStringList fallback(const QString &serial, const QString &from);
// Highest and lowest temperature (Mx, Mn) of the controller inside a chart window (day numbers,
// written to the second).
QStringList temperatureRange(const QString &serial, double fromDay, double toDay);
// Outputs, defrost state and output names of the sample at `time` (a day number, written to the
// millisecond) of this controller. The time alone is not enough: two controllers can report in
// the same second.
QStringList pointLabel(const QString &serial, double time);

// "yyyy-MM-dd hh:mm:ss" of a day number (milliseconds cut off, as the statements compare).
QString secondsText(double day);

} // namespace history::statements
