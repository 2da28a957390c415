/*
 * Copies the current row of an open page query into a TileRow, field by field by column name. The
 * numbered columns In1..In5, Out1..Out5, DIn, DOut, K<i>Color2 and K<i>Index land in the
 * five-element arrays at index i - 1. When a field read throws a DatabaseError, no row is returned
 * and readPage records the failure against this controller.
 */
#include "dashboard/TileRow.h"

#include "data/Query.h"

namespace dashboard {

namespace {

// Builds a numbered column name: numbered("K", 2, "Color2") gives "K2Color2".
QString numbered(const char *prefix, int i, const char *suffix = "")
{
    return QLatin1String(prefix) + QString::number(i) + QLatin1String(suffix);
}

} // namespace

TileRow TileRow::read(const data::Query &query)
{
    TileRow row;
    // Narrowed from the 64-bit integer to the 32-bit id the rest of the dashboard passes around.
    row.ControllerID = qint32(query.asInteger(QStringLiteral("ControllerID")));
    row.ControllerName = query.asText(QStringLiteral("ControllerName"));
    row.ControllerModel = query.asText(QStringLiteral("ControllerModel"));
    row.Serial = query.asText(QStringLiteral("Serial"));
    row.WDT = query.asText(QStringLiteral("WDT"));
    row.TempName = query.asText(QStringLiteral("TempName"));
    row.SetTempName = query.asText(QStringLiteral("SetTempName"));
    for (int i = 1; i <= 5; ++i) {
        const std::size_t k = std::size_t(i - 1);
        row.In[k] = query.asText(numbered("In", i));
        row.Out[k] = query.asText(numbered("Out", i));
        row.DIn[k] = query.asBoolean(numbered("DIn", i));
        // DOut is read before K<i>Color2 because it decides whether that column is read at all; an
        // output that is off keeps KColor2 at 0.
        row.DOut[k] = query.asBoolean(numbered("DOut", i));
        // The colour of an output is read only while the output is on.
        if (row.DOut[k])
            row.KColor2[k] = query.asInteger(numbered("K", i, "Color2"));
        // Stored as it comes; alignmentOfPosition turns only 1..5 into an alignment.
        row.KIndex[k] = query.asInteger(numbered("K", i, "Index"));
    }
    // Counts outside 1..5 are kept as they come; stripLayoutFor then hides every cell.
    row.InCount = query.asInteger(QStringLiteral("InCount"));
    row.OutCount = query.asInteger(QStringLiteral("OutCount"));
    row.CheckDate = query.asDateTime(QStringLiteral("CheckDate"));
    row.HighTemp = query.asFloat(QStringLiteral("HighTemp"));
    row.LowTemp = query.asFloat(QStringLiteral("LowTemp"));
    row.DefrostMode = query.asBoolean(QStringLiteral("DefrostMode"));
    row.DefrostState = query.asBoolean(QStringLiteral("DefrostState"));
    row.PowerState = query.asBoolean(QStringLiteral("PowerState"));
    row.Temp = query.asFloat(QStringLiteral("Temp"));
    row.SetTemp = query.asFloat(QStringLiteral("SetTemp"));
    row.Err = query.asText(QStringLiteral("Err"));
    row.Alarm = query.asBoolean(QStringLiteral("Alarm"));
    return row;
}

} // namespace dashboard
