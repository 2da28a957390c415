#pragma once

#include "history/SampleSeries.h"

#include <QString>

namespace data {
class Query;
}

namespace history {

// Streams the rows of an open query over TempCheck (CheckDate, Temp, SetTemp, DOut1..5, Err and,
// for a controller that reports its defrost, DefrostState) into `series`, appending, in one
// forward pass, then finds the gaps of the whole series: no record count (it would copy the whole
// result into memory first), times as day numbers, no text per row. With the period's end (a day
// number) the arrays are sized once from the interval of the first two samples instead of
// growing. The defrost column costs a read of every row, so it is read only when asked for.
void readSamples(data::Query &query, SampleSeries &series, double periodEnd = 0,
                 bool withDefrost = false);

// Where a chart's samples came from.
enum class SampleSource {
    Period,   // the period's own samples (all the controller has in [from, to])
    Fallback, // the period had none: the controller's earliest 50 at or before its start
};

// Replaces `series` with the samples of the controller `serial` in [from, to]; when the period
// has none, with the fallback samples (possibly none at all).
SampleSource loadPeriod(data::Query &query, const QString &serial, const QString &from,
                        const QString &to, SampleSeries &series, bool withDefrost = false);

} // namespace history
