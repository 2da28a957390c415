#pragma once

#include "history/ChartPlot.h"

#include <QWidget>
#include <memory>
#include <vector>

namespace history {

// The points of one load, built once and shared by every chart that shows them (a chart keeps a
// reference, not a copy): 16 bytes a sample. Built by the chart module; when that cannot be
// loaded, throws a ConsoleError whose message asks to start the program again.
std::shared_ptr<ChartPoints> makeChartPoints(const SampleSeries &series);

// A history chart (Chart1, Chart2): the temperature line over day-number time, the time axis on
// top with "dd일 hh:mm" labels, left-drag panning, right-drag rectangle zoom, and one label at the
// selected point with a short tail. Drawing a long period stays fast because the line is drawn
// with min/max decimation per pixel column (adaptive sampling). The charting library itself is in
// the module tarvine_chart, behind ChartPlot, which no other class sees; a chart made while that
// module cannot be loaded shows the console's message to start the program again in its place
// and draws nothing.
class HistoryChart : public QWidget {
    Q_OBJECT
public:
    HistoryChart(const QString &name, const QString &seriesName, QWidget *parent = nullptr);
    ~HistoryChart() override;

    void setPoints(std::shared_ptr<ChartPoints> points);
    qsizetype pointCount() const;
    // Bytes the chart's points take (shared with the other chart showing the same load).
    std::size_t pointBytes() const;

    AxisRange horizontalRange() const;
    void setHorizontalRange(AxisRange range);
    AxisRange verticalRange() const;
    void setVerticalRange(AxisRange range);

    // Panning by mouse in both directions (on at start-up).
    void allowPanning(bool allowed);
    // A title line above the plot (empty: none), as an exported picture carries it.
    void setTitle(const QString &title);
    QString title() const;

    // Spans of time shaded behind the line (when the controller was defrosting).
    void setShadedPeriods(std::vector<AxisRange> periods);
    const std::vector<AxisRange> &shadedPeriods() const;

    // Dashed horizontal lines across the plot, each with its text at the right end (the alarm
    // limits); they do not take part in any fit of the vertical range.
    using LevelLine = ChartLevelLine;
    void setLevelLines(const std::vector<LevelLine> &lines);
    std::vector<LevelLine> levelLines() const;

    // The one label: `text` at sample `index` (-1 or an empty text: no label).
    void setLabel(qsizetype index, const QString &text);
    QString labelText() const;
    // The label's text as the chart last drew it on screen (empty when none was drawn).
    QString drawnLabelText() const;
    qsizetype labelIndex() const;
    void setLabelPixels(int pixels);
    // Where the label was last drawn, in the chart's pixels (empty while none is shown).
    QRect labelBox() const;

    // The point a click at horizontal pixel x selects: among the visible points, the first whose
    // pixel position lies right of x; -1 when there is none.
    qsizetype pointRightOf(int x) const;
    // Horizontal pixel of a time (for tests and clicks).
    double pixelOf(double time) const;

    // Draws again now (a queued repaint would come after the caller's measurements).
    void replot();
    // The chart as a picture at its current size.
    QImage toImage();

signals:
    // A mouse button went down at horizontal pixel x.
    void pressed(int x);

private:
    std::unique_ptr<ChartPlot> m_plot;
};

} // namespace history
