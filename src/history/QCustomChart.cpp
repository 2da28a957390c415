// The history charts drawn with QCustomPlot, as a module of its own (tarvine_chart) that
// HistoryChart loads when the first chart is made: QCustomPlot and Qt's print support, which it
// links, are then loaded only by a console that opens a history, never at start-up.

// qcustomplot.h uses Qt's foreach, which the project switches off everywhere else.
#undef QT_NO_FOREACH

#include "history/ChartPlot.h"

#include "data/DateTimeText.h"

#include <algorithm>
#include <array>
#include <limits>
#include <qcustomplot.h>

namespace history {

// The samples as chart points, with a point without a value at the start of every gap: the
// chart draws no line through it, so an outage shows as a break in the curve instead of a
// straight line. The chart's point indices therefore differ from the sample rows after a gap.
class ChartPoints {
public:
    QSharedPointer<QCPGraphDataContainer> data = QSharedPointer<QCPGraphDataContainer>::create();
    std::vector<qsizetype> gapRows; // sample rows that follow a gap, ascending
    std::vector<qsizetype> breakAt; // chart index of the break before each of them

    qsizetype samples() const { return data->size() - qsizetype(breakAt.size()); }
    qsizetype chartIndex(qsizetype row) const
    {
        return row + (std::upper_bound(gapRows.begin(), gapRows.end(), row) - gapRows.begin());
    }
    // A break maps to the sample after it.
    qsizetype sampleRow(qsizetype index) const
    {
        return index - (std::lower_bound(breakAt.begin(), breakAt.end(), index) - breakAt.begin());
    }
};

std::shared_ptr<ChartPoints> makeChartPoints(const SampleSeries &series)
{
    auto points = std::make_shared<ChartPoints>();
    const std::vector<SampleGap> &gaps = series.gaps.list();
    // Room made once and every point appended as plain numbers: a year is half a million
    // points, and neither a default value nor a constructor call per point is needed.
    QVector<QCPGraphData> data;
    data.reserve(series.size() + qsizetype(gaps.size()));
    QCPGraphData point;
    const auto append = [&data, &point](double key, double value) {
        point.key = key;
        point.value = value;
        data.append(point);
    };
    auto gap = gaps.begin();
    constexpr double DayMs = 86400000.0;
    for (qsizetype i = 0; i < series.size(); ++i) {
        if (gap != gaps.end() && gap->row == i) {
            points->gapRows.push_back(i);
            points->breakAt.push_back(data.size());
            append(double(gap->fromMs) / DayMs, std::numeric_limits<double>::quiet_NaN());
            ++gap;
        }
        append(series.time[std::size_t(i)], series.temperature[std::size_t(i)]);
    }
    points->data->set(data, true);
    return points;
}

namespace {

const QColor LineColour = QColor::fromRgba(0xFF4466A3);
constexpr double SecondsPerDay = 86400.0;
constexpr int CalloutPixels = 15;

// Ticks of a day-number axis at whole minutes, hours or days, labelled "dd일 hh:mm".
class DayNumberTicker : public QCPAxisTicker {
protected:
    double getTickStep(const QCPRange &range) override
    {
        static const std::array<double, 17> Steps = {
            60,    120,   300,   600,       900,       1800,       3600,       7200,      10800,
            21600, 43200, 86400, 2 * 86400, 7 * 86400, 14 * 86400, 28 * 86400, 56 * 86400};
        const double wanted = range.size() * SecondsPerDay / std::max(1, tickCount());
        for (double step : Steps) {
            if (step >= wanted)
                return step / SecondsPerDay;
        }
        return Steps.back() * std::ceil(wanted / Steps.back()) / SecondsPerDay;
    }
    QString getTickLabel(double tick, const QLocale &, QChar, int) override
    {
        // Whole minutes: a tick computed as a multiple of the step can miss by a rounding error.
        const double minute = std::round(tick * 1440.0) / 1440.0;
        return data::fromDayNumber(minute).toString(QStringLiteral("dd일 hh:mm"));
    }
};

const QColor ShadeColour = QColor(0xDD, 0xEE, 0xFF);
const QColor LevelColour = QColor(0xD0, 0x30, 0x30);

// A right-button drag draws the zoom rectangle; a left-button drag pans.
class Plot : public QCustomPlot {
public:
    using QCustomPlot::QCustomPlot;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        setSelectionRectMode(event->button() == Qt::RightButton ? QCP::srmZoom : QCP::srmNone);
        QCustomPlot::mousePressEvent(event);
    }
};

// Spans of time filled from the bottom to the top of the plot, behind the grid and the line.
// Only the spans inside the visible range are drawn, found by bisection, so a year of defrost
// cycles costs a repaint no more than the few on screen.
class ShadedPeriods : public QCPLayerable {
public:
    ShadedPeriods(QCustomPlot *plot, QCPAxis *time)
        : QCPLayerable(plot, QStringLiteral("background")), m_time(time)
    {
    }
    std::vector<AxisRange> periods; // ascending, not overlapping

protected:
    void applyDefaultAntialiasingHint(QCPPainter *painter) const override
    {
        painter->setAntialiasing(false);
    }
    QRect clipRect() const override { return m_time->axisRect()->rect(); }
    void draw(QCPPainter *painter) override
    {
        const QCPRange visible = m_time->range();
        const QRect plot = m_time->axisRect()->rect();
        auto at = std::lower_bound(
            periods.begin(), periods.end(), visible.lower,
            [](const AxisRange &period, double time) { return period.upper < time; });
        painter->setPen(Qt::NoPen);
        painter->setBrush(ShadeColour);
        for (; at != periods.end() && at->lower <= visible.upper; ++at) {
            const double left = m_time->coordToPixel(at->lower);
            const double right = m_time->coordToPixel(at->upper);
            painter->drawRect(QRectF(QPointF(left, plot.top()), QPointF(right, plot.bottom())));
        }
    }

private:
    QCPAxis *m_time;
};

// The plot of a HistoryChart (see there for what each method does).
class QCustomChartPlot : public ChartPlot {
public:
    QCustomChartPlot(const QString &name, const QString &seriesName, QWidget *parent,
                     std::function<void(int x)> pressed);
    ~QCustomChartPlot() override;

