#pragma once

#include "history/SampleSeries.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace history {

// The chart's rules without a widget: zoom levels, the vertical fit, the labelled point, the
// label's text.

// Zoom levels -1..4; Reset marks the window reset that follows every load.
namespace zoom {
constexpr int Reset = 777;
constexpr int Lowest = -1;
constexpr int Highest = 4;
constexpr int Default = 1;
QString label(int level);        // "x(-4)", "x(-2)", "x1", "x2", "x4", "x8"
double halfWidthDays(int level); // 12 h, 8 h, 4 h, 2 h, 1 h, 30 min
int stepIn(int level);           // one level closer, at most Highest
int stepOut(int level);          // one level wider, at least Lowest
} // namespace zoom

struct AxisRange {
    double lower = 0;
    double upper = 0;
    double centre() const { return (lower + upper) / 2; }
    friend bool operator==(const AxisRange &, const AxisRange &) = default;
};

// Highest and lowest temperature found in a window, in ten-thousandths of a degree (the
// database's values read as fixed-point numbers with four decimals). Parts of a window can be
// found apart and merged; a part with no samples adds nothing.
class TemperatureExtent {
public:
    void include(double high, double low);
    void merge(const TemperatureExtent &other);
    bool empty() const { return !m_any; }
    std::int64_t high() const { return m_high; }
    std::int64_t low() const { return m_low; }

private:
    bool m_any = false;
    std::int64_t m_high = 0;
    std::int64_t m_low = 0;
};

// The vertical range fitted to a window's temperatures: a tenth of the span above and below, and
// a span under one degree widened to ten. None (leave the axis) when the window has no samples or
// a single temperature.
std::optional<AxisRange> verticalFit(const TemperatureExtent &extent);

// Milliseconds since the day-number epoch, as the statements compare times.
std::int64_t millisecondsOf(double day);

// The extent of the loaded samples with times in [fromMs, toMs] (inclusive; times in ms).
TemperatureExtent extentOf(const SampleSeries &series, std::int64_t fromMs, std::int64_t toMs);

// The labelled point after a zoom step: the first sample at or after the window's centre, the
// last sample when none is, -1 without samples.
qsizetype centreIndex(const std::vector<double> &time, double centre);

// What the sample at a labelled point was doing, read by the label statement.
struct PointState {
    bool found = false;
    std::uint8_t outputs = 0; // bit k-1: DOut k
    int outCount = 0;
    bool defrostMode = false;  // manual defrost
    bool defrostState = false; // defrosting
    QString outputName[5];
};

// The models whose defrost state replaces the outputs in a label.
bool reportsDefrost(const QString &model);

// "yy.M.dd hh:mm  " + temperature + "℃": the landscape label, and the start of the portrait one.
QString labelHead(double time, float temperature);
// The portrait label's tail: the defrost text of a defrosting defrost model, otherwise the names
// of the outputs that were on and exist on the model (two blanks before K1's name, one before
// the others': "  A B").
QString labelTail(const PointState &state, const QString &model);

// The spans in which the controller was defrosting: from a sample with the defrost state on to
// the first sample after it without, or to the start of a gap that follows the last one
// (an open span ends at the last sample). Ascending, not overlapping.
std::vector<AxisRange> defrostPeriods(const SampleSeries &series);

// The text beside an alarm limit line: "상한 {t}℃" / "하한 {t}℃".
QString upperLimitText(double temperature);
QString lowerLimitText(double temperature);

// The temperature as a chart point shows it: thousands separators, at most three decimals.
QString pointValueText(float temperature);

} // namespace history
