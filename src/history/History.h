#pragma once

#include "history/ChartRules.h"
#include "history/SampleLoad.h"
#include "history/SampleSeries.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class QTimer;
class QWidget;

namespace app {
class Shell;
}
namespace data {
class Query;
}

namespace history {

class ChartPoints;
class HistoryChart;
class HistoryScreen;

// The samples of one period, read once for the history table and the chart.
struct PeriodSamples {
    int controllerId = 0;
    QString from; // "yyyy-MM-dd hh:mm:ss"
    QString to;
    std::shared_ptr<const SampleSeries> samples;
};

// The temperature history of the detail screen: the period pickers, the load of a period
// (GraphSearch) into Chart1 and the landscape Chart2, the output run times, the zoom of both
// charts and the label at the selected point. Built into the detail screen's history area and
// the page TabItemGraph2; owns TimerGraphSearch, the retry of a load.
class History : public QObject {
    Q_OBJECT
public:
    History(app::Shell &shell, QWidget *detailArea);
    ~History() override;

    HistoryScreen &screen() { return *m_screen; }
    // The history table builds itself in here.
    QWidget *tableArea() const;
    HistoryChart &chart1() const;
    HistoryChart &chart2() const;
    QTimer *timerGraphSearch() const { return m_timerGraphSearch; }

    // The history table: given the period's samples whenever SearchAlarmList reads them.
    void setTable(std::function<void(const PeriodSamples &)> show);

    // What the detail screen calls when it opens a controller.
    void preparePeriod(); // both dates today, 00:00:00 .. 23:59:59 (capped at now), texts built
    void SearchAlarmList(int controllerId); // throws when the load fails
    void GraphSearch(int controllerId, const QString &model, const QString &deviceName);
    void setGraphEnabled(bool enabled); // a controller on standby has no graph entry

    // Handlers.
    void GraphSearch();
    void ButtonGraphDateTimeClick();
    void ButtonGraphWeekClick();
    void ButtonGraphMonthClick();
    void ImageGraphClick();
    void Image_LeftClick();
    void Image_rightClick();
    void TimerGraphSearchTimer();
    void ImageGraphPlusClick();
    void ImageGraphMinusClick();
    void TextGraphExpandClick();
    void ImageGraph2PlusClick();
    void ImageGraph2MinusClick();
    void TextGraph2ExpandClick();
    void TextGraphChangeClick();
    void Text6Click();
    void ChartMouseDown(int chart, int x); // chart 1 or 2

    // History state.
    int DetailControllerID = 0;
    QString GraphFromText;
    QString GraphToText;
    QString GraphSerialNo;
    std::array<QString, 5> OutputName;
    std::array<std::int64_t, 5> OutputRunTime{}; // milliseconds
    double GraphFirstTime = 0;
    double GraphLastTime = 0;
    qsizetype GraphSelectedIndex = -1;
    int GraphZoom = zoom::Default;
    int GraphZoom2 = zoom::Default;
    double GraphCentre = 0;
    double GraphCentre2 = 0;

    // The loaded samples shown by both charts (empty before the first load).
    const SampleSeries &samples() const { return *m_samples; }
    // The model and device name of the open controller (TextGraphDevice, EditGraphModel).
    QString model() const;
    QString deviceName() const;
    bool graphEnabled() const { return m_graphEnabled; }

private:
    struct ChartZoom;
    void connectControls();
    void readPickers();
    void capDate(int picker);
    void capTime(int picker);
    void load();
    void SaveTimeDisplay();
    void GraphExpand();
    void GraphExpand2();
    void expand(ChartZoom &zoom);
    TemperatureExtent windowExtent(AxisRange window);
    void select(qsizetype index);
    void showLabels();
    QString portraitLabel(qsizetype index);
    static void copyRanges(const HistoryChart &from, HistoryChart &to);

    app::Shell &m_shell;
    HistoryScreen *m_screen;
    QTimer *m_timerGraphSearch;
    std::unique_ptr<data::Query> m_UniQueryGraph;
    std::unique_ptr<data::Query> m_UniQueryGraphGetMark;
    std::shared_ptr<const SampleSeries> m_samples;
    std::shared_ptr<ChartPoints> m_points;
    SampleSource m_source = SampleSource::Fallback;
    std::int64_t m_loadedFromMs = 0; // the period whose samples are all in memory
    std::int64_t m_loadedToMs = -1;
    PeriodSamples m_prefetched; // read for the table, waiting for the chart's load
    std::function<void(const PeriodSamples &)> m_table;
    std::unique_ptr<ChartZoom> m_zoom1;
    std::unique_ptr<ChartZoom> m_zoom2;
    bool m_graphEnabled = true;
};

} // namespace history
