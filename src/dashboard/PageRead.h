#pragma once

#include "dashboard/AlarmState.h"
#include "dashboard/TileRow.h"

#include <QDateTime>
#include <optional>
#include <vector>

namespace data {
class Connection;
}

namespace dashboard {

// Which page one refresh reads, for whom, at what time (the fleet's silent-controller limit).
struct PageRequest {
    qint32 masterId = 0;
    qint32 pageNo = 0;
    QDateTime now;
};

// Everything one dashboard refresh shows, read in one go and shown in one go: the header's alarm
// image, the active alarm records over the owner's controllers, and the rows of one page. Built
// on whichever connection reads it (the worker's for the periodic refresh) and handed over as a
// finished value, so the tiles never show a page that is half read.
struct PageRead {
    bool alarmsExist = false;
    AlarmState alarmState;
    std::vector<TileRow> rows;
    // A row of the page that could not be read (the rows before it are in `rows`): its
    // controller's name and the failure's technical text.
    struct RowFailure {
        QString name;
        QString message;
    };
    std::optional<RowFailure> rowFailure;
};

// Runs the refresh's statements on `connection`; a statement that fails throws DatabaseError.
PageRead readPage(data::Connection &connection, const PageRequest &request);

} // namespace dashboard
