/*
 * Builds each history chart around a ChartPlot made by the chart module tarvine_chart, whose
 * factory function is looked up by name when the chart is made. When that lookup gives nothing, a
 * fallback plot takes its place: it shows the restart message and only keeps the ranges, title,
 * shading and level lines it is given. HistoryChart lays the plot's widget out with no margins,
 * turns the plot's press callback into its pressed signal and forwards every other call to the
 * plot. makeChartPoints builds a load's shared points through the same module, but requires the
 * module to be there.
 */
#include "history/HistoryChart.h"

#include "app/Module.h"

#include <QLabel>
#include <QVBoxLayout>

namespace history {

namespace {

const QString ChartModule = QStringLiteral("tarvine_chart");

// In place of the plot while the chart module cannot be loaded: the message to start the program
// again, and the ranges and lines the history sets kept as they are given, so that the screen
// around it works on.
class MissingChartPlot : public ChartPlot {
public:
    MissingChartPlot(const QString &name, QWidget *parent)
        : m_label(new QLabel(QStringLiteral("프로그램을 재 실행하여 시도해주세요."), parent))
    {
        // Gives the message label a name of its own, e.g. "Chart1Plot" for the chart named Chart1.
        m_label->setObjectName(name + QStringLiteral("Plot"));
        m_label->setAlignment(Qt::AlignCenter);
    }
    // Deleting the label here does not clash with Qt's parent deletion: the plot is a member of
    // HistoryChart, so it is destroyed before the QWidget base deletes its children, and a deleted
    // child leaves its parent's list.
    ~MissingChartPlot() override { delete m_label; }

