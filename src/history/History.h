#pragma once

#include "app/Page.h"
#include "history/HistoryRead.h"

#include <QObject>
#include <QString>
#include <array>
#include <exception>
#include <functional>
#include <memory>

class QTimer;
class QWidget;

namespace app {
class Shell;
}

namespace history {

class ChartPoints;
class ChartZoom;
class HistoryChart;
class HistoryScreen;
class PeriodPickers;
class PointLabels;

// The pages that show the history: the detail screens and both charts. Leaving them drops the
// history's reads on their way.
bool hostsHistory(app::Page page);

// The temperature history of the detail screen: GraphSearch loads a period into Chart1 and the
// landscape Chart2 and shows the output run times; the period pickers, each chart's zoom and the
// point labels are classes of their own that this one wires to the controls. Built into the
// detail screen's history area and the page TabItemGraph2; owns TimerGraphSearch, the retry of a
// load.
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

    // The history table: asked to read the period whenever SearchAlarmList runs. It reads on the
    // worker connection and leaves the period's samples in `shared` there, for the chart's load
    // that follows on the same connection.
    using TableRead = std::function<void(int controllerId, const QString &from, const QString &to,
                                         std::shared_ptr<PeriodSamples> shared)>;
    void setTable(TableRead read);

    // What the detail screen calls when it opens a controller.
    void preparePeriod(); // both dates today, 00:00:00 .. 23:59:59 (capped at now), texts built
    void SearchAlarmList(int controllerId); // the table's read of the picked period
    void GraphSearch(int controllerId, const QString &model, const QString &deviceName);
    void setGraphEnabled(bool enabled); // a controller on standby has no graph entry
    // The open controller, without a load.
    void openController(int controllerId, const QString &model, const QString &deviceName);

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
    int DetailControllerID() const { return m_controllerId; }
    const QString &GraphFromText() const;
    const QString &GraphToText() const;
    const QString &GraphSerialNo() const { return m_loaded.serial; }
    const std::array<QString, 5> &OutputName() const { return m_loaded.outputNames; }
    const std::array<std::int64_t, 5> &OutputRunTime() const { return m_loaded.runTimeMs; }
    double GraphFirstTime() const { return m_loaded.firstTime(); }
    double GraphLastTime() const { return m_loaded.lastTime(); }
    qsizetype GraphSelectedIndex() const;
    int GraphZoom() const;
    int GraphZoom2() const;

    // The loaded samples shown by both charts (empty before the first load).
    const SampleSeries &samples() const { return *m_loaded.samples; }
    // The model and device name of the open controller (TextGraphDevice, EditGraphModel).
    QString model() const;
    QString deviceName() const;
    bool graphEnabled() const { return m_graphEnabled; }

signals:
    // A load's read came back: shown, failed, or dropped because it was no longer wanted.
    void loadFinished();

private:
    void connectControls();
    void load();
    void loadLanded(LoadedHistory loaded, quint64 generation);
    void loadFailed(const std::exception &error, quint64 generation);
    void retryLater(const std::exception &error);
    void show(LoadedHistory loaded);
    void SaveTimeDisplay();
    void GraphExpand();
    void GraphExpand2();
    bool frame(ChartZoom &zoom);
    static void fitVertically(HistoryChart &chart, const TemperatureExtent &extent);
    void readOutsideLoad(AxisRange window, WindowExtent extent);
    void expand(ChartZoom &zoom, HistoryChart &other);
    static void copyRanges(const HistoryChart &from, HistoryChart &to);

    app::Shell &m_shell;
    HistoryScreen *m_screen;
    PeriodPickers *m_pickers;
    QTimer *m_timerGraphSearch;
    std::exception_ptr m_graphSearchFailure; // the last failed attempt, told after the last retry
    int m_graphSearchRetries = 0;            // attempts since the last successful open
    int m_controllerId = 0;
    quint64 m_generation = 0; // a read on its way counts only while this is its number
    LoadedHistory m_loaded;
    std::shared_ptr<ChartPoints> m_points;
    // Filled on the worker by the table's read, taken by the chart's load that follows there.
    std::shared_ptr<PeriodSamples> m_prefetched;
    TableRead m_table;
    std::unique_ptr<ChartZoom> m_zoom1;
    std::unique_ptr<ChartZoom> m_zoom2;
    std::unique_ptr<PointLabels> m_labels;
    bool m_graphEnabled = true;
};

} // namespace history
