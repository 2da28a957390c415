#include "history/ChartZoom.h"

#include "data/DateTimeText.h"
#include "history/HistoryChart.h"
#include "history/HistoryRead.h"
#include "widgets/ClickableLabel.h"

namespace history {

namespace {

constexpr double EightHours = 1.0 / 3.0;

double dayOf(const QString &text)
{
    return data::toDayNumber(data::parseDateTime(text));
}

} // namespace

ChartZoom::ChartZoom(HistoryChart &chart, widgets::ClickableLabel &label, Reach reach)
    : m_chart(chart), m_label(label), m_reach(reach)
{
}

AxisRange ChartZoom::resetWindow(const LoadedHistory &loaded) const
{
    const bool whole = m_reach == Reach::WholeLoad;
    if (!loaded.samples->empty()) {
        const double first = loaded.firstTime(), last = loaded.lastTime();
        return whole ? AxisRange{first - EightHours, last} : AxisRange{last - EightHours, last};
    }
    // Nothing to show: the axis shows the period asked for (or stays, for a period that ends
    // before it starts).
    const double from = dayOf(loaded.from), to = dayOf(loaded.to);
    if (to < from)
        return m_chart.horizontalRange();
    return whole ? AxisRange{from - EightHours, to} : AxisRange{to - EightHours, to};
}

AxisRange ChartZoom::apply(const LoadedHistory &loaded)
{
    AxisRange window;
    if (m_level == zoom::Reset) {
        // A load always resets the window, wherever the old one was.
        m_label.setText(zoom::label(zoom::Default));
        window = resetWindow(loaded);
        m_level = zoom::Default;
        m_centre = window.centre();
    } else {
        m_centre = m_chart.horizontalRange().centre();
        m_label.setText(zoom::label(m_level));
        const double half = zoom::halfWidthDays(m_level);
        window = {m_centre - half, m_centre + half};
    }
    m_chart.setHorizontalRange(window);
    return window;
}

} // namespace history
