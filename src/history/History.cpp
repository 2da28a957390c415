#include "history/History.h"

#include "app/Clock.h"
#include "app/ConsoleError.h"
#include "app/Shell.h"
#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "data/Query.h"
#include "data/Worker.h"
#include "history/ChartZoom.h"
#include "history/HistoryChart.h"
#include "history/HistoryScreen.h"
#include "history/PeriodPickers.h"
#include "history/PointLabels.h"
#include "history/RunTimes.h"
#include "widgets/ClickableLabel.h"

#include <QLabel>
#include <QTimer>

namespace history {

bool hostsHistory(app::Page page)
{
    using app::Page;
    return page == Page::Detail || page == Page::DetailPC || page == Page::Graph ||
           page == Page::Graph2;
}

History::History(app::Shell &shell, QWidget *detailArea)
    : QObject(detailArea), m_shell(shell),
      m_screen(new HistoryScreen(detailArea, shell.page(app::Page::Graph2))),
      m_pickers(new PeriodPickers(*m_screen, shell.clock(), this)),
      m_timerGraphSearch(new QTimer(this)),
      m_zoom1(std::make_unique<ChartZoom>(*m_screen->Chart1(), *m_screen->TextGraphExpand(),
                                          ChartZoom::Reach::WholeLoad)),
      m_zoom2(std::make_unique<ChartZoom>(*m_screen->Chart2(), *m_screen->TextGraph2Expand(),
                                          ChartZoom::Reach::LastEightHours)),
      m_labels(std::make_unique<PointLabels>(shell, *m_screen->Chart1(), *m_screen->Chart2()))
{
    setObjectName(QStringLiteral("History"));
    m_timerGraphSearch->setObjectName(QStringLiteral("TimerGraphSearch"));
    m_timerGraphSearch->setInterval(1000);
    connect(m_timerGraphSearch, &QTimer::timeout, this, &History::TimerGraphSearchTimer);
    connectControls();
    // Leaving the history's screens (the sign-out included) drops a load on its way.
    shell.onPageChanged(this, [this](app::Page page) {
        if (!hostsHistory(page))
            ++m_generation;
    });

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
    return m_screen->tableArea();
}

HistoryChart &History::chart1() const
{
    return *m_screen->Chart1();
}

HistoryChart &History::chart2() const
{
    return *m_screen->Chart2();
}

const QString &History::GraphFromText() const
{
    return m_pickers->GraphFromText();
}

const QString &History::GraphToText() const
{
    return m_pickers->GraphToText();
}

qsizetype History::GraphSelectedIndex() const
{
    return m_labels->GraphSelectedIndex();
}

int History::GraphZoom() const
{
    return m_zoom1->level();
}

int History::GraphZoom2() const
{
    return m_zoom2->level();
}

QString History::model() const
{
    return m_screen->TextGraphDevice()->text();
}

QString History::deviceName() const
{
    return m_screen->EditGraphModel()->text();
}

void History::setTable(TableRead read)
{
    m_table = std::move(read);
}

void History::connectControls()
{
    HistoryScreen &s = *m_screen;
    const auto onClick = [this](widgets::ClickableLabel *control, void (History::*handler)()) {
        connect(control, &widgets::ClickableLabel::clicked, this, handler);
    };
    onClick(s.Image_Left(), &History::Image_LeftClick);
    onClick(s.Image_right(), &History::Image_rightClick);
    onClick(s.Image_Search(), &History::ButtonGraphDateTimeClick);
    onClick(s.ImageGraphPlus(), &History::ImageGraphPlusClick);
    onClick(s.ImageGraphMinus(), &History::ImageGraphMinusClick);
    onClick(s.TextGraphExpand(), &History::TextGraphExpandClick);
    onClick(s.ImageGraph2Plus(), &History::ImageGraph2PlusClick);
    onClick(s.ImageGraph2Minus(), &History::ImageGraph2MinusClick);
    onClick(s.TextGraph2Expand(), &History::TextGraph2ExpandClick);
    onClick(s.Text6(), &History::Text6Click);
    connect(s.Chart1(), &HistoryChart::pressed, this, [this](int x) { ChartMouseDown(1, x); });
    connect(s.Chart2(), &HistoryChart::pressed, this, [this](int x) { ChartMouseDown(2, x); });
}

void History::preparePeriod()
{
    m_pickers->today();
}

void History::SearchAlarmList(int controllerId)
{
    if (!m_table)
        return;
    const PeriodText period = m_pickers->picked();
    // The chart's load of the same period that follows takes these samples instead of reading
    // them again.
    m_prefetched = std::make_shared<PeriodSamples>();
    m_table(controllerId, period.from, period.to, m_prefetched);
}

void History::openController(int controllerId, const QString &model, const QString &deviceName)
{
    m_controllerId = controllerId;
    m_screen->TextGraphDevice()->setText(model);
    m_screen->EditGraphModel()->setText(deviceName);
}

void History::GraphSearch(int controllerId, const QString &model, const QString &deviceName)
{
    openController(controllerId, model, deviceName);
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
        m_graphSearchRetries = 0;
        load();
    } catch (const std::exception &error) {
        retryLater(error);
    }
}

