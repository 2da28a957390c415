#pragma once

#include "history/HistoryExports.h"
#include "history/HistoryTableModel.h"

#include <QObject>
#include <QString>
#include <memory>

class QPushButton;
class QTableView;
class QWidget;

namespace app {
class Shell;
}

namespace widgets {
class ClickableLabel;
}

namespace history {

class History;
struct PeriodSamples;

// The history table of the detail screen (StringGrid2) with the export controls above it,
// built into the container the history area gives it.
class HistoryTable : public QObject {
    Q_OBJECT
public:
    HistoryTable(app::Shell &shell, QWidget *area);
    // Built into the history area's table container and tied to it: the facade's SearchAlarmList
    // has the table read the period (its samples read once for table and chart), the exports take
    // the open controller, names and period from it and render its Chart1.
    HistoryTable(app::Shell &shell, History &history);

    // Rebuilds the table for the controller and the period ("yyyy-MM-dd hh:mm:ss"): its samples,
    // then its alarms, read on the worker connection; the rows show when they come back. A
    // failing statement shows the rows read so far and the failure's message. An answer that
    // finds a newer read asked for, or the history's screens left, is dropped.
    void SearchAlarmList(int controllerId, const QString &from, const QString &to);

    // The same with the period's samples read already, on the console's connection at once:
    // only the alarm statement runs. A failing statement leaves the samples and throws.
    void SearchAlarmList(const PeriodSamples &period);

    QTableView *StringGrid2() const { return m_grid; }
    HistoryTableModel &model() { return *m_model; }
    HistoryExports &exports() { return *m_exports; }

signals:
    // A read of SearchAlarmList came back: shown, failed, or dropped.
    void tableLoaded();

private:
    struct ExportControl {
        QString rectangle; // objectNames of the control's rectangle, caption and hidden button
        QString image;
        QString button;
        QString caption;
        QString tip;
    };
    // Returns the control's rectangle.
    QWidget *buildExportControl(QWidget *bar, const ExportControl &names,
                                void (HistoryExports::*handler)());
    void show(std::shared_ptr<const HistoryTableRows> rows);
    // Reads on the worker; with `shared`, the samples are read as the chart's load takes them and
    // left there for it.
    void read(int controllerId, const QString &from, const QString &to,
              std::shared_ptr<PeriodSamples> shared);
    struct Answer;
    void landed(const Answer &answer, quint64 generation);

    app::Shell &m_shell;
    HistoryTableModel *m_model;
    HistoryExports *m_exports;
    QTableView *m_grid;
    QWidget *m_spreadsheetControl = nullptr; // usable while no read is on its way
    quint64 m_generation = 0; // a read on its way counts only while this is its number
    int m_reading = 0;        // reads asked for whose answer has not come back
};

} // namespace history
