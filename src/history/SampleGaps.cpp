#include "history/SampleGaps.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace history {

std::int64_t dayMilliseconds(double day)
{
    return std::llround(day * 86400000.0);
}

namespace {

// The median of the differences between consecutive times, the times read through `msAt`.
template <typename MsAt> std::int64_t medianDifference(std::size_t count, MsAt msAt)
{
    if (count < 2)
        return 0;
    std::vector<std::int64_t> differences(count - 1);
    std::int64_t previous = msAt(0);
    for (std::size_t i = 1; i < count; ++i) {
        const std::int64_t now = msAt(i);
        differences[i - 1] = now - previous;
        previous = now;
    }
    const std::size_t middle = differences.size() / 2;
    std::nth_element(differences.begin(), differences.begin() + std::ptrdiff_t(middle),
                     differences.end());
    const std::int64_t upper = differences[middle];
    if (differences.size() % 2 != 0)
        return upper;
    // An even count: the mean of the two middle differences; the lower one is the largest of
    // the lower half, which nth_element left in front of the middle.
    const std::int64_t lower =
        *std::max_element(differences.begin(), differences.begin() + std::ptrdiff_t(middle));
    return lower + (upper - lower) / 2;
}

template <typename MsAt> SampleGaps::Found findGaps(std::size_t count, MsAt msAt)
{
    SampleGaps::Found found{GapRule(medianDifference(count, msAt)), {}};
    const std::int64_t interval = found.rule.intervalMs();
    if (count < 2)
        return found;
    std::int64_t previous = msAt(0);
    for (std::size_t i = 1; i < count; ++i) {
        const std::int64_t now = msAt(i);
        if (found.rule.isGap(now - previous))
            found.gaps.push_back({qsizetype(i), previous + interval, now});
        previous = now;
    }
    return found;
}

} // namespace

GapRule GapRule::of(const std::vector<std::int64_t> &timesMs)
{
    return GapRule(medianDifference(timesMs.size(), [&](std::size_t i) { return timesMs[i]; }));
}

SampleGaps::SampleGaps(Found found) : m_rule(found.rule), m_gaps(std::move(found.gaps)) {}

SampleGaps SampleGaps::of(const std::vector<std::int64_t> &timesMs)
{
    return SampleGaps(findGaps(timesMs.size(), [&](std::size_t i) { return timesMs[i]; }));
}

SampleGaps SampleGaps::ofDays(const std::vector<double> &days)
{
    return SampleGaps(
        findGaps(days.size(), [&](std::size_t i) { return dayMilliseconds(days[i]); }));
}

const SampleGap *SampleGaps::endingAt(qsizetype row) const
{
    const auto at = std::lower_bound(m_gaps.begin(), m_gaps.end(), row,
                                     [](const SampleGap &gap, qsizetype r) { return gap.row < r; });
    return at != m_gaps.end() && at->row == row ? &*at : nullptr;
}

} // namespace history
