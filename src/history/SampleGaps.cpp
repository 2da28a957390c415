#include "history/SampleGaps.h"

#include <algorithm>
#include <utility>

namespace history {

namespace {

// The median of the differences between consecutive samples. Samples usually come at one steady
// interval: when one difference makes up more than half of them it is the median, found by a
// majority vote and a count; only uneven samples pay for a selection on a copy.
std::int64_t medianOf(const std::vector<std::int64_t> &differences)
{
    if (differences.empty())
        return 0;
    std::int64_t candidate = 0;
    std::size_t votes = 0;
    for (const std::int64_t d : differences) {
        if (votes == 0)
            candidate = d;
        votes += d == candidate ? 1 : std::size_t(-1);
    }
    const auto same = std::size_t(std::count(differences.begin(), differences.end(), candidate));
    if (2 * same > differences.size())
        return candidate;

    std::vector<std::int64_t> sorted = differences;
    const std::size_t middle = sorted.size() / 2;
    std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(middle), sorted.end());
    const std::int64_t upper = sorted[middle];
    if (sorted.size() % 2 != 0)
        return upper;
    // An even count: the mean of the two middle differences; the lower one is the largest of
    // the lower half, which nth_element left in front of the middle.
    const std::int64_t lower =
        *std::max_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(middle));
    return lower + (upper - lower) / 2;
}

// The differences between consecutive times, the times read through `msAt`.
template <typename MsAt> std::vector<std::int64_t> differencesOf(std::size_t count, MsAt msAt)
{
    std::vector<std::int64_t> differences(count > 1 ? count - 1 : 0);
    if (count < 2)
        return differences;
    std::int64_t previous = msAt(0);
    for (std::size_t i = 1; i < count; ++i) {
        const std::int64_t now = msAt(i);
        differences[i - 1] = now - previous;
        previous = now;
    }
    return differences;
}

template <typename MsAt> SampleGaps::Found findGaps(std::size_t count, MsAt msAt)
{
    const std::vector<std::int64_t> differences = differencesOf(count, msAt);
    SampleGaps::Found found{GapRule(medianOf(differences)), {}};
    const std::int64_t interval = found.rule.intervalMs();
    for (std::size_t i = 0; i < differences.size(); ++i) {
        if (found.rule.isGap(differences[i])) {
            const std::int64_t to = msAt(i + 1);
            found.gaps.push_back({qsizetype(i + 1), to - differences[i] + interval, to});
        }
    }
    return found;
}

} // namespace

GapRule GapRule::of(const std::vector<std::int64_t> &timesMs)
{
    return GapRule(
        medianOf(differencesOf(timesMs.size(), [&](std::size_t i) { return timesMs[i]; })));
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
