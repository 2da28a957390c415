#include "history/SampleLoad.h"

#include "data/DateTimeText.h"
#include "data/Query.h"
#include "history/HistoryStatements.h"

#include <algorithm>

namespace history {

// Room for the samples still to come when they keep the interval of the first two; at most ten
// years of one-minute samples, so an odd pair of times cannot ask for absurd amounts.
void reserveFor(SampleSeries &series, double periodEnd)
{
    constexpr double Most = 10 * 366 * 1440.0;
    const double interval = series.time[1] - series.time[0];
    if (interval <= 0 || periodEnd <= series.time[1])
        return;
    const auto rows = std::size_t(std::min(Most, (periodEnd - series.time[0]) / interval + 2));
    series.time.reserve(rows);
    series.temperature.reserve(rows);
    series.setTemperature.reserve(rows);
    series.outputs.reserve(rows);
    series.error.reserve(rows);
}

void readSamples(data::Query &query, SampleSeries &series, double periodEnd, bool withDefrost)
{
    if (query.eof()) {
        series.gaps = SampleGaps::ofDays(series.time);
        return;
    }
    // Looked up once: a year of samples is half a million rows of ten fields each.
    using Field = data::Query::Field;
    const Field checkDate = query.field(QStringLiteral("CheckDate"));
    const Field temp = query.field(QStringLiteral("Temp"));
    const Field setTemp = query.field(QStringLiteral("SetTemp"));
    const Field err = query.field(QStringLiteral("Err"));
    const Field defrostState = withDefrost ? query.field(QStringLiteral("DefrostState")) : Field();
    Field out[5];
    for (int k = 0; k < 5; ++k)
        out[k] = query.field(QStringLiteral("DOut%1").arg(k + 1));
    for (; !query.eof(); query.next()) {
        std::uint8_t outputs = 0;
        for (int k = 0; k < 5; ++k) {
            if (query.asBoolean(out[k]))
                outputs |= std::uint8_t(1u << k);
        }
        if (withDefrost && query.asBoolean(defrostState))
            outputs |= SampleSeries::DefrostBit;
        series.time.push_back(query.asDayNumber(checkDate));
        series.temperature.push_back(float(query.asFloat(temp)));
        series.setTemperature.push_back(float(query.asFloat(setTemp)));
        series.outputs.push_back(outputs);
        series.error.push_back(SampleSeries::errorOf(query.asInteger(err)));
        if (series.time.size() == 2 && periodEnd > 0)
            reserveFor(series, periodEnd);
    }
    series.gaps = SampleGaps::ofDays(series.time);
}

SampleSource loadPeriod(data::Query &query, const QString &serial, const QString &from,
                        const QString &to, SampleSeries &series, bool withDefrost)
{
    series.clear();
    statements::open(query, statements::period(serial, from, to));
    SampleSource source = SampleSource::Period;
    if (query.eof()) {
        statements::open(query, statements::fallback(serial, from));
        source = SampleSource::Fallback;
    }
    // The fallback's 50 rows need no sizing.
    const double end = data::toDayNumber(data::parseDateTime(to));
    readSamples(query, series, source == SampleSource::Period ? end : 0.0, withDefrost);
    query.close();
    return source;
}

} // namespace history
