#pragma once

#include "history/ChartRules.h"
#include "history/SampleSeries.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace history {

// The points of one load in the charting library's own form, built once and shared by every
// chart that shows them.
class ChartPoints;

// A dashed horizontal line across the plot with its text at the right end (an alarm limit).
struct ChartLevelLine {
    double value = 0;
    QString text;
    bool textBelow = false; // the text under the line (an upper limit keeps it inside)
};

// The drawing under a HistoryChart. The charting library (QCustomPlot, with Qt's print support)
// lives in the module tarvine_chart, loaded when the first chart is made: a console that opens no
// history never loads it. The methods are HistoryChart's; see there.
class ChartPlot {
public:
    virtual ~ChartPlot() = default;

    // The widget that shows the plot, owned by the parent it was made with.
    virtual QWidget *widget() = 0;

    virtual void setPoints(std::shared_ptr<ChartPoints> points) = 0;
    virtual qsizetype pointCount() const = 0;
    virtual std::size_t pointBytes() const = 0;
    virtual AxisRange horizontalRange() const = 0;
    virtual void setHorizontalRange(AxisRange range) = 0;
    virtual AxisRange verticalRange() const = 0;
    virtual void setVerticalRange(AxisRange range) = 0;
    virtual void allowPanning(bool allowed) = 0;
    virtual void setTitle(const QString &title) = 0;
    virtual QString title() const = 0;
    virtual void setShadedPeriods(std::vector<AxisRange> periods) = 0;
    virtual const std::vector<AxisRange> &shadedPeriods() const = 0;
    virtual void setLevelLines(const std::vector<ChartLevelLine> &lines) = 0;
    virtual std::vector<ChartLevelLine> levelLines() const = 0;
    virtual void setLabel(qsizetype index, const QString &text) = 0;
    virtual QString labelText() const = 0;
    virtual QString drawnLabelText() const = 0;
    virtual qsizetype labelIndex() const = 0;
    virtual void setLabelPixels(int pixels) = 0;
    virtual QRect labelBox() const = 0;
    virtual qsizetype pointRightOf(int x) const = 0;
    virtual double pixelOf(double time) const = 0;
    virtual void replot() = 0;
    virtual QImage toImage() = 0;
};

// What the module tarvine_chart exports: the points of a load, and a plot in `parent` named
// `name` (its widget `name` + "Plot") whose mouse presses at horizontal pixel x call `pressed`.
using MakeChartPoints = std::shared_ptr<ChartPoints> (*)(const SampleSeries &series);
using CreateChartPlot = ChartPlot *(*)(const QString &name, const QString &seriesName,
                                       QWidget *parent, std::function<void(int x)> pressed);

} // namespace history
