#pragma once

#include "dashboard/PageSize.h"
#include "data/Statement.h"

namespace dashboard {

// Pages of PageSize for `controllers` controllers: ceil(controllers / PageSize), at least 1.
qint32 pageCountFor(qint64 controllers);

// The page indicator text, "PageNo / PageCount".
QString pageIndicatorText(qint32 pageNo, qint32 pageCount);

// The statements of the dashboard. Each is filtered by the owner it is given.
namespace statements {

// Field C: 1 when the owner has any alarm record, else 0 (the header's alarm image). The header
// needs no more than that: the search stops at the first record, where counting every record of
// a year of alarms took tens of milliseconds at every tick.
data::Statement alarmsExist(qint32 masterId);

// One page of the owner's controllers through usp_Temp option 'A', every column a tile reads.
data::Statement page(qint32 masterId, qint32 pageNo);

// Field C: the owner's controllers, one TempState row each (the paging).
data::Statement controllerCount(qint32 masterId);

// The alarm notification switch given to every controller of the owner.
data::Statement alarmNotifyForAll(qint32 masterId, qint32 alarmNotifyOn);

// Field VERSION: the newest console version recorded in the database.
data::Statement newestVersion();

} // namespace statements

} // namespace dashboard