// The read runs on the worker's connection; a later load or leaving the screen makes its answer
// stale.
void History::load()
{
    const PeriodText &period = m_pickers->searched();
    const quint64 generation = ++m_generation;
    m_shell.worker().post<LoadedHistory>(
        this,
        [request = HistoryRequest{m_controllerId, period.from, period.to, model()},
         prefetched = std::exchange(m_prefetched, {})](data::Connection &connection) {
            data::Query query(connection, QStringLiteral("UniQueryGraph"));
            return readHistory(query, request, prefetched ? *prefetched : PeriodSamples());
        },
        [this, generation](LoadedHistory loaded) { loadLanded(std::move(loaded), generation); },
        [this, generation](const std::exception &error) { loadFailed(error, generation); });
}

void History::loadLanded(LoadedHistory loaded, quint64 generation)
{
    if (generation == m_generation)
        show(std::move(loaded));
    emit loadFinished();
}

void History::loadFailed(const std::exception &error, quint64 generation)
{
    if (generation == m_generation)
        retryLater(error);
    else
        m_shell.appendLog(QStringLiteral("GraphSearch (dropped) : ") + app::messageOf(error));
    emit loadFinished();
}

// The charts keep what they showed; the timer tries again in a second. Called while `error` is
// being handled, so the failure kept for the operator keeps its class.
void History::retryLater(const std::exception &error)
{
    m_shell.appendLog(QStringLiteral("GraphSearch : ") + app::messageOf(error));
    m_graphSearchFailure = std::current_exception();
    m_timerGraphSearch->start();
}

// Everything is read: the new load replaces the old one.
void History::show(LoadedHistory loaded)
{
    m_loaded = std::move(loaded);
    std::vector<HistoryChart::LevelLine> limits;
    if (const auto &l = m_loaded.limits)
        // Each text on the side of its line that faces the other limit.
        limits = {{l->high, upperLimitText(l->high), true},
                  {l->low, lowerLimitText(l->low), false}};
    try {
        m_points = makeChartPoints(samples());
    } catch (const std::exception &error) {
        // The chart module is missing: the table and the run times still show the load.
        m_points.reset();
        m_shell.showError(error);
    }
    for (HistoryChart *chart : {&chart1(), &chart2()}) {
        chart->setPoints(m_points);
        chart->setShadedPeriods(m_loaded.defrost);
        chart->setLevelLines(limits);
    }
    m_labels->follow(m_loaded.samples, m_loaded.serial, model());

    SaveTimeDisplay();
    // Both windows framed first, then each chart drawn once.
    for (ChartZoom *zoom : {m_zoom1.get(), m_zoom2.get()}) {
        zoom->reset();
        try {
            frame(*zoom);
        } catch (const std::exception &error) {
            m_shell.showError(error);
        }
    }
    chart1().replot();
    chart2().replot();
}

void History::SaveTimeDisplay()
{
    for (std::size_t k = 0; k < 5; ++k) {
        m_screen->saveTimeTitle()[k]->setText(m_loaded.outputNames[k]);
        m_screen->saveTimeValue()[k]->setText(runTimeText(m_loaded.runTimeMs[k]));
    }
}

