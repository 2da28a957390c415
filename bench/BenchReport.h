#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The one table every benchmark prints: a row per measure with the median of its runs, their
// spread, the baseline's median measured in the same run, the ratio of the two medians, the goal
// and the verdict. scripts/run-benchmarks gathers the rows of every benchmark into one table.
namespace bench {

// The values of the runs of one measure (milliseconds unless the row says otherwise).
class Runs {
public:
    void add(double value) { m_values.push_back(value); }
    double median() const;
    double min() const;
    double max() const;
    bool isEmpty() const { return m_values.empty(); }

private:
    std::vector<double> m_values;
};

class Report {
public:
    // In a smoke run (`--smoke`) every benchmark runs once on small data: the rows are printed
    // so that a benchmark that stops building or crashes shows, but no goal is judged.
    explicit Report(const QStringList &arguments);

    bool smoke() const { return m_smoke; }
    // `normal` runs, or one in a smoke run.
    int runs(int normal) const { return m_smoke ? 1 : normal; }
    // `normal` on a full run, `small` in a smoke run (the size of the data).
    int size(int normal, int small) const { return m_smoke ? small : normal; }

    // A measure judged by the ratio of its median to the baseline's median: at most `goal`.
    void ratio(const QString &measure, const Runs &figure, const QString &baseline,
               const Runs &baselineRuns, double goal);
    // Work added to a measure: judged by its median in milliseconds (at most `goal`), shown
    // beside the median of the work without it (the baseline) and the ratio of the two.
    void added(const QString &measure, const Runs &figure, const QString &baseline,
               const Runs &baselineRuns, double goal);
    // A measure shown beside its baseline with the ratio of the medians, with no goal: a cost
    // worth knowing that nothing bounds.
    void shown(const QString &measure, const Runs &figure, const QString &baseline,
               const Runs &baselineRuns);
    // A measure judged by its median (or, with `worst`, its largest run) against a limit in
    // `unit`: at most `goal`.
    void limit(const QString &measure, const Runs &figure, const QString &unit, double goal,
               bool worst = false);

    // 0 when every goal is met (always in a smoke run), 1 otherwise.
    int exitCode() const;

private:
    static double medianRatio(const Runs &figure, const Runs &baselineRuns);
    // A measure beside its baseline's median, with the ratio of the two medians.
    void compared(const QString &measure, const Runs &figure, const QString &baseline,
                  const Runs &baselineRuns, const QString &goal, std::optional<bool> met);
    void row(const QString &measure, const QString &figure, const QString &baseline,
             const QString &ratio, const QString &goal, std::optional<bool> met);

    bool m_smoke = false;
    bool m_met = true;
};

} // namespace bench
