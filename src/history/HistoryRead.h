#pragma once

#include "history/ChartRules.h"
#include "history/SampleLoad.h"
#include "history/SampleSeries.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace data {
class Query;
}

namespace history {

// The samples of one period, read once for the history table and the chart.
struct PeriodSamples {
    int controllerId = 0;
    QString from; // "yyyy-MM-dd hh:mm:ss"
    QString to;
    std::shared_ptr<const SampleSeries> samples;
};

// The controller's alarm limits, drawn on both charts.
struct AlarmLimits {
    double high = 0;
    double low = 0;
};

// Everything one load of a period shows: read in one go, then shown, so a failed read leaves the
// charts as they were.
struct LoadedHistory {
    int controllerId = 0;
    QString from; // the period asked for, "yyyy-MM-dd hh:mm:ss"
    QString to;
    QString serial;
    std::array<QString, 5> outputNames;
    std::array<std::int64_t, 5> runTimeMs{};
    std::optional<AlarmLimits> limits; // none for a controller the database does not know
    std::shared_ptr<const SampleSeries> samples = std::make_shared<SampleSeries>();
    SampleSource source = SampleSource::Fallback;
    std::vector<AxisRange> defrost; // shaded spans, for a model that reports its defrost

    // The period's bounds in ms (from > to when nothing was loaded yet).
    std::int64_t fromMs() const;
    std::int64_t toMs() const;
    double firstTime() const { return samples->empty() ? 0.0 : samples->time.front(); }
    double lastTime() const { return samples->empty() ? 0.0 : samples->time.back(); }
};

// What a load reads: the controller, the period and the open controller's model.
struct HistoryRequest {
    int controllerId = 0;
    QString from;
    QString to;
    QString model; // the detail screen's model: its defrost spans are shaded
};

// The period's samples of a controller as the history table reads them.
PeriodSamples readPeriodSamples(data::Query &query, int controllerId, const QString &from,
                                const QString &to);

// Reads a load through `query`: the output names, the controller's row, the samples (the
// `prefetched` ones when they are of the same controller and period), the run times and the
// defrost spans.
LoadedHistory readHistory(data::Query &query, const HistoryRequest &request,
                          const PeriodSamples &prefetched);

// The temperatures inside a window, split by where they are: the part inside the loaded period in
// memory (every sample the controller has there was loaded), the spans outside it (whole seconds,
// in ms) in the database only.
struct WindowExtent {
    TemperatureExtent loaded;
    std::vector<std::pair<std::int64_t, std::int64_t>> stored;
};
WindowExtent splitWindow(const LoadedHistory &loaded, AxisRange window);

// The temperatures of the controller's samples in the stored spans of a window.
TemperatureExtent storedExtent(data::Query &query, const QString &serial,
                               const std::vector<std::pair<std::int64_t, std::int64_t>> &spans);

// What the controller was doing at a sample's time, for the label.
PointState readPointState(data::Query &query, const QString &serial, double time);

} // namespace history
