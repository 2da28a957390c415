#include "history/SampleGaps.h"

#include <algorithm>
#include <utility>

namespace history {

namespace {

// The median of a list of differences, by a selection on a copy.
std::int64_t medianOf(std::vector<std::int64_t> differences)
{
    if (differences.empty())
        return 0;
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

// The differences between consecutive times, the times read through `msAt`, handed to `visit`
// with the index of the later time.
template <typename MsAt, typename Visit>
void forEachDifference(std::size_t count, MsAt msAt, Visit visit)
{
    if (count < 2)
        return;
    std::int64_t previous = msAt(0);
    for (std::size_t i = 1; i < count; ++i) {
        const std::int64_t now = msAt(i);
        visit(i, now - previous);
        previous = now;
    }
}

template <typename MsAt> std::vector<std::int64_t> differencesOf(std::size_t count, MsAt msAt)
{
    std::vector<std::int64_t> differences;
    differences.reserve(count > 1 ? count - 1 : 0);
    forEachDifference(count, msAt,
                      [&differences](std::size_t, std::int64_t d) { differences.push_back(d); });
    return differences;
}

// The median difference between consecutive times. Samples usually come at one steady interval:
// when one difference makes up more than half of them it is the median, found by a majority vote
// and a count over the times themselves; only uneven samples pay for a list of the differences
// and a selection.
template <typename MsAt> std::int64_t medianDifference(std::size_t count, MsAt msAt)
{
    if (count < 2)
        return 0;
    std::int64_t candidate = 0;
    std::size_t votes = 0;
    forEachDifference(count, msAt, [&](std::size_t, std::int64_t d) {
        if (votes == 0)
            candidate = d;
        votes += d == candidate ? 1 : std::size_t(-1);
    });
    std::size_t same = 0;
    forEachDifference(count, msAt,
                      [&](std::size_t, std::int64_t d) { same += d == candidate ? 1 : 0; });
    if (2 * same > count - 1)
        return candidate;
    return medianOf(differencesOf(count, msAt));
}

template <typename MsAt> SampleGaps::Found findGaps(std::size_t count, MsAt msAt)
{
    SampleGaps::Found found{GapRule(medianDifference(count, msAt)), {}};
    const std::int64_t interval = found.rule.intervalMs();
    forEachDifference(count, msAt, [&](std::size_t i, std::int64_t d) {
        if (found.rule.isGap(d)) {
            const std::int64_t to = msAt(i);
            found.gaps.push_back({qsizetype(i), to - d + interval, to});
        }
    });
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
