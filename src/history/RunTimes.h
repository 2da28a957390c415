#pragma once

#include "history/SampleSeries.h"

#include <QString>
#include <array>
#include <cstdint>

namespace history {

// Ten-thousandths of a day as ten-thousandths of a minute: days / 0.00069444, rounded (the
// divisor is not 1/1440, so a whole day reads 1440.0092 minutes).
std::int64_t dayToMinutes(std::int64_t dayTenThousandths);

// The run time of the five outputs over a loaded period. Fixed-point, as the shared database's
// clients keep it: a count of ten-thousandths, of a day while the samples are scanned and of a
// minute after the conversion; every addition rounds to a whole ten-thousandth, ties to even.
//
// A run is counted within one calendar day only: consecutive on-samples of one day add the time
// between them; an on-sample on another day than the output's last on-sample adds nothing and
// opens nothing (so a load's first on-sample only marks the day, and the gap across midnight is
// never counted); an off-sample ends the run.
class RunTimeCounter {
public:
    // One sample at `time` (a day number) with the outputs bitmask of SampleSeries.
    void add(double time, std::uint8_t outputs);
    void addAll(const SampleSeries &series);

    // Accumulated days of output k (1..5), in ten-thousandths.
    std::int64_t dayTenThousandths(int output) const { return m_days[std::size_t(output - 1)]; }
    // Accumulated time of output k in minutes, in ten-thousandths (dayToMinutes).
    std::int64_t minuteTenThousandths(int output) const
    {
        return dayToMinutes(dayTenThousandths(output));
    }

private:
    std::array<std::int64_t, 5> m_days{};
    std::array<bool, 5> m_wasOn{};
    std::array<double, 5> m_lastOnTime{}; // 0 = 1899-12-30, the day no sample has
};

// Rounds a number of ten-thousandths to a whole unit, ties to even.
std::int64_t roundTenThousandths(std::int64_t value);

// The run-time cell: whole minutes (ties to even) as hours and minutes, hours with thousands
// separators: 1,234 minutes read "20h 34m", 90,000 minutes read "1,500h 0m".
QString runTimeText(std::int64_t minuteTenThousandths);

} // namespace history
