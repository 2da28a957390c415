#include "history/SampleLoad.h"

#include "data/DateTimeText.h"
#include "data/Query.h"
#include "data/RowReader.h"
#include "history/HistoryStatements.h"

#include <algorithm>
#include <cmath>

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

namespace {

// The marker of an Err code read as a number; the codes that mean something are small, so a huge
// value is never cast.
SampleSeries::Error errorOfCode(double code)
{
    return std::abs(code) < 1000 ? SampleSeries::errorOf(qint64(code)) : SampleSeries::NoError;
}

} // namespace

void readSamples(data::Query &query, SampleSeries &series, double periodEnd, bool withDefrost)
{
    if (query.eof()) {
        series.gaps = SampleGaps::ofDays(series.time);
        return;
    }
    // Looked up once and read a block at a time: a year of samples is half a million rows.
    using data::ReadAs;
    const auto field = [&query](const char *name) { return query.field(QLatin1StringView(name)); };
    std::vector<data::RowReader::Column> columns = {
        {field("CheckDate"), ReadAs::DayNumber}, {field("Temp"), ReadAs::Real},
        {field("SetTemp"), ReadAs::Real},        {field("Err"), ReadAs::Integer},
        {field("DOut1"), ReadAs::Boolean},       {field("DOut2"), ReadAs::Boolean},
        {field("DOut3"), ReadAs::Boolean},       {field("DOut4"), ReadAs::Boolean},
        {field("DOut5"), ReadAs::Boolean}};
    if (withDefrost)
        columns.push_back({field("DefrostState"), ReadAs::Boolean});
    data::RowReader rows(query, columns);
    while (const double *row = rows.next()) {
        std::uint8_t outputs = 0;
        for (int k = 0; k < 5; ++k) {
            if (row[4 + k] != 0)
                outputs |= std::uint8_t(1u << k);
        }
        if (withDefrost && row[9] != 0)
            outputs |= SampleSeries::DefrostBit;
        series.time.push_back(row[0]);
        series.temperature.push_back(float(row[1]));
        series.setTemperature.push_back(float(row[2]));
        series.outputs.push_back(outputs);
        series.error.push_back(errorOfCode(row[3]));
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