    QWidget *widget() override { return m_plot; }
    void setPoints(std::shared_ptr<ChartPoints> points) override;
    qsizetype pointCount() const override;
    std::size_t pointBytes() const override;
    AxisRange horizontalRange() const override;
    void setHorizontalRange(AxisRange range) override;
    AxisRange verticalRange() const override;
    void setVerticalRange(AxisRange range) override;
    void allowPanning(bool allowed) override;
    void setTitle(const QString &title) override;
    QString title() const override;
    void setShadedPeriods(std::vector<AxisRange> periods) override;
    const std::vector<AxisRange> &shadedPeriods() const override;
    void setLevelLines(const std::vector<ChartLevelLine> &lines) override;
    std::vector<ChartLevelLine> levelLines() const override;
    void setLabel(qsizetype index, const QString &text) override;
    QString labelText() const override;
    QString drawnLabelText() const override { return m_drawnLabel; }
    qsizetype labelIndex() const override { return m_labelIndex; }
    void setLabelPixels(int pixels) override;
    QRect labelBox() const override;
    qsizetype pointRightOf(int x) const override;
    double pixelOf(double time) const override;
    void replot() override;
    QImage toImage() override;

private:
    // Centred over its point, the label would run off the plot near either edge: there it leans
    // to the inside instead.
    void keepLabelInside();

    Plot *m_plot;
    QCPItemLine *m_tail;
    QCPItemText *m_label;
    ShadedPeriods *m_shaded;
    std::vector<std::pair<QCPItemStraightLine *, QCPItemText *>> m_levels;
    std::shared_ptr<ChartPoints> m_points;
    QString m_drawnLabel;
    qsizetype m_labelIndex = -1;
};

} // namespace

