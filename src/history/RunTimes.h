#pragma once

#include "history/SampleGaps.h"
#include "history/SampleSeries.h"

#include <QString>
#include <array>
#include <cstdint>

namespace history {

// One output's run over a period's samples, in exact milliseconds.
//
// A run is counted within one calendar day only: consecutive on-samples of one day add the time
// between them; an on-sample on another day than the output's last on-sample adds nothing and
// opens nothing (so a load's first on-sample only marks the day, and the step across midnight is
// never counted); an off-sample ends the run. Across a gap of the samples (GapRule) the step
// counts as one interval: what the output did during an outage is not known.
class OutputRun {
public:
    // A sample's time, worked out once for all five outputs.
    struct Time {
        std::int64_t ms;  // since 1899-12-30
        std::int64_t day; // calendar day number
        static Time of(double dayNumber);
    };

    // One sample; the milliseconds it adds to the run. An off-sample does not look at the time.
    // Inline: it runs for every output of every sample of a year.
    std::int64_t sample(bool on, Time time, const GapRule &gaps)
    {
        if (!on) {
            m_wasOn = false;
            m_currentMs = 0;
            return 0;
        }
        std::int64_t added = 0;
        if (time.day == m_lastOn.day) {
            if (m_wasOn)
                added = gaps.counted(time.ms - m_lastOn.ms);
            else
                m_wasOn = true;
        }
        m_currentMs += added;
        m_lastOn = time;
        return added;
    }
    // The length of the current run (0 after an off-sample).
    std::int64_t currentMs() const { return m_currentMs; }
    // An off-sample would change nothing: the output is off and no run is open. Most samples
    // of most outputs are such, and are skipped without their time worked out.
    bool idle() const { return !m_wasOn && m_currentMs == 0; }

private:
    std::int64_t m_currentMs = 0;
    bool m_wasOn = false;
    Time m_lastOn{0, 0}; // 1899-12-30, the day no sample has
};

// The run time of the five outputs over a loaded period: the sum of every run of each output.
// Added up in milliseconds and rounded once, for display, so the total never exceeds the period.
class RunTimeCounter {
public:
    explicit RunTimeCounter(GapRule gaps = GapRule()) : m_gaps(gaps) {}

    // One sample at `time` (a day number) with the outputs bitmask of SampleSeries.
    void add(double time, std::uint8_t outputs);
    // Every sample of a series, with the series' own gap rule.
    static RunTimeCounter of(const SampleSeries &series);

    // Accumulated time of output k (1..5).
    std::int64_t milliseconds(int output) const { return m_totalMs[std::size_t(output - 1)]; }
    // The current run of output k (1..5) up to the last sample (0 while it is off).
    std::int64_t currentMs(int output) const { return m_runs[std::size_t(output - 1)].currentMs(); }

private:
    GapRule m_gaps;
    std::array<OutputRun, 5> m_runs{};
    std::array<std::int64_t, 5> m_totalMs{};
};

// Milliseconds as whole minutes, to the nearest, ties to even.
std::int64_t wholeMinutes(std::int64_t milliseconds);

// The run-time cell: whole minutes (ties to even) as hours and minutes, hours with thousands
// separators: 1,234 minutes read "20h 34m", 90,000 minutes read "1,500h 0m".
QString runTimeText(std::int64_t milliseconds);

} // namespace history
