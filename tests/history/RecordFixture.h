#pragma once

// One day of one controller's one-minute samples for the temperature record's tests.
#include "history/SampleSeries.h"
#include "history/TemperatureRecord.h"

#include <QString>
#include <vector>

namespace record_fixture {

using namespace history;

constexpr std::int64_t Minute = 60000;
constexpr std::int64_t Day = 1440 * Minute;
constexpr double FirstDay = 46083; // 2026-03-02 as a day number

// One change to the fixture's day: from minute `from` to minute `to` (exclusive) the samples
// read `temperature` with `error`, or are missing when `missing` is set.
struct Stretch {
    int from = 0;
    int to = 0;
    float temperature = 0;
    SampleSeries::Error error = SampleSeries::NoError;
    bool missing = false;
    bool defrost = false;
};
using Stretches = std::vector<Stretch>;

// "냉장고1": 3.0 all day, one sample a minute, changed by `stretches`.
inline SampleSeries dayOf(const Stretches &stretches)
{
    SampleSeries series;
    for (int m = 0; m < 1440; ++m) {
        float t = 3.0f;
        auto error = SampleSeries::NoError;
        bool missing = false;
        std::uint8_t outputs = 0;
        for (const Stretch &s : stretches) {
            if (m >= s.from && m < s.to) {
                t = s.temperature;
                error = s.error;
                missing = s.missing;
                outputs = s.defrost ? SampleSeries::DefrostBit : 0;
            }
        }
        if (missing)
            continue;
        series.time.push_back(FirstDay + m / 1440.0);
        series.temperature.push_back(t);
        series.setTemperature.push_back(2.0f);
        series.outputs.push_back(outputs);
        series.error.push_back(error);
    }
    return series;
}

inline RecordSubject subjectOf(const QString &serial = QStringLiteral("TV0000100001"))
{
    const auto from = std::int64_t(FirstDay) * Day;
    return {serial, {from, from + Day}, {0.0, 5.0}, {}};
}

inline std::int64_t at(int minute)
{
    return std::int64_t(FirstDay) * Day + minute * Minute;
}

// The fixture: 9.0 from 10:00 to 10:39, nothing from 14:00 to 14:16.
inline const Stretches Fixture = {{600, 640, 9.0f}, {840, 857, 0, SampleSeries::NoError, true}};

} // namespace record_fixture