void History::ButtonGraphDateTimeClick()
{
    SearchAlarmList(m_controllerId);
    m_pickers->searchPicked();
    GraphSearch();
}

void History::ButtonGraphWeekClick()
{
    m_pickers->searchLastDays(7);
    GraphSearch();
}

void History::ButtonGraphMonthClick()
{
    m_pickers->searchLastDays(30);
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
    m_pickers->shiftDays(-1);
}

void History::Image_rightClick()
{
    m_pickers->shiftDays(1);
}

void History::TimerGraphSearchTimer()
{
    m_timerGraphSearch->stop();
    int &count = m_graphSearchRetries;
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
    m_zoom1->stepIn();
    GraphExpand();
}

void History::ImageGraphMinusClick()
{
    m_zoom1->stepOut();
    GraphExpand();
}

void History::TextGraphExpandClick()
{
    m_zoom1->toDefault();
    GraphExpand();
}

void History::ImageGraph2PlusClick()
{
    m_zoom2->stepIn();
    GraphExpand2();
}

void History::ImageGraph2MinusClick()
{
    m_zoom2->stepOut();
    GraphExpand2();
}

void History::TextGraph2ExpandClick()
{
    m_zoom2->toDefault();
    GraphExpand2();
}

void History::GraphExpand()
{
    expand(*m_zoom1, chart2());
}

void History::GraphExpand2()
{
    expand(*m_zoom2, chart1());
}

// The zoom's window, fitted to its temperatures, labelled at the sample nearest its centre;
// true when that selected another sample.
bool History::frame(ChartZoom &zoom)
{
    const AxisRange window = zoom.apply(m_loaded);
    WindowExtent extent = splitWindow(m_loaded, window);
    if (extent.stored.empty())
        fitVertically(zoom.chart(), extent.loaded);
    else
        readOutsideLoad(window, std::move(extent));
    return m_labels->select(centreIndex(samples().time, zoom.centre()));
}

void History::fitVertically(HistoryChart &chart, const TemperatureExtent &extent)
{
    if (const auto fit = verticalFit(extent))
        chart.setVerticalRange(*fit);
}

// The temperatures of a window reaching outside the loaded period are read on the worker; the
// vertical axis stays as it is until they come back. The answer fits every chart that still
// shows that window of that load (a view switch copies the window to the other chart).
void History::readOutsideLoad(AxisRange window, WindowExtent extent)
{
    const quint64 generation = m_generation;
    m_shell.worker().post<TemperatureExtent>(
        this,
        [serial = m_loaded.serial, spans = std::move(extent.stored)](data::Connection &connection) {
            data::Query query(connection, QStringLiteral("UniQueryGraph"));
            return storedExtent(query, serial, spans);
        },
        [this, window, generation, loaded = extent.loaded](TemperatureExtent outside) {
            if (generation != m_generation)
                return;
            outside.merge(loaded);
            for (HistoryChart *chart : {&chart1(), &chart2()}) {
                if (chart->horizontalRange() == window) {
                    fitVertically(*chart, outside);
                    chart->replot();
                }
            }
        },
        [this, generation](const std::exception &error) {
            if (generation == m_generation)
                m_shell.showError(error);
            else
                m_shell.appendLog(QStringLiteral("GraphExpand (dropped) : ") +
                                  app::messageOf(error));
        });
}

void History::expand(ChartZoom &zoom, HistoryChart &other)
{
    try {
        const bool moved = frame(zoom);
        zoom.chart().replot();
        // Both charts label the one selected point: the other chart shows the move at once too.
        if (moved)
            other.replot();
    } catch (const std::exception &error) {
        m_shell.showError(error);
    }
}

void History::ChartMouseDown(int chart, int x)
{
    // A click right of the last visible point keeps the selection.
    if (!m_labels->select((chart == 1 ? chart1() : chart2()).pointRightOf(x)))
        return;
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
    m_zoom2->takeLevel(*m_zoom1);
    GraphExpand2();
    copyRanges(chart1(), chart2());
    m_shell.activate(app::Page::Graph2);
}

void History::Text6Click()
{
    m_zoom1->takeLevel(*m_zoom2);
    GraphExpand();
    copyRanges(chart2(), chart1());
    m_shell.activate(app::Page::Graph);
}

} // namespace history