    QWidget *widget() override { return m_label; }
    // The points are dropped, so the counts below stay 0 whatever a load hands in.
    void setPoints(std::shared_ptr<ChartPoints>) override {}
    qsizetype pointCount() const override { return 0; }
    std::size_t pointBytes() const override { return 0; }
    // The ranges are stored as given, so the history's zoom and fitting read back exactly what
    // they set. Until then they hold the defaults below.
    AxisRange horizontalRange() const override { return m_horizontal; }
    void setHorizontalRange(AxisRange range) override { m_horizontal = range; }
    AxisRange verticalRange() const override { return m_vertical; }
    void setVerticalRange(AxisRange range) override { m_vertical = range; }
    void allowPanning(bool) override {}
    void setTitle(const QString &title) override { m_title = title; }
    QString title() const override { return m_title; }
    void setShadedPeriods(std::vector<AxisRange> periods) override
    {
        m_shaded = std::move(periods);
    }
    const std::vector<AxisRange> &shadedPeriods() const override { return m_shaded; }
    void setLevelLines(const std::vector<ChartLevelLine> &lines) override { m_levels = lines; }
    std::vector<ChartLevelLine> levelLines() const override { return m_levels; }
    void setLabel(qsizetype, const QString &) override {}
    QString labelText() const override { return {}; }
    QString drawnLabelText() const override { return {}; }
    // -1 means no label and, in pointRightOf below, no point, so a click on this plot selects
    // nothing.
    qsizetype labelIndex() const override { return -1; }
    void setLabelPixels(int) override {}
    QRect labelBox() const override { return {}; }
    qsizetype pointRightOf(int) const override { return -1; }
    // Every time maps to pixel 0.
    double pixelOf(double) const override { return 0; }
    void replot() override {}
    // The exported picture is the message label as it is currently drawn.
    QImage toImage() override { return m_label->grab().toImage(); }

private:
    QLabel *m_label;
    AxisRange m_horizontal{0, 1};
    AxisRange m_vertical{-30, 70};
    QString m_title;
    std::vector<AxisRange> m_shaded;
    std::vector<ChartLevelLine> m_levels;
};

// The pressed callback goes only to a module plot; the fallback never calls it, so such a chart
// never emits pressed.
std::unique_ptr<ChartPlot> createPlot(const QString &name, const QString &seriesName,
                                      QWidget *parent, std::function<void(int x)> pressed)
{
    // Looked up for each chart (two a console): a loaded module is only counted again.
    const auto create = reinterpret_cast<CreateChartPlot>(
        app::moduleFunction(ChartModule, "tarvine_create_chart_plot", nullptr));
    // A null lookup result means the module or its function could not be found; the chart is still
    // built, showing the message.
    if (!create)
        return std::make_unique<MissingChartPlot>(name, parent);
    // The module returns a raw pointer that the chart then owns; it is deleted when the chart is.
    return std::unique_ptr<ChartPlot>(create(name, seriesName, parent, std::move(pressed)));
}

} // namespace

std::shared_ptr<ChartPoints> makeChartPoints(const SampleSeries &series)
{
    // Looked up at every load, as the charts are at every making: a loaded module is only
    // counted again, a missing one is reported each time.
    const auto make = reinterpret_cast<MakeChartPoints>(
        app::requiredModuleFunction(ChartModule, "tarvine_make_chart_points"));
    // No null check: the required lookup throws instead, as the header describes, so make is
    // always callable here.
    return make(series);
}

HistoryChart::HistoryChart(const QString &name, const QString &seriesName, QWidget *parent)
    : QWidget(parent),
      m_plot(createPlot(name, seriesName, this, [this](int x) { emit pressed(x); }))
{
    setObjectName(name);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Zero margins let the plot's widget fill the whole chart. The layout and the widget belong to
    // the chart from here on.
    layout->addWidget(m_plot->widget());
}

HistoryChart::~HistoryChart() = default;

// Each method from here on forwards unchanged to the plot, so when the module is missing, the
// behaviour is MissingChartPlot's.
void HistoryChart::setPoints(std::shared_ptr<ChartPoints> points)
{
    m_plot->setPoints(std::move(points));
}

qsizetype HistoryChart::pointCount() const
{
    return m_plot->pointCount();
}

std::size_t HistoryChart::pointBytes() const
{
    return m_plot->pointBytes();
}

AxisRange HistoryChart::horizontalRange() const
{
    return m_plot->horizontalRange();
}

void HistoryChart::setHorizontalRange(AxisRange range)
{
    m_plot->setHorizontalRange(range);
}

AxisRange HistoryChart::verticalRange() const
{
    return m_plot->verticalRange();
}

void HistoryChart::setVerticalRange(AxisRange range)
{
    m_plot->setVerticalRange(range);
}

void HistoryChart::allowPanning(bool allowed)
{
    m_plot->allowPanning(allowed);
}

void HistoryChart::setTitle(const QString &title)
{
    m_plot->setTitle(title);
}

QString HistoryChart::title() const
{
    return m_plot->title();
}

void HistoryChart::setShadedPeriods(std::vector<AxisRange> periods)
{
    m_plot->setShadedPeriods(std::move(periods));
}

const std::vector<AxisRange> &HistoryChart::shadedPeriods() const
{
    return m_plot->shadedPeriods();
}

void HistoryChart::setLevelLines(const std::vector<LevelLine> &lines)
{
    m_plot->setLevelLines(lines);
}

std::vector<HistoryChart::LevelLine> HistoryChart::levelLines() const
{
    return m_plot->levelLines();
}

void HistoryChart::setLabel(qsizetype index, const QString &text)
{
    m_plot->setLabel(index, text);
}

QString HistoryChart::labelText() const
{
    return m_plot->labelText();
}

QString HistoryChart::drawnLabelText() const
{
    return m_plot->drawnLabelText();
}

qsizetype HistoryChart::labelIndex() const
{
    return m_plot->labelIndex();
}

void HistoryChart::setLabelPixels(int pixels)
{
    m_plot->setLabelPixels(pixels);
}

QRect HistoryChart::labelBox() const
{
    return m_plot->labelBox();
}

qsizetype HistoryChart::pointRightOf(int x) const
{
    return m_plot->pointRightOf(x);
}

double HistoryChart::pixelOf(double time) const
{
    return m_plot->pixelOf(time);
}

void HistoryChart::replot()
{
    m_plot->replot();
}

QImage HistoryChart::toImage()
{
    return m_plot->toImage();
}

} // namespace history
