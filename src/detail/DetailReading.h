#pragma once

#include "dashboard/TileRow.h"
#include "dashboard/TileRules.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

namespace data {
class Query;
}

namespace detail {

// The controller's own row as statements::controllerRow returns it.
struct DetailRow {
    dashboard::TileRow row;
    bool standby = false;        // AlarmX
    bool setPointStored = false; // false before the first report: no TempState row
    QString stateName;           // the operating state matching the reported outputs
    qint64 detailCount = 0;      // the model's operating states; none: no badge at all

    // The current row of an open controllerRow query.
    static DetailRow read(const data::Query &query);
};

// What the detail screen shows of one reading of the controller's row: the values follow the
// rules of the dashboard's tiles (a silent controller reads "ER10" with grey lamps, a switched-off
// one "OFF"), the set point is the stored one whatever the controller shows now.
struct DetailReading {
    QString temperature;
    std::optional<double> storedSetPoint;
    bool poweredOn = false;
    std::array<dashboard::Argb, 5> inLamps{}, outLamps{};
    std::array<std::optional<dashboard::CellAlign>, 5> outAlign;
    QString operatingState; // empty: no badge
    QString reportTime;     // "최종수신 : yyyy-MM-dd hh:mm:ss", empty before the first report

    bool operator==(const DetailReading &) const = default;
};

// `now` is the PC's clock, as the tiles use it.
DetailReading readingOf(const DetailRow &row, const QDateTime &now);

} // namespace detail
