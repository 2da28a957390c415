#pragma once

#include <QtGlobal>
#include <cstdint>
#include <vector>

namespace history {

// Where a controller's samples stop for a while. The interval of a period is the median
// difference between consecutive samples; a difference strictly greater than three intervals is
// a gap, which runs from the earlier sample plus one interval to the later sample. Everything that
// reads a period (the charts, the history table, the run times, the temperature record) marks
// outages by this one rule, so they never disagree about where data is missing.
class GapRule {
public:
    GapRule() = default;
    explicit GapRule(std::int64_t intervalMs) : m_intervalMs(intervalMs) {}

    // The median difference between consecutive samples (ascending times in milliseconds); 0 with
    // fewer than two samples.
    static GapRule of(const std::vector<std::int64_t> &timesMs);

    std::int64_t intervalMs() const { return m_intervalMs; }
    bool isGap(std::int64_t differenceMs) const
    {
        return m_intervalMs > 0 && differenceMs > 3 * m_intervalMs;
    }
    // What a difference between consecutive samples counts as where time is added up: itself,
    // or one interval across a gap (what was going on in an outage is not known).
    std::int64_t counted(std::int64_t differenceMs) const
    {
        return isGap(differenceMs) ? m_intervalMs : differenceMs;
    }

private:
    std::int64_t m_intervalMs = 0;
};

struct SampleGap {
    qsizetype row = 0;       // index of the first sample after the gap
    std::int64_t fromMs = 0; // the sample before it plus one interval
    std::int64_t toMs = 0;   // the sample after it
    friend bool operator==(const SampleGap &, const SampleGap &) = default;
};

// The gaps of one period's samples, in time order.
class SampleGaps {
public:
    struct Found {
        GapRule rule;
        std::vector<SampleGap> gaps;
    };

    SampleGaps() = default;
    explicit SampleGaps(Found found);
    // Ascending sample times in milliseconds.
    static SampleGaps of(const std::vector<std::int64_t> &timesMs);
    // Ascending sample times as day numbers (days since 1899-12-30).
    static SampleGaps ofDays(const std::vector<double> &days);

    const GapRule &rule() const { return m_rule; }
    const std::vector<SampleGap> &list() const { return m_gaps; }
    bool empty() const { return m_gaps.empty(); }
    // The gap that ends at sample `row`, or null when the row does not follow a gap.
    const SampleGap *endingAt(qsizetype row) const;

private:
    GapRule m_rule;
    std::vector<SampleGap> m_gaps;
};

// Milliseconds since 1899-12-30 of a day number, to the nearest, as the gap rule and the run
// times count. Inline and without a library call: it runs for every sample of a year.
inline std::int64_t dayMilliseconds(double day)
{
    const double ms = day * 86400000.0;
    return std::int64_t(ms >= 0 ? ms + 0.5 : ms - 0.5);
}

} // namespace history
