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
    // hands the table the period's samples (read once for table and chart), the exports take the
    // open controller, names and period from it and render its Chart1.
    HistoryTable(app::Shell &shell, History &history);

    // Rebuilds the table for the controller and the period ("yyyy-MM-dd hh:mm:ss"): its samples,
    // then its alarms. A failing statement leaves the rows read so far and throws on to the
    // caller.
    void SearchAlarmList(int controllerId, const QString &from, const QString &to);

    // The same with the period's samples read already: only the alarm statement runs.
    void SearchAlarmList(const PeriodSamples &period);

    QTableView *StringGrid2() const { return m_grid; }
    HistoryTableModel &model() { return *m_model; }
    HistoryExports &exports() { return *m_exports; }

private:
    struct ExportControl {
        QString rectangle; // objectNames of the control's rectangle, caption and hidden button
        QString image;
        QString button;
        QString caption;
        QString tip;
    };
    void buildExportControl(QWidget *bar, const ExportControl &names,
                            void (HistoryExports::*handler)());
    void show(std::shared_ptr<const HistoryTableRows> rows);

    app::Shell &m_shell;
    HistoryTableModel *m_model;
    HistoryExports *m_exports;
    QTableView *m_grid;
};

} // namespace history
