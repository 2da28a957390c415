/*
 * Reads a controller's history through data::Query and the statements of HistoryStatements.
 * readPeriodSamples reads the samples of the table's period, and readHistory builds the
 * LoadedHistory for the charts, reusing those samples when they cover the same request.
 * splitWindow divides a zoom window into the part the loaded samples can answer and the spans left
 * to query. storedExtent asks the database for those spans' temperature range, and readPointState
 * reads the outputs and defrost state at one time.
 */
#include "history/HistoryRead.h"

#include "data/DateTimeText.h"
#include "data/Query.h"
#include "history/HistoryStatements.h"
#include "history/RunTimes.h"

#include <algorithm>

namespace history {

namespace {

double dayOf(const QString &text)
{
    // Times are compared as day numbers, with fractional days, parsed from the statement texts.
    return data::toDayNumber(data::parseDateTime(text));
}

// Whole seconds, as the statements write a window's bounds.
std::int64_t wholeSeconds(std::int64_t ms)
{
    // Rounds toward negative infinity to a whole second: 1999 gives 1000, -1 gives -1000, and
    // -1000 stays -1000.
    return ms >= 0 ? ms / 1000 * 1000 : -((-ms + 999) / 1000 * 1000);
}

bool samePeriod(const PeriodSamples &prefetched, const HistoryRequest &request)
{
    // An empty prefetched series is never reused, so readHistory reads such a period itself. A
    // match needs the same controller and identical from and to texts.
    return prefetched.samples && !prefetched.samples->empty() &&
           prefetched.controllerId == request.controllerId && prefetched.from == request.from &&
           prefetched.to == request.to;
}

} // namespace

std::int64_t LoadedHistory::fromMs() const
{
    // An empty from gives 0 and an empty to gives -1. An unloaded history therefore has from > to,
    // and splitWindow sends the whole window to the stored spans.
    return from.isEmpty() ? 0 : millisecondsOf(dayOf(from));
}

std::int64_t LoadedHistory::toMs() const
{
    return to.isEmpty() ? -1 : millisecondsOf(dayOf(to));
}

PeriodSamples readPeriodSamples(data::Query &query, int controllerId, const QString &from,
                                const QString &to)
{
    auto series = std::make_shared<SampleSeries>();
    statements::open(query, statements::controllerRow(controllerId));
    // The model code of the controller row decides whether readSamples also takes the defrost
    // state.
    const bool defrost = reportsDefrost(query.asText(QStringLiteral("ModelCODE")).trimmed());
    statements::open(query, statements::periodOfController(controllerId, from, to));
    readSamples(query, *series, dayOf(to), defrost);
    query.close();
    // The result is tagged with the controller and period texts, which samePeriod compares against
    // the next chart request.
    return {controllerId, from, to, std::move(series)};
}

LoadedHistory readHistory(data::Query &query, const HistoryRequest &request,
                          const PeriodSamples &prefetched)
{
    LoadedHistory loaded;
    loaded.controllerId = request.controllerId;
    loaded.from = request.from;
    loaded.to = request.to;
    statements::open(query, statements::outputNames(request.controllerId));
    // Columns K1..K5 fill outputNames[0..4].
    for (int k = 1; k <= 5; ++k)
        loaded.outputNames[std::size_t(k - 1)] = query.asText(QStringLiteral("K%1").arg(k));
    statements::open(query, statements::controllerRow(request.controllerId));
    loaded.serial = query.asText(QStringLiteral("SerialNo")).trimmed();
    const bool defrostModel = reportsDefrost(query.asText(QStringLiteral("ModelCODE")).trimmed());
    // The alarm limits are set only when the controller row exists.
    if (!query.eof())
        loaded.limits = AlarmLimits{query.asFloat(QStringLiteral("HighTemp")),
                                    query.asFloat(QStringLiteral("LowTemp"))};

    // Reused samples always count as SampleSource::Period. Otherwise loadPeriod reports which
    // source it read from.
    if (samePeriod(prefetched, request)) {
        loaded.samples = prefetched.samples;
        loaded.source = SampleSource::Period;
    } else {
        auto series = std::make_shared<SampleSeries>();
        loaded.source =
            loadPeriod(query, loaded.serial, request.from, request.to, *series, defrostModel);
        loaded.samples = std::move(series);
    }
    query.close();
    // Run times are counted over whichever samples were used, with output k at index k-1.
    const RunTimeCounter counter = RunTimeCounter::of(*loaded.samples);
    for (int k = 1; k <= 5; ++k)
        loaded.runTimeMs[std::size_t(k - 1)] = counter.milliseconds(k);
    // The defrost periods follow the request's model, while the defrost reading above follows the
    // controller row's ModelCODE.
    if (reportsDefrost(request.model))
        loaded.defrost = defrostPeriods(*loaded.samples);
    return loaded;
}

WindowExtent splitWindow(const LoadedHistory &loaded, AxisRange window)
{
    const std::int64_t from = wholeSeconds(millisecondsOf(window.lower));
    const std::int64_t to = wholeSeconds(millisecondsOf(window.upper));
    WindowExtent split;
    const auto stored = [&split](std::int64_t a, std::int64_t b) {
        if (a <= b)
            split.stored.emplace_back(a, b);
    };
    const std::int64_t loadedFrom = loaded.fromMs(), loadedTo = loaded.toMs();
    // Unless the samples came from the period read, and that period is not empty, the whole window
    // is read from the database.
    if (loaded.source != SampleSource::Period || loadedFrom > loadedTo) {
        stored(from, to);
        return split;
    }
    // Example: with the loaded period at 1000..5000 ms and the window at 0..7000, the loaded part
    // is the extent over 1000..5000. The stored spans are (0,1000) and (5000,7000), sharing their
    // boundary points with it.
    split.loaded = extentOf(*loaded.samples, std::max(from, loadedFrom), std::min(to, loadedTo));
    if (from < loadedFrom)
        stored(from, std::min(to, loadedFrom));
    if (to > loadedTo)
        stored(std::max(from, loadedTo), to);
    return split;
}

TemperatureExtent storedExtent(data::Query &query, const QString &serial,
                               const std::vector<std::pair<std::int64_t, std::int64_t>> &spans)
{
    TemperatureExtent extent;
    for (const auto &[a, b] : spans) {
        // Span bounds in milliseconds become day numbers again by dividing by 86400000.
        statements::open(query, statements::temperatureRange(serial, double(a) / 86400000.0,
                                                             double(b) / 86400000.0));
        // Mx is null when the span holds no rows, and such a span adds nothing to the extent.
        if (!query.isNull(QStringLiteral("Mx")))
            extent.include(query.asFloat(QStringLiteral("Mx")),
                           query.asFloat(QStringLiteral("Mn")));
        query.close();
    }
    return extent;
}

PointState readPointState(data::Query &query, const QString &serial, double time)
{
    statements::open(query, statements::pointLabel(serial, time));
    PointState state;
    state.found = !query.eof();
    for (int k = 1; k <= 5; ++k) {
        // DOut k sets bit k-1, so DOut1 and DOut3 on give outputs 5.
        if (query.asBoolean(QStringLiteral("DOut%1").arg(k)))
            state.outputs |= std::uint8_t(1u << (k - 1));
        state.outputName[k - 1] = query.asText(QStringLiteral("K%1").arg(k));
    }
    state.outCount = int(query.asInteger(QStringLiteral("OutCount")));
    state.defrostMode = query.asBoolean(QStringLiteral("DefrostMode"));
    state.defrostState = query.asBoolean(QStringLiteral("DefrostState"));
    query.close();
    return state;
}

} // namespace history
