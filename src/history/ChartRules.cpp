/*
 * Pure rules behind the history charts: zoom levels map to a label and a window half-width,
 * temperatures are reduced to a fixed-point extent that verticalFit turns into an axis range, and
 * sample times are matched to millisecond windows by binary search. Defrost spans are collected in
 * one pass over the samples, and the label and limit texts are formatted from a point's
 * temperature and state. The free functions keep no state between calls; TemperatureExtent
 * accumulates across include and merge calls.
 */
#include "history/ChartRules.h"

#include "data/DateTimeText.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace history {

namespace zoom {

namespace {
struct Level {
    const char *label;
    double halfWidthHours;
};
// Indexed by level minus Lowest: level -1 is entry 0 (12 h half-width), and Default 1 is entry 2
// (4 h).
constexpr std::array<Level, 6> Levels{
    {{"x(-4)", 12.0}, {"x(-2)", 8.0}, {"x1", 4.0}, {"x2", 2.0}, {"x4", 1.0}, {"x8", 0.5}}};
const Level &levelOf(int level)
{
    // Out-of-range levels are clamped first, so zoom::Reset (777) reads as Highest (x8) instead of
    // indexing past the array.
    return Levels[std::size_t(std::clamp(level, Lowest, Highest) - Lowest)];
}
} // namespace

QString label(int level)
{
    return QString::fromLatin1(levelOf(level).label);
}

double halfWidthDays(int level)
{
    // Example: level 1 gives 4 / 24 ≈ 0.1667 days on each side of the centre, an 8-hour window.
    return levelOf(level).halfWidthHours / 24.0;
}

int stepIn(int level)
{
    return std::min(level + 1, Highest);
}

int stepOut(int level)
{
    return std::max(level - 1, Lowest);
}

} // namespace zoom

namespace {
std::int64_t fixedPoint(double value)
{
    // Rounded to ten-thousandths so doubles compare exactly: 21.349999 and 21.35 both become
    // 213500.
    return std::int64_t(std::nearbyint(value * 10000.0));
}
} // namespace

void TemperatureExtent::include(double high, double low)
{
    const std::int64_t h = fixedPoint(high), l = fixedPoint(low);
    // The first include sets both bounds outright, so the zero defaults never take part in a
    // comparison.
    m_high = m_any ? std::max(m_high, h) : h;
    m_low = m_any ? std::min(m_low, l) : l;
    m_any = true;
}

void TemperatureExtent::merge(const TemperatureExtent &other)
{
    // Converted back to degrees for include, which rounds again; a value already on the 1/10000
    // grid comes back as the same integer.
    if (other.m_any)
        include(double(other.m_high) / 10000.0, double(other.m_low) / 10000.0);
}

std::optional<AxisRange> verticalFit(const TemperatureExtent &extent)
{
    // An extent with a single temperature has no span to fit, so the axis is left unchanged.
    if (extent.empty() || extent.high() == extent.low())
        return std::nullopt;
    const double high = double(extent.high()) / 10000.0;
    const double low = double(extent.low()) / 10000.0;
    double span = high - low;
    // Example: 20.0..20.4 has a span of 0.4, widened to 10, so the margin is 1 and the range is
    // 19.0..21.4; the range is not recentred.
    if (span < 1.0)
        span = 10.0;
    const double margin = span / 10.0;
    return AxisRange{low - margin, high + margin};
}

std::int64_t millisecondsOf(double day)
{
    // Day numbers are fractional days and one day is 86,400,000 ms, so 0.5 gives 43,200,000.
    return std::llround(day * 86400000.0);
}

TemperatureExtent extentOf(const SampleSeries &series, std::int64_t fromMs, std::int64_t toMs)
{
    TemperatureExtent extent;
    if (fromMs > toMs)
        return extent;
    // Both comparators convert each sample time to milliseconds, so the bounds are matched at the
    // resolution of fromMs and toMs; series.time must be ascending.
    const auto earlier = [](double t, std::int64_t ms) { return millisecondsOf(t) < ms; };
    const auto later = [](std::int64_t ms, double t) { return ms < millisecondsOf(t); };
    const auto begin = std::lower_bound(series.time.begin(), series.time.end(), fromMs, earlier);
    // The search starts at begin; the exclusive end is the first sample strictly later than toMs,
    // which keeps toMs inclusive.
    const auto end = std::upper_bound(begin, series.time.end(), toMs, later);
    if (begin == end)
        return extent;
    // Temperatures are indexed in step with times, so the same offsets select the window's values.
    const auto first = series.temperature.begin() + (begin - series.time.begin());
    const auto last = series.temperature.begin() + (end - series.time.begin());
    // minmax_element yields the smallest value first, while include takes the high value before
    // the low one.
    const auto [low, high] = std::minmax_element(first, last);
    extent.include(double(*high), double(*low));
    return extent;
}

