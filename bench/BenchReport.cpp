/*
 * Collects the values of runs and prints each measure as one pipe-separated row while tracking
 * whether every judged goal was met. ratio, added, shown and limit all end in row, which prints at
 * once and folds its verdict into m_met; exitCode reads that flag, so it is called after the last
 * row.
 */
#include "BenchReport.h"

#include <QTextStream>
#include <algorithm>
#include <cstdio>

namespace bench {

namespace {

QString number(double value)
{
    // Two decimals below 10, one below 100, none above: 3.14159 gives "3.14", 42.37 gives "42.4",
    // 250.6 gives "251".
    return QString::number(value, 'f', value < 10 ? 2 : (value < 100 ? 1 : 0));
}

QString spread(const Runs &runs, const QString &unit)
{
    // Median 12.3, min 11 and max 15 give "12.3 ms (11.0-15.0)".
    return number(runs.median()) + u' ' + unit + u" (" + number(runs.min()) + u'-' +
           number(runs.max()) + u')';
}

} // namespace

double Runs::median() const
{
    // Empty runs give 0 here and in min and max; an even count averages the middle two, so {1, 3,
    // 5, 8} gives 4.
    if (m_values.empty())
        return 0;
    std::vector<double> sorted = m_values;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t middle = sorted.size() / 2;
    return sorted.size() % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

double Runs::min() const
{
    return m_values.empty() ? 0 : *std::min_element(m_values.begin(), m_values.end());
}

double Runs::max() const
{
    return m_values.empty() ? 0 : *std::max_element(m_values.begin(), m_values.end());
}

Report::Report(const QStringList &arguments)
    : m_smoke(arguments.contains(QStringLiteral("--smoke")))
{
}

void Report::ratio(const QString &measure, const Runs &figure, const QString &baseline,
                   const Runs &baselineRuns, double goal)
{
    // Judged on medianRatio, which is 0 when the baseline median is not positive, so such a
    // baseline passes any goal.
    compared(measure, figure, baseline, baselineRuns, u"≤ " + QString::number(goal, 'f', 2) + u'x',
             medianRatio(figure, baselineRuns) <= goal);
}

void Report::added(const QString &measure, const Runs &figure, const QString &baseline,
                   const Runs &baselineRuns, double goal)
{
    // Judged on the figure's own median in milliseconds, not on the ratio that the row also shows.
    compared(measure, figure, baseline, baselineRuns, u"≤ " + number(goal) + u" ms added",
             figure.median() <= goal);
}

void Report::shown(const QString &measure, const Runs &figure, const QString &baseline,
                   const Runs &baselineRuns)
{
    // No verdict is passed, so the row reads "not judged" and leaves the exit code alone.
    compared(measure, figure, baseline, baselineRuns, QStringLiteral("none"), std::nullopt);
}

double Report::medianRatio(const Runs &figure, const Runs &baselineRuns)
{
    return baselineRuns.median() > 0 ? figure.median() / baselineRuns.median() : 0;
}

void Report::compared(const QString &measure, const Runs &figure, const QString &baseline,
                      const Runs &baselineRuns, const QString &goal, std::optional<bool> met)
{
    row(measure, spread(figure, QStringLiteral("ms")),
        baseline + u": " + number(baselineRuns.median()) + u" ms",
        QString::number(medianRatio(figure, baselineRuns), 'f', 2), goal, met);
}

void Report::limit(const QString &measure, const Runs &figure, const QString &unit, double goal,
                   bool worst)
{
    // With worst the largest run is judged, so a single slow run misses the goal.
    const double value = worst ? figure.max() : figure.median();
    row(measure, spread(figure, unit), QStringLiteral("-"), QStringLiteral("-"),
        (worst ? QStringLiteral("max ≤ ") : QStringLiteral("≤ ")) + number(goal) + u' ' + unit,
        value <= goal);
}

void Report::row(const QString &measure, const QString &figure, const QString &baseline,
                 const QString &ratio, const QString &goal, std::optional<bool> met)
{
    // A row without a verdict counts as met; once a goal is missed m_met stays false.
    m_met = m_met && met.value_or(true);
    // A smoke run still updates m_met, but exitCode ignores it there.
    const QString verdict = m_smoke ? QStringLiteral("smoke run")
                            : !met  ? QStringLiteral("not judged")
                            : *met  ? QStringLiteral("met")
                                    : QStringLiteral("MISSED");
    const QStringList cells{measure, figure, baseline, ratio, goal, verdict};
    std::printf("| %s |\n", qPrintable(cells.join(QStringLiteral(" | "))));
    // Flushed row by row so that rows already printed show even if a later step crashes.
    std::fflush(stdout);
}

int Report::exitCode() const
{
    return m_smoke || m_met ? 0 : 1;
}

} // namespace bench
