#include "detail/DetailReading.h"

#include "data/Query.h"
#include "detail/DetailRules.h"

namespace detail {

DetailRow DetailRow::read(const data::Query &query)
{
    DetailRow detail;
    detail.row = dashboard::TileRow::read(query);
    detail.standby = query.asBoolean(QStringLiteral("AlarmX"));
    detail.setPointStored = !query.isNull(QStringLiteral("SetTemp"));
    detail.stateName = query.asText(QStringLiteral("StateName"));
    detail.detailCount = query.asInteger(QStringLiteral("DetailCount"));
    return detail;
}

DetailReading readingOf(const DetailRow &detail, const QDateTime &now)
{
    const dashboard::TileRow &row = detail.row;
    // The tile rules without a tile's past texts: the values of this reading alone.
    const dashboard::TileLook look = dashboard::tileLook(row, {}, now, 1, 1, 0);
    DetailReading reading;
    reading.temperature = look.temp;
    if (detail.setPointStored)
        reading.storedSetPoint = row.SetTemp;
    reading.poweredOn = row.PowerState;
    reading.inLamps = look.inLamps;
    reading.outLamps = look.outLamps;
    reading.outAlign = look.outAlign;
    // A silent controller's outputs are not known: it shows no operating state; nor does a
    // model without operating states, even while it defrosts.
    if (look.link != dashboard::LinkAge::Lost && detail.detailCount > 0)
        reading.operatingState = operatingStateText(detail.stateName, row.ControllerModel,
                                                    row.DefrostState, row.DefrostMode);
    if (row.CheckDate.isValid())
        reading.reportTime = QStringLiteral("최종수신 : ") +
                             row.CheckDate.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return reading;
}

} // namespace detail
