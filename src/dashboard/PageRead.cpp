/*
 * Runs the three statements of one refresh in a fixed order on one connection: whether the owner
 * has any alarm record, the fleet's alarm state at the request time, then up to PageSize rows of
 * the requested page. A failing statement throws out of readPage, while a row that fails to read
 * only ends the loop.
 */
#include "dashboard/PageRead.h"

#include "dashboard/Statements.h"
#include "data/DatabaseError.h"
#include "data/Query.h"

namespace dashboard {

PageRead readPage(data::Connection &connection, const PageRequest &request)
{
    PageRead read;
    data::Query count(connection, QStringLiteral("UniQueryTempCheck2"));
    data::load(count, statements::alarmsExist(request.masterId));
    count.open();
    read.alarmsExist = count.asInteger(QStringLiteral("C")) >= 1;
    count.close();

    data::Query alarmState(connection, QStringLiteral("UniQueryAlarmState"));
    data::load(alarmState, statements::fleetStatus(request.masterId, request.now));
    alarmState.open();
    read.alarmState = AlarmState::read(alarmState);
    alarmState.close();

    data::Query page(connection, QStringLiteral("UniQueryTempCheck"));
    data::load(page, statements::page(request.masterId, request.pageNo));
    page.open();
    // The PageSize bound keeps a page of 12 rows even if the result returns more.
    for (; !page.eof() && int(read.rows.size()) < PageSize; page.next()) {
        try {
            read.rows.push_back(TileRow::read(page));
        } catch (const data::DatabaseError &error) {
            // The name comes from the failing row itself, since the loop breaks before next()
            // moves on.
            read.rowFailure = PageRead::RowFailure{page.asText(QStringLiteral("ControllerName")),
                                                   error.message()};
            break;
        }
    }
    return read;
}

} // namespace dashboard
