/*
 * Labels the one selected sample of a load on the portrait and landscape charts. follow swaps in a
 * new load's series and clears the selection; select then labels a point only when it differs from
 * the current one, so the database read behind the portrait label runs once per newly selected
 * point.
 */
#include "history/PointLabels.h"

#include "app/Shell.h"
#include "data/Query.h"
#include "history/ChartRules.h"
#include "history/HistoryChart.h"
#include "history/HistoryRead.h"

namespace history {

// Starting with an empty series makes select refuse every index until the first follow.
PointLabels::PointLabels(app::Shell &shell, HistoryChart &portrait, HistoryChart &landscape)
    : m_shell(shell), m_portrait(portrait), m_landscape(landscape),
      m_UniQueryGraphGetMark(std::make_unique<data::Query>(shell.UniConnection1(),
                                                           QStringLiteral("UniQueryGraphGetMark"))),
      m_samples(std::make_shared<SampleSeries>())
{
}

PointLabels::~PointLabels() = default;

void PointLabels::follow(std::shared_ptr<const SampleSeries> samples, const QString &serial,
                         const QString &model)
{
    m_samples = std::move(samples);
    m_serial = serial;
    m_model = model;
    m_selected = -1;
}

bool PointLabels::select(qsizetype index)
{
    if (index < 0 || index >= m_samples->size() || index == m_selected)
        return false;
    m_selected = index;
    const auto i = std::size_t(index);
    m_portrait.setLabel(index, portraitLabel(index));
    m_landscape.setLabel(index, labelHead(m_samples->time[i], m_samples->temperature[i]));
    return true;
}

// Time and temperature, then what the controller was doing: its outputs or its defrost.
QString PointLabels::portraitLabel(qsizetype index)
{
    const auto i = std::size_t(index);
    QString label = labelHead(m_samples->time[i], m_samples->temperature[i]);
    try {
        label += labelTail(readPointState(*m_UniQueryGraphGetMark, m_serial, m_samples->time[i]),
                           m_model);
    } catch (const std::exception &error) {
        m_shell.showError(error);
    }
    return label;
}

} // namespace history
