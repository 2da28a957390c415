#pragma once

#include "history/HistoryTableRows.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <memory>

class QAbstractItemModel;

namespace app {
class Shell;
}

namespace history {

// What the exports are about: the controller open on the detail screen, its device and model
// names and the loaded period ("yyyy-MM-dd hh:mm:ss"; file names use the dates).
struct ExportSubject {
    int controllerId = 0;
    QString deviceName;
    QString modelName;
    QString fromText;
    QString toText;
};

// The four exports of the history area: history CSV, alarm-list CSV, the history table as a
// spreadsheet from the template, and the portrait chart as an image. Each asks for the file
// through the save dialog of app::Dialogs (opened in the Documents folder), writes nothing when it
// is cancelled, shows the wait overlay while it writes, and writes through a temporary file in the
// chosen folder that replaces the chosen name only when complete, so a failure never leaves half a
// file there. A failure shows a Korean message of its kind; the technical text goes to the log.
class HistoryExports : public QObject {
    Q_OBJECT
public:
    // Renders the chart with the given title line into an image of the chart's size; the title
    // is the chart owner's to add and to clear again, also when rendering fails.
    using ChartRenderer = std::function<QImage(const QString &title)>;

    HistoryExports(app::Shell &shell, QObject *parent = nullptr);

    void setSubject(std::function<ExportSubject()> subject) { m_subject = std::move(subject); }
    void setTableRows(std::function<std::shared_ptr<const HistoryTableRows>()> rows)
    {
        m_rows = std::move(rows);
    }
    void setChartRenderer(ChartRenderer render) { m_renderChart = std::move(render); }
    // The detail screen's alarm grid (StringGrid1), read when its CSV is exported.
    void setAlarmGrid(std::function<const QAbstractItemModel *()> grid)
    {
        m_alarmGrid = std::move(grid);
    }
    // Where the spreadsheet template is; by default the Documents folder's copy, else the one
    // bundled with the program.
    void setTemplatePath(std::function<QString()> path) { m_templatePath = std::move(path); }

    bool isRunning() const { return m_running; }

    // The proposed name: device + "_" + from-date + "_" + to-date + ending, made safe.
    static QString proposedName(const ExportSubject &subject, const QString &ending);

public slots:
    void ButtonGraphCSVClick();  // history CSV
    void ButtonGraphCSV1Click(); // alarm-list CSV
    void ButtonGraphCSV2Click(); // history table spreadsheet (starts after the click returned)
    void ButtonGraphSaveClick(); // chart image

signals:
    void exportFinished(); // after every export attempt (tests wait for the spreadsheet's)

private:
    void writeSpreadsheet();
    ExportSubject subject() const;
    // The save dialog, opened in the Documents folder.
    QString askPath(const QString &title, const QString &name, const QString &filter);
    // A Korean message of the failure's kind; the technical text goes to the log memo.
    void reportFailure(const std::exception &error);

    app::Shell &m_shell;
    std::function<ExportSubject()> m_subject;
    std::function<std::shared_ptr<const HistoryTableRows>()> m_rows;
    ChartRenderer m_renderChart;
    std::function<const QAbstractItemModel *()> m_alarmGrid;
    std::function<QString()> m_templatePath;
    bool m_running = false;
};

} // namespace history
