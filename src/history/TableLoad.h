#pragma once

#include "history/HistoryTableRows.h"

#include <QString>
#include <functional>
#include <memory>

namespace data {
class Connection;
class Query;
} // namespace data

namespace history {

// Reads the open query's alarms (ErrCode, StartTime, EndTime as the database's texts).
std::vector<AlarmRow> readAlarms(data::Query &query);

// Periods are "yyyy-MM-dd hh:mm:ss" texts (periodText of the pickers).

// SearchAlarmList's two statements: the period's samples, then its alarms. `show` receives the
// rows to display, also when a statement fails half-way (the rows read so far); the failure then
// goes on to the caller.
void loadTableRows(data::Connection &connection, int controllerId, const QString &from,
                   const QString &to,
                   const std::function<void(std::shared_ptr<const HistoryTableRows>)> &show);

// The alarm statement alone, over samples loaded elsewhere (the one read the chart shares).
void loadTableAlarms(data::Connection &connection, int controllerId, const QString &from,
                     const QString &to, std::shared_ptr<const SampleSeries> samples,
                     const std::function<void(std::shared_ptr<const HistoryTableRows>)> &show);

} // namespace history
