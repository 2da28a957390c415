#pragma once

#include "history/HistoryExports.h"
#include "history/HistoryTableModel.h"

#include <QDateTime>
#include <QObject>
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

// The history table of the detail screen (StringGrid2) with the export controls above it,
// built into the container the history area gives it.
class HistoryTable : public QObject {
    Q_OBJECT
public:
    HistoryTable(app::Shell &shell, QWidget *area);

    // Rebuilds the table for the controller and the pickers' period: its samples, then its alarms.
    // A failing statement leaves the rows read so far and throws on to the caller.
    void SearchAlarmList(int controllerId, const QDateTime &from, const QDateTime &to);

    // The same with the period's samples read already (the one read the chart shares): only the
    // alarm statement runs.
    void SearchAlarmList(int controllerId, const QDateTime &from, const QDateTime &to,
                         std::shared_ptr<const SampleSeries> samples);

    QTableView *StringGrid2() const { return m_grid; }
    HistoryTableModel &model() { return *m_model; }
    HistoryExports &exports() { return *m_exports; }

private:
    void buildExportControl(QWidget *bar, const QString &rectangle, const QString &image,
                            const QString &button, const QString &caption,
                            void (HistoryExports::*handler)());
    void show(std::shared_ptr<const HistoryTableRows> rows);

    app::Shell &m_shell;
    HistoryTableModel *m_model;
    HistoryExports *m_exports;
    QTableView *m_grid;
};

} // namespace history