QCustomChartPlot::QCustomChartPlot(const QString &name, const QString &seriesName, QWidget *parent,
                                   std::function<void(int x)> pressed)
    : m_plot(new Plot(parent))
{
    m_plot->setObjectName(name + QStringLiteral("Plot"));
    m_plot->setNoAntialiasingOnDrag(true);
    m_plot->setPlottingHint(QCP::phCacheLabels, true);
    // The line of a long period zigzags between the lowest and highest sample of every pixel
    // column; stroked as one polyline its outline overlaps itself thousands of times and the
    // raster fill takes seconds. Drawn segment by segment it takes milliseconds.
    m_plot->setPlottingHint(QCP::phFastPolylines, true);

    QCPAxis *time = m_plot->xAxis2;
    time->setVisible(true);
    time->setTicker(QSharedPointer<DayNumberTicker>::create());
    m_plot->xAxis->setVisible(false);
    m_plot->yAxis->setRange(-30, 70);

    QCPGraph *graph = m_plot->addGraph(time, m_plot->yAxis);
    graph->setName(seriesName);
    graph->setPen(QPen(LineColour, 2));
    graph->setLineStyle(QCPGraph::lsLine);
    graph->setAdaptiveSampling(true);
    graph->removeFromLegend();

    QCPAxisRect *rect = m_plot->axisRect();
    rect->setRangeDragAxes(time, m_plot->yAxis);
    rect->setRangeZoomAxes(time, m_plot->yAxis);
    m_plot->setInteraction(QCP::iRangeDrag, true);
    m_plot->selectionRect()->setPen(QPen(QColor(0xC0, 0xC0, 0xC0)));
    m_plot->selectionRect()->setBrush(Qt::NoBrush);

    // The label: a tail of 15 pixels up from the point and the text above it.
    auto *tail = m_tail = new QCPItemLine(m_plot);
    tail->setObjectName(QStringLiteral("tail"));
    tail->start->setAxes(time, m_plot->yAxis);
    tail->end->setParentAnchor(tail->start);
    tail->end->setType(QCPItemPosition::ptAbsolute);
    tail->end->setCoords(0, -CalloutPixels);
    tail->setPen(QPen(Qt::darkGray));
    auto *text = m_label = new QCPItemText(m_plot);
    text->setObjectName(QStringLiteral("label"));
    text->position->setParentAnchor(tail->end);
    text->position->setType(QCPItemPosition::ptAbsolute);
    text->position->setCoords(0, 0);
    text->setPositionAlignment(Qt::AlignBottom | Qt::AlignHCenter);
    text->setBrush(QColor(0xFF, 0xFF, 0xE1));
    text->setPen(QPen(Qt::darkGray));
    text->setPadding(QMargins(4, 2, 4, 2));
    tail->setVisible(false);
    text->setVisible(false);
    QObject::connect(m_plot, &QCustomPlot::afterLayout, m_plot, [this] { keepLabelInside(); });
    QObject::connect(m_plot, &QCustomPlot::afterReplot, m_plot,
                     [this] { m_drawnLabel = m_label->visible() ? m_label->text() : QString(); });
    m_shaded = new ShadedPeriods(m_plot, time);

    QObject::connect(m_plot, &QCustomPlot::mousePress, m_plot,
                     [pressed = std::move(pressed)](QMouseEvent *event) {
                         pressed(qRound(event->position().x()));
                     });
}

// The plot widget goes with the plot, and with it the connections to this object.
QCustomChartPlot::~QCustomChartPlot()
{
    delete m_plot;
}

void QCustomChartPlot::setPoints(std::shared_ptr<ChartPoints> points)
{
    m_points = std::move(points);
    m_plot->graph(0)->setData(m_points ? m_points->data
                                       : QSharedPointer<QCPGraphDataContainer>::create());
    setLabel(-1, {});
}

qsizetype QCustomChartPlot::pointCount() const
{
    return m_points ? m_points->samples() : 0;
}

std::size_t QCustomChartPlot::pointBytes() const
{
    return std::size_t(m_plot->graph(0)->dataCount()) * sizeof(QCPGraphData);
}

AxisRange QCustomChartPlot::horizontalRange() const
{
    const QCPRange r = m_plot->xAxis2->range();
    return {r.lower, r.upper};
}

