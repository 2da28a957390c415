#pragma once

#include "history/ChartRules.h"

namespace widgets {
class ClickableLabel;
}

namespace history {

class HistoryChart;
struct LoadedHistory;

// One chart's zoom: its level, the centre of its window and the label that shows the level. The
// portrait chart resets to the whole load and eight hours before it, the landscape chart to the
// load's last eight hours.
class ChartZoom {
public:
    enum class Reach { WholeLoad, LastEightHours };

    ChartZoom(HistoryChart &chart, widgets::ClickableLabel &label, Reach reach);

    HistoryChart &chart() const { return m_chart; }
    int level() const { return m_level; }
    double centre() const { return m_centre; }

    void reset() { m_level = zoom::Reset; } // the next apply frames the new load
    void stepIn() { m_level = zoom::stepIn(m_level); }
    void stepOut() { m_level = zoom::stepOut(m_level); }
    void toDefault() { m_level = zoom::Default; }
    void takeLevel(const ChartZoom &other) { m_level = other.m_level; }

    // Sets the chart's horizontal window for the level and shows the level; returns the window.
    // A zoom step keeps the window's centre where the chart has it now (the operator may have
    // panned).
    AxisRange apply(const LoadedHistory &loaded);

private:
    AxisRange resetWindow(const LoadedHistory &loaded) const;

    HistoryChart &m_chart;
    widgets::ClickableLabel &m_label;
    Reach m_reach;
    int m_level = zoom::Default;
    double m_centre = 0;
};

} // namespace history
