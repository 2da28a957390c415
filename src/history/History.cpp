#include "history/History.h"

#include "app/ConsoleError.h"

#include "app/Clock.h"
#include "app/Shell.h"
#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "data/DateTimeText.h"
#include "data/Query.h"
#include "history/HistoryChart.h"
#include "history/HistoryScreen.h"
#include "history/HistoryStatements.h"
#include "history/RunTimes.h"
#include "widgets/ClickableLabel.h"

#include <QDateEdit>
#include <QLabel>
#include <QTimeEdit>
#include <QTimer>
#include <cmath>

namespace history {

namespace {

constexpr double EightHours = 1.0 / 3.0;
const QString DateFormat = QStringLiteral("yyyy-MM-dd");
const QString TimeFormat = QStringLiteral("hh:mm:ss");

double dayOf(const QString &text)
{
    return data::toDayNumber(data::parseDateTime(text));
}

// Whole seconds, as the statements write a window's bounds.
std::int64_t wholeSeconds(std::int64_t ms)
{
    return ms >= 0 ? ms / 1000 * 1000 : -((-ms + 999) / 1000 * 1000);
}

QString periodText(const QDate &date, const QTime &time)
{
    return date.toString(DateFormat) + u' ' + time.toString(TimeFormat);
}

} // namespace

// One chart's zoom state and the controls that show it.
struct History::ChartZoom {
    HistoryChart *chart;
    widgets::ClickableLabel *label;
    int &level;
    double &centre;
    bool portrait;
};

History::History(app::Shell &shell, QWidget *detailArea)
    : QObject(detailArea), m_shell(shell),
      m_screen(new HistoryScreen(detailArea, shell.page(app::Page::Graph2))),
      m_timerGraphSearch(new QTimer(this)),
      m_UniQueryGraph(
          std::make_unique<data::Query>(shell.UniConnection1(), QStringLiteral("UniQueryGraph"))),
      m_UniQueryGraphGetMark(std::make_unique<data::Query>(shell.UniConnection1(),
                                                           QStringLiteral("UniQueryGraphGetMark"))),
      m_samples(std::make_shared<SampleSeries>()),
      m_zoom1(
          new ChartZoom{m_screen->Chart1, m_screen->TextGraphExpand, GraphZoom, GraphCentre, true}),
      m_zoom2(new ChartZoom{m_screen->Chart2, m_screen->TextGraph2Expand, GraphZoom2, GraphCentre2,
                            false})
{
    setObjectName(QStringLiteral("History"));
    m_timerGraphSearch->setObjectName(QStringLiteral("TimerGraphSearch"));
    m_timerGraphSearch->setInterval(1000);
    connect(m_timerGraphSearch, &QTimer::timeout, this, &History::TimerGraphSearchTimer);
    connectControls();

    const QDate today = shell.clock().today();
    for (QDateEdit *date : {m_screen->DateEditGraph1, m_screen->DateEditGraph2})
        date->setDate(today);

    shell.onLayout(this, [this](const app::LayoutUnits &units) { m_screen->applyUnits(units); });
    for (HistoryChart *chart : {&chart1(), &chart2()}) {
        chart->allowPanning(true);
        chart->setVerticalRange({-30, 70});
        chart->setTitle({});
    }
}

History::~History() = default;

QWidget *History::tableArea() const
{
    return m_screen->tableArea;
}

HistoryChart &History::chart1() const
{
    return *m_screen->Chart1;
}

HistoryChart &History::chart2() const
{
    return *m_screen->Chart2;
}

QString History::model() const
{
    return m_screen->TextGraphDevice->text();
}

QString History::deviceName() const
{
    return m_screen->EditGraphModel->text();
}

void History::setTable(std::function<void(const PeriodSamples &)> show)
{
    m_table = std::move(show);
}

void History::connectControls()
{
    HistoryScreen &s = *m_screen;
    const auto onClick = [this](widgets::ClickableLabel *control, void (History::*handler)()) {
        connect(control, &widgets::ClickableLabel::clicked, this, handler);
    };
    onClick(s.Image_Left, &History::Image_LeftClick);
    onClick(s.Image_right, &History::Image_rightClick);
    onClick(s.Image_Search, &History::ButtonGraphDateTimeClick);
    onClick(s.ImageGraphPlus, &History::ImageGraphPlusClick);
    onClick(s.ImageGraphMinus, &History::ImageGraphMinusClick);
    onClick(s.TextGraphExpand, &History::TextGraphExpandClick);
    onClick(s.ImageGraph2Plus, &History::ImageGraph2PlusClick);
    onClick(s.ImageGraph2Minus, &History::ImageGraph2MinusClick);
    onClick(s.TextGraph2Expand, &History::TextGraph2ExpandClick);
    onClick(s.Text6, &History::Text6Click);
    connect(s.Chart1, &HistoryChart::pressed, this, [this](int x) { ChartMouseDown(1, x); });
    connect(s.Chart2, &HistoryChart::pressed, this, [this](int x) { ChartMouseDown(2, x); });
    connect(s.DateEditGraph1, &QDateEdit::dateChanged, this, [this] { capDate(1); });
    connect(s.DateEditGraph2, &QDateEdit::dateChanged, this, [this] { capDate(2); });
    connect(s.TimeEditGraph1, &QTimeEdit::timeChanged, this, [this] { capTime(1); });
    connect(s.TimeEditGraph2, &QTimeEdit::timeChanged, this, [this] { capTime(2); });
}

// A date after the current moment snaps back to today; the picker's time is then checked again,
// since a time that was fine on a past day may lie in the future today.
void History::capDate(int picker)
{
    QDateEdit *edit = picker == 1 ? m_screen->DateEditGraph1 : m_screen->DateEditGraph2;
    const QDate today = m_shell.clock().today();
    if (edit->date() > today)
        edit->setDate(today);
    capTime(picker);
}

// On today's date a time of day after the current one is replaced by it, so a period never ends
// in the future; a past date keeps any time of day, so a whole past day can be loaded.
void History::capTime(int picker)
{
    QDateEdit *date = picker == 1 ? m_screen->DateEditGraph1 : m_screen->DateEditGraph2;
    QTimeEdit *edit = picker == 1 ? m_screen->TimeEditGraph1 : m_screen->TimeEditGraph2;
    const QDateTime now = m_shell.clock().now();
    if (date->date() < now.date())
        return;
    const QTime cap(now.time().hour(), now.time().minute(), now.time().second());
    if (edit->time() > cap)
        edit->setTime(cap);
}

void History::readPickers()
{
    GraphFromText = periodText(m_screen->DateEditGraph1->date(), m_screen->TimeEditGraph1->time());
    GraphToText = periodText(m_screen->DateEditGraph2->date(), m_screen->TimeEditGraph2->time());
}

void History::preparePeriod()
{
    const QDate today = m_shell.clock().today();
    m_screen->DateEditGraph1->setDate(today);
    m_screen->DateEditGraph2->setDate(today);
    m_screen->TimeEditGraph1->setTime(QTime(0, 0, 0));
    m_screen->TimeEditGraph2->setTime(QTime(23, 59, 59));
    readPickers();
}

void History::SearchAlarmList(int controllerId)
{
    if (!m_table)
        return;
    PeriodSamples period;
    period.controllerId = controllerId;
    period.from = periodText(m_screen->DateEditGraph1->date(), m_screen->TimeEditGraph1->time());
    period.to = periodText(m_screen->DateEditGraph2->date(), m_screen->TimeEditGraph2->time());
    auto series = std::make_shared<SampleSeries>();
    data::Query query(m_shell.UniConnection1(), QStringLiteral("UniQuery_AlarmList"));
    statements::open(query, statements::controllerRow(controllerId));
    const bool defrost = reportsDefrost(query.asText(QStringLiteral("ModelCODE")).trimmed());
    statements::open(query, statements::periodOfController(controllerId, period.from, period.to));
    readSamples(query, *series, dayOf(period.to), defrost);
    period.samples = std::move(series);
    // The chart's load of the same period that follows takes these samples instead of reading
    // them again.
    m_prefetched = period;
    m_table(period);
}

void History::GraphSearch(int controllerId, const QString &model, const QString &deviceName)
{
    DetailControllerID = controllerId;
    m_screen->TextGraphDevice->setText(model);
    m_screen->EditGraphModel->setText(deviceName);
    GraphSearch();
}

void History::setGraphEnabled(bool enabled)
{
    m_graphEnabled = enabled;
}

void History::GraphSearch()
{
    try {
        data::Connection &connection = m_shell.UniConnection1();
        if (!connection.connected()) {
            m_timerGraphSearch->start();
            connection.open();
            return;
        }
        m_shell.fields().GraphSearchCount = 0;
        load();
    } catch (const std::exception &error) {
        // The charts keep what they showed; the timer tries again in a second.
        m_shell.appendLog(QStringLiteral("GraphSearch : ") + app::messageOf(error));
        m_graphSearchFailure = std::current_exception();
        m_timerGraphSearch->start();
    }
}

void History::load()
{
    std::array<QString, 5> names;
    statements::open(*m_UniQueryGraphGetMark, statements::outputNames(DetailControllerID));
    for (int k = 1; k <= 5; ++k)
        names[std::size_t(k - 1)] = m_UniQueryGraphGetMark->asText(QStringLiteral("K%1").arg(k));
    m_UniQueryGraphGetMark->close();
    statements::open(*m_UniQueryGraph, statements::controllerRow(DetailControllerID));
    const QString serial = m_UniQueryGraph->asText(QStringLiteral("SerialNo")).trimmed();
    const bool defrostModel =
        reportsDefrost(m_UniQueryGraph->asText(QStringLiteral("ModelCODE")).trimmed());
    // The controller's alarm limits, drawn on both charts.
    std::vector<HistoryChart::LevelLine> limits;
    if (!m_UniQueryGraph->eof()) {
        const double high = m_UniQueryGraph->asFloat(QStringLiteral("HighTemp"));
        const double low = m_UniQueryGraph->asFloat(QStringLiteral("LowTemp"));
        // Each text on the side of its line that faces the other limit.
        limits = {{high, upperLimitText(high), true}, {low, lowerLimitText(low), false}};
    }

    std::shared_ptr<const SampleSeries> series;
    SampleSource source = SampleSource::Period;
    const bool prefetched = m_prefetched.samples && !m_prefetched.samples->empty() &&
                            m_prefetched.controllerId == DetailControllerID &&
                            m_prefetched.from == GraphFromText && m_prefetched.to == GraphToText;
    if (prefetched) {
        series = m_prefetched.samples;
    } else {
        auto loaded = std::make_shared<SampleSeries>();
        source =
            loadPeriod(*m_UniQueryGraph, serial, GraphFromText, GraphToText, *loaded, defrostModel);
        series = std::move(loaded);
    }
    m_prefetched = {};
    const RunTimeCounter counter = RunTimeCounter::of(*series);
    std::vector<AxisRange> defrost;
    if (reportsDefrost(model()))
        defrost = defrostPeriods(*series);

    // Everything is read: the new load replaces the old one.
    OutputName = names;
    GraphSerialNo = serial;
    for (int k = 1; k <= 5; ++k)
        OutputRunTime[std::size_t(k - 1)] = counter.milliseconds(k);
    GraphFirstTime = series->empty() ? 0.0 : series->time.front();
    if (!series->empty())
        GraphLastTime = series->time.back();
    m_samples = std::move(series);
    m_source = source;
    m_loadedFromMs = millisecondsOf(dayOf(GraphFromText));
    m_loadedToMs = millisecondsOf(dayOf(GraphToText));
    m_points = makeChartPoints(*m_samples);
    for (HistoryChart *chart : {&chart1(), &chart2()}) {
        chart->setPoints(m_points);
        chart->setShadedPeriods(defrost);
        chart->setLevelLines(limits);
    }
    GraphSelectedIndex = -1;

    SaveTimeDisplay();
    GraphZoom = zoom::Reset;
    GraphExpand();
    GraphZoom2 = zoom::Reset;
    GraphExpand2();
}

void History::SaveTimeDisplay()
{
    for (std::size_t k = 0; k < 5; ++k) {
        m_screen->saveTimeTitle[k]->setText(OutputName[k]);
        m_screen->saveTimeValue[k]->setText(runTimeText(OutputRunTime[k]));
    }
}

void History::ButtonGraphDateTimeClick()
{
    SearchAlarmList(DetailControllerID);
    readPickers();
    GraphSearch();
}

void History::ButtonGraphWeekClick()
{
    const QDateTime now = m_shell.clock().now();
    GraphFromText = now.addDays(-7).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    GraphToText = now.toString(QStringLiteral("yyyy-MM-dd 23:59:59"));
    GraphSearch();
}

void History::ButtonGraphMonthClick()
{
    const QDateTime now = m_shell.clock().now();
    GraphFromText = now.addDays(-30).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    GraphToText = now.toString(QStringLiteral("yyyy-MM-dd 23:59:59"));
    GraphSearch();
}

void History::ImageGraphClick()
{
    if (!m_graphEnabled)
        return;
    preparePeriod();
    GraphSearch();
    m_shell.activate(app::Page::Graph);
}

void History::Image_LeftClick()
{
    m_screen->DateEditGraph1->setDate(m_screen->DateEditGraph1->date().addDays(-1));
    m_screen->DateEditGraph2->setDate(m_screen->DateEditGraph2->date().addDays(-1));
}

void History::Image_rightClick()
{
    m_screen->DateEditGraph1->setDate(m_screen->DateEditGraph1->date().addDays(1));
    m_screen->DateEditGraph2->setDate(m_screen->DateEditGraph2->date().addDays(1));
}

void History::TimerGraphSearchTimer()
{
    m_timerGraphSearch->stop();
    int &count = m_shell.fields().GraphSearchCount;
    ++count;
    if (count >= 5) {
        // The operator reads the last failure's class in Korean; its text is in the log memo.
        try {
            if (m_graphSearchFailure)
                std::rethrow_exception(std::exchange(m_graphSearchFailure, nullptr));
            throw data::DatabaseError(QStringLiteral("GraphSearch gave up"),
                                      data::FailureKind::Unreachable);
        } catch (const std::exception &error) {
            m_shell.showError(error);
        }
        return;
    }
    GraphSearch();
}

void History::ImageGraphPlusClick()
{
    GraphZoom = zoom::stepIn(GraphZoom);
    GraphExpand();
}

void History::ImageGraphMinusClick()
{
    GraphZoom = zoom::stepOut(GraphZoom);
    GraphExpand();
}

void History::TextGraphExpandClick()
{
    GraphZoom = zoom::Default;
    GraphExpand();
}

void History::ImageGraph2PlusClick()
{
    GraphZoom2 = zoom::stepIn(GraphZoom2);
    GraphExpand2();
}

void History::ImageGraph2MinusClick()
{
    GraphZoom2 = zoom::stepOut(GraphZoom2);
    GraphExpand2();
}

void History::TextGraph2ExpandClick()
{
    GraphZoom2 = zoom::Default;
    GraphExpand2();
}

void History::GraphExpand()
{
    expand(*m_zoom1);
}

void History::GraphExpand2()
{
    expand(*m_zoom2);
}

void History::expand(ChartZoom &z)
{
    try {
        HistoryChart &chart = *z.chart;
        AxisRange window;
        if (z.level == zoom::Reset) {
            z.label->setText(zoom::label(zoom::Default));
            if (!m_samples->empty()) {
                // Portrait: the whole load and eight hours before it; landscape: its last eight
                // hours. A load always resets the window, wherever the old one was.
                window = z.portrait ? AxisRange{GraphFirstTime - EightHours, GraphLastTime}
                                    : AxisRange{GraphLastTime - EightHours, GraphLastTime};
            } else {
                // Nothing to show: the axis shows the period asked for (or stays, for a
                // period that ends before it starts).
                const double from = dayOf(GraphFromText), to = dayOf(GraphToText);
                window = to < from    ? chart.horizontalRange()
                         : z.portrait ? AxisRange{from - EightHours, to}
                                      : AxisRange{to - EightHours, to};
            }
            chart.setHorizontalRange(window);
            z.level = zoom::Default;
            z.centre = window.centre();
        } else {
            z.centre = chart.horizontalRange().centre();
            z.label->setText(zoom::label(z.level));
            const double half = zoom::halfWidthDays(z.level);
            window = {z.centre - half, z.centre + half};
            chart.setHorizontalRange(window);
        }
        if (const auto fit = verticalFit(windowExtent(window)))
            chart.setVerticalRange(*fit);
        const qsizetype index = centreIndex(m_samples->time, z.centre);
        const bool moved = index >= 0 && index != GraphSelectedIndex;
        if (moved)
            select(index);
        chart.replot();
        // Both charts label the one selected point: the other chart shows the move at once too.
        if (moved)
            (z.portrait ? chart2() : chart1()).replot();
    } catch (const std::exception &error) {
        m_shell.showError(error);
    }
}

// The temperatures inside a window: the part inside the loaded period from memory (every sample
// the controller has there was loaded), the parts outside it from the database.
TemperatureExtent History::windowExtent(AxisRange window)
{
    const std::int64_t from = wholeSeconds(millisecondsOf(window.lower));
    const std::int64_t to = wholeSeconds(millisecondsOf(window.upper));
    const auto stored = [this](std::int64_t a, std::int64_t b) {
        TemperatureExtent extent;
        if (a > b)
            return extent;
        statements::open(*m_UniQueryGraph,
                         statements::temperatureRange(GraphSerialNo, double(a) / 86400000.0,
                                                      double(b) / 86400000.0));
        if (!m_UniQueryGraph->isNull(QStringLiteral("Mx")))
            extent.include(m_UniQueryGraph->asFloat(QStringLiteral("Mx")),
                           m_UniQueryGraph->asFloat(QStringLiteral("Mn")));
        m_UniQueryGraph->close();
        return extent;
    };
    if (m_source != SampleSource::Period || m_loadedFromMs > m_loadedToMs)
        return stored(from, to);
    TemperatureExtent extent =
        extentOf(*m_samples, std::max(from, m_loadedFromMs), std::min(to, m_loadedToMs));
    if (from < m_loadedFromMs)
        extent.merge(stored(from, std::min(to, m_loadedFromMs)));
    if (to > m_loadedToMs)
        extent.merge(stored(std::max(from, m_loadedToMs), to));
    return extent;
}

void History::select(qsizetype index)
{
    GraphSelectedIndex = index;
    showLabels();
}

void History::showLabels()
{
    const qsizetype i = GraphSelectedIndex;
    if (i < 0 || i >= m_samples->size()) {
        chart1().setLabel(-1, {});
        chart2().setLabel(-1, {});
        return;
    }
    chart1().setLabel(i, portraitLabel(i));
    chart2().setLabel(
        i, labelHead(m_samples->time[std::size_t(i)], m_samples->temperature[std::size_t(i)]));
}

// Time and temperature, then what the controller was doing: its outputs or its defrost.
QString History::portraitLabel(qsizetype index)
{
    const double time = m_samples->time[std::size_t(index)];
    QString label = labelHead(time, m_samples->temperature[std::size_t(index)]);
    try {
        data::Query &q = *m_UniQueryGraphGetMark;
        statements::open(q, statements::pointLabel(GraphSerialNo, time));
        PointState state;
        state.found = !q.eof();
        for (int k = 1; k <= 5; ++k) {
            if (q.asBoolean(QStringLiteral("DOut%1").arg(k)))
                state.outputs |= std::uint8_t(1u << (k - 1));
            state.outputName[k - 1] = q.asText(QStringLiteral("K%1").arg(k));
        }
        state.outCount = int(q.asInteger(QStringLiteral("OutCount")));
        state.defrostMode = q.asBoolean(QStringLiteral("DefrostMode"));
        state.defrostState = q.asBoolean(QStringLiteral("DefrostState"));
        q.close();
        label += labelTail(state, model());
    } catch (const std::exception &error) {
        m_shell.showError(error);
    }
    return label;
}

void History::ChartMouseDown(int chart, int x)
{
    const qsizetype candidate = (chart == 1 ? chart1() : chart2()).pointRightOf(x);
    // A click right of the last visible point keeps the selection.
    if (candidate < 0 || candidate == GraphSelectedIndex)
        return;
    select(candidate);
    chart1().replot();
    chart2().replot();
}

// Copies one chart's window to the other, horizontal range first.
void History::copyRanges(const HistoryChart &from, HistoryChart &to)
{
    to.setHorizontalRange(from.horizontalRange());
    to.setVerticalRange(from.verticalRange());
    to.replot();
}

void History::TextGraphChangeClick()
{
    GraphZoom2 = GraphZoom;
    GraphExpand2();
    copyRanges(chart1(), chart2());
    m_shell.activate(app::Page::Graph2);
}

void History::Text6Click()
{
    GraphZoom = GraphZoom2;
    GraphExpand();
    copyRanges(chart2(), chart1());
    m_shell.activate(app::Page::Graph);
}

} // namespace history