void QCustomChartPlot::setHorizontalRange(AxisRange range)
{
    m_plot->xAxis2->setRange(range.lower, range.upper);
}

AxisRange QCustomChartPlot::verticalRange() const
{
    const QCPRange r = m_plot->yAxis->range();
    return {r.lower, r.upper};
}

void QCustomChartPlot::setVerticalRange(AxisRange range)
{
    m_plot->yAxis->setRange(range.lower, range.upper);
}

void QCustomChartPlot::allowPanning(bool allowed)
{
    m_plot->axisRect()->setRangeDrag(allowed ? Qt::Horizontal | Qt::Vertical : Qt::Orientations());
}

void QCustomChartPlot::setTitle(const QString &title)
{
    QCPLayoutGrid *grid = m_plot->plotLayout();
    auto *element =
        grid->rowCount() > 1 ? qobject_cast<QCPTextElement *>(grid->element(0, 0)) : nullptr;
    if (title.isEmpty()) {
        if (element) {
            grid->remove(element);
            grid->simplify();
        }
        return;
    }
    if (!element) {
        grid->insertRow(0);
        element = new QCPTextElement(m_plot);
        element->setObjectName(QStringLiteral("title"));
        grid->addElement(0, 0, element);
    }
    element->setText(title);
}

QString QCustomChartPlot::title() const
{
    QCPLayoutGrid *grid = m_plot->plotLayout();
    auto *element =
        grid->rowCount() > 1 ? qobject_cast<QCPTextElement *>(grid->element(0, 0)) : nullptr;
    return element ? element->text() : QString();
}

void QCustomChartPlot::setShadedPeriods(std::vector<AxisRange> periods)
{
    m_shaded->periods = std::move(periods);
}

const std::vector<AxisRange> &QCustomChartPlot::shadedPeriods() const
{
    return m_shaded->periods;
}

void QCustomChartPlot::setLevelLines(const std::vector<ChartLevelLine> &lines)
{
    for (auto [line, text] : m_levels) {
        m_plot->removeItem(text);
        m_plot->removeItem(line);
    }
    m_levels.clear();
    for (const ChartLevelLine &level : lines) {
        // Across the whole plot at the level: x in the plot's fractions, y in degrees.
        auto *line = new QCPItemStraightLine(m_plot);
        line->setObjectName(QStringLiteral("level"));
        line->setPen(QPen(LevelColour, 1, Qt::DashLine));
        for (QCPItemPosition *end : {line->point1, line->point2}) {
            end->setTypeX(QCPItemPosition::ptAxisRectRatio);
            end->setTypeY(QCPItemPosition::ptPlotCoords);
            end->setAxes(m_plot->xAxis2, m_plot->yAxis);
        }
        line->point1->setCoords(0, level.value);
        line->point2->setCoords(1, level.value);
        // Under the temperature line and the point label, with the grid.
        line->setLayer(QStringLiteral("grid"));
        auto *text = new QCPItemText(m_plot);
        text->setObjectName(QStringLiteral("levelText"));
        text->position->setTypeX(QCPItemPosition::ptAxisRectRatio);
        text->position->setTypeY(QCPItemPosition::ptPlotCoords);
        text->position->setAxes(m_plot->xAxis2, m_plot->yAxis);
        text->position->setCoords(1, level.value);
        text->setPositionAlignment(Qt::AlignRight |
                                   (level.textBelow ? Qt::AlignTop : Qt::AlignBottom));
        text->setPadding(QMargins(2, 0, 4, 1));
        text->setColor(LevelColour);
        text->setText(level.text);
        text->setClipToAxisRect(true);
        text->setLayer(QStringLiteral("grid"));
        m_levels.emplace_back(line, text);
    }
}

std::vector<ChartLevelLine> QCustomChartPlot::levelLines() const
{
    std::vector<ChartLevelLine> lines;
    for (auto [line, text] : m_levels)
        lines.push_back({line->point1->coords().y(), text->text(),
                         bool(text->positionAlignment() & Qt::AlignTop)});
    return lines;
}