qsizetype centreIndex(const std::vector<double> &time, double centre)
{
    if (time.empty())
        return -1;
    // Compared to the millisecond: a centre computed as the middle of two times can miss the
    // sample it falls on by a rounding error.
    const std::int64_t centreMs = millisecondsOf(centre);
    const auto at =
        std::lower_bound(time.begin(), time.end(), centreMs,
                         [](double t, std::int64_t ms) { return millisecondsOf(t) < ms; });
    // A centre past every sample falls back to the last one; a hit to the millisecond selects that
    // sample.
    return at == time.end() ? qsizetype(time.size()) - 1 : qsizetype(at - time.begin());
}

std::vector<AxisRange> defrostPeriods(const SampleSeries &series)
{
    constexpr double DayMs = 86400000.0;
    std::vector<AxisRange> periods;
    const qsizetype n = series.size();
    qsizetype start = -1;
    // Runs one step past the end so that a span still open at the last sample gets closed.
    for (qsizetype i = 0; i <= n; ++i) {
        const bool on = i < n && series.defrosting(i);
        const SampleGap *gap = i < n ? series.gaps.endingAt(i) : nullptr;
        // A gap ending at i closes a span even when sample i is also defrosting; the next step
        // then opens a new span at i.
        if (start >= 0 && (!on || gap)) {
            // A span ending at a gap closes at the gap's start, converted from ms to days; one
            // ending at a sample that is not defrosting closes at that sample's time; past the
            // end, it closes at the last sample's time.
            const double end = gap     ? double(gap->fromMs) / DayMs
                               : i < n ? series.time[std::size_t(i)]
                                       : series.time[std::size_t(i - 1)];
            periods.push_back({series.time[std::size_t(start)], end});
            start = -1;
        }
        if (on && start < 0)
            start = i;
    }
    return periods;
}

namespace {

QString limitText(const char *prefix, double temperature)
{
    // Two decimals at most, without trailing zeros: "50", "-18.5".
    return QString::fromUtf8(prefix) +
           QString::number(std::round(temperature * 100) / 100, 'g', 12) + QStringLiteral("℃");
}

} // namespace

QString upperLimitText(double temperature)
{
    return limitText("상한 ", temperature);
}

QString lowerLimitText(double temperature)
{
    return limitText("하한 ", temperature);
}

bool reportsDefrost(const QString &model)
{
    static const QStringList Models = {QStringLiteral("RZ410"), QStringLiteral("RZ520"),
                                       QStringLiteral("RZ610"), QStringLiteral("RZ620"),
                                       QStringLiteral("RZ730")};
    return Models.contains(model, Qt::CaseSensitive);
}

QString pointValueText(float temperature)
{
    // Example: -1234.5 prints as -1234.500, is trimmed to -1234.5, then gets a comma at index 2,
    // giving -1,234.5.
    QString text = QString::number(double(temperature), 'f', 3);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    // A value such as -0.0004 prints as -0.000 and trims to -0, which is shown as 0.
    if (text == QStringLiteral("-0"))
        text = QStringLiteral("0");
    const qsizetype sign = text.startsWith(u'-') ? 1 : 0;
    qsizetype point = text.indexOf(u'.');
    if (point < 0)
        point = text.size();
    // Commas are inserted from the right of the integer part and never directly after a minus
    // sign.
    for (qsizetype at = point - 3; at > sign; at -= 3)
        text.insert(at, u',');
    return text;
}

QString labelHead(double time, float temperature)
{
    return data::fromDayNumber(time).toString(QStringLiteral("yy.M.dd hh:mm  ")) +
           pointValueText(temperature) + QStringLiteral("℃");
}

QString labelTail(const PointState &state, const QString &model)
{
    if (!state.found)
        return {};
    // For a defrost model that was defrosting, the defrost text replaces the output names
    // entirely.
    if (reportsDefrost(model) && state.defrostState)
        return state.defrostMode ? QStringLiteral("  수동제상") : QStringLiteral("  제상");
    // Two blanks before the first output's name, one before the others', whichever are listed.
    QString tail;
    for (int k = 1; k <= 5; ++k) {
        // An output is listed only when its bit is set and k is within outCount.
        if (((state.outputs >> (k - 1)) & 1u) && state.outCount >= k)
            tail += (k == 1 ? QStringLiteral("  ") : QStringLiteral(" ")) + state.outputName[k - 1];
    }
    return tail;
}

} // namespace history
