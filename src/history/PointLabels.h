#pragma once

#include "history/SampleSeries.h"

#include <QString>
#include <memory>

namespace app {
class Shell;
}
namespace data {
class Query;
}

namespace history {

class HistoryChart;

// The one selected point of a load, labelled on both charts: time and temperature on each, and
// on the portrait chart what the controller was doing then (read from the database when the point
// is selected).
class PointLabels {
public:
    PointLabels(app::Shell &shell, HistoryChart &portrait, HistoryChart &landscape);
    ~PointLabels();

    qsizetype GraphSelectedIndex() const { return m_selected; }

    // A new load: nothing selected yet.
    void follow(std::shared_ptr<const SampleSeries> samples, const QString &serial,
                const QString &model);
    // Selects and labels sample `index`; false (and nothing changes) for -1 or the selected one.
    bool select(qsizetype index);

private:
    QString portraitLabel(qsizetype index);

    app::Shell &m_shell;
    HistoryChart &m_portrait;
    HistoryChart &m_landscape;
    std::unique_ptr<data::Query> m_UniQueryGraphGetMark;
    std::shared_ptr<const SampleSeries> m_samples;
    QString m_serial;
    QString m_model;
    qsizetype m_selected = -1;
};

} // namespace history