void QCustomChartPlot::setLabel(qsizetype index, const QString &text)
{
    QCPItemLine *tail = m_tail;
    QCPItemText *label = m_label;
    const bool shown = index >= 0 && index < pointCount() && !text.isEmpty();
    m_labelIndex = shown ? index : -1;
    tail->setVisible(shown);
    label->setVisible(shown);
    label->setText(shown ? text : QString());
    if (shown) {
        const QCPGraphData &point =
            *(m_plot->graph(0)->data()->constBegin() + m_points->chartIndex(index));
        tail->start->setCoords(point.key, point.value);
    }
}

void QCustomChartPlot::keepLabelInside()
{
    if (!m_label->visible())
        return;
    const QRect plot = m_plot->axisRect()->rect();
    const QMargins padding = m_label->padding();
    const int half =
        (QFontMetrics(m_label->font()).boundingRect(QRect(), 0, m_label->text()).width() +
         padding.left() + padding.right()) /
            2 +
        1;
    const double x = m_tail->start->pixelPosition().x();
    Qt::Alignment across = Qt::AlignHCenter;
    if (x + half > plot.right())
        across = Qt::AlignRight;
    else if (x - half < plot.left())
        across = Qt::AlignLeft;
    m_label->setPositionAlignment(Qt::AlignBottom | across);
}

QRect QCustomChartPlot::labelBox() const
{
    if (!m_label->visible())
        return {};
    return QRectF(m_label->topLeft->pixelPosition(), m_label->bottomRight->pixelPosition())
        .toAlignedRect();
}

QString QCustomChartPlot::labelText() const
{
    return m_label->text();
}

void QCustomChartPlot::setLabelPixels(int pixels)
{
    QFont font = m_label->font();
    font.setPixelSize(std::max(1, pixels));
    m_label->setFont(font);
}

qsizetype QCustomChartPlot::pointRightOf(int x) const
{
    const QCPGraphDataContainer &points = *m_plot->graph(0)->data();
    const QCPRange visible = m_plot->xAxis2->range();
    const auto first = points.findBegin(visible.lower, false);
    const auto last = points.findEnd(visible.upper, false);
    // Pixel positions grow with time, so the first point right of x is found by bisection.
    const auto at = std::partition_point(first, last, [&](const QCPGraphData &point) {
        return m_plot->xAxis2->coordToPixel(point.key) <= x;
    });
    return at == last ? -1 : m_points->sampleRow(qsizetype(at - points.constBegin()));
}

double QCustomChartPlot::pixelOf(double time) const
{
    return m_plot->xAxis2->coordToPixel(time);
}

void QCustomChartPlot::replot()
{
    // Where several samples share a pixel column the line is a dense zigzag: drawn without
    // antialiasing it looks the same and takes a fraction of the time. Sparse lines stay smooth.
    QCPGraph *graph = m_plot->graph(0);
    const QCPRange visible = m_plot->xAxis2->range();
    const auto &points = *graph->data();
    const auto shown = points.findEnd(visible.upper) - points.findBegin(visible.lower);
    const bool sparse = shown <= m_plot->axisRect()->width();
    graph->setAntialiased(sparse);
    QPen pen = graph->pen();
    pen.setWidth(sparse ? 2 : 1);
    pen.setCosmetic(!sparse);
    graph->setPen(pen);
    m_plot->replot(QCustomPlot::rpImmediateRefresh);
}

QImage QCustomChartPlot::toImage()
{
    return m_plot->toPixmap(m_plot->width(), m_plot->height()).toImage();
}

} // namespace history

extern "C" Q_DECL_EXPORT std::shared_ptr<history::ChartPoints>
tarvine_make_chart_points(const history::SampleSeries &series)
{
    return history::makeChartPoints(series);
}

extern "C" Q_DECL_EXPORT history::ChartPlot *
tarvine_create_chart_plot(const QString &name, const QString &seriesName, QWidget *parent,
                          std::function<void(int x)> pressed)
{
    return new history::QCustomChartPlot(name, seriesName, parent, std::move(pressed));
}
