#pragma once

#include "history/SampleGaps.h"
#include "history/SampleSeries.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace history {

// One alarm of the period, as the database's texts.
struct AlarmRow {
    QString code;  // ErrCode
    QString start; // StartTime
    QString end;   // EndTime
};

// What the history table shows: the period's samples (columns 0-3 and 7) and its alarms (columns
// 4-6), side by side from row 0, as many rows as the longer list. Immutable once built, shared by
// the model and any export that runs while a new period is loaded.
class HistoryTableRows {
public:
    enum Column {
        Time,
        Temperature,
        SetTemperature,
        Outputs,
        AlarmKind,
        AlarmStart,
        AlarmEnd,
        RunTime,
        ColumnCount
    };

    struct Run {
        int output;  // 1..5
        int minutes; // of the output's current run
    };

    HistoryTableRows() = default;
    HistoryTableRows(std::shared_ptr<const SampleSeries> samples, std::vector<AlarmRow> alarms);

    qsizetype rowCount() const;
    qsizetype sampleCount() const { return m_samples ? m_samples->size() : 0; }
    qsizetype alarmCount() const { return qsizetype(m_alarms.size()); }
    const SampleSeries *samples() const { return m_samples.get(); }
    const std::vector<AlarmRow> &alarms() const { return m_alarms; }

    // The run-time annotations of a sample row, in output order (empty past the samples).
    std::vector<Run> runs(qsizetype row) const;
    // The same, handed to `visit` one by one without a list.
    template <typename Visit> void forEachRun(qsizetype row, Visit &&visit) const
    {
        if (row < 0 || row >= sampleCount())
            return;
        for (std::uint32_t i = m_runStart[std::size_t(row)]; i < m_runStart[std::size_t(row) + 1];
             ++i)
            visit(Run{int(m_runs[i] % 8), int(m_runs[i] / 8)});
    }

    QString text(qsizetype row, int column) const;

    // The outage that ends at this row (the row is the first sample after it), or null.
    const SampleGap *gapBefore(qsizetype row) const;
    // Its tip: "{from} ~ {to} 자료 없음 ({n}분)"; empty for a row that follows no gap.
    QString gapTip(qsizetype row) const;

    // The cell texts of one row in columns 0 to 7 (for the spreadsheet, which writes them all):
    // ASCII cells appended to the buffers without building QStrings.
    void appendOutputs(qsizetype row, QByteArray &out) const;
    char *writeOutputs(qsizetype row, char *at) const; // at most 15 characters; returns the end
    void appendRunTime(qsizetype row, QByteArray &out) const;
    const char *errorMarker(qsizetype row) const; // "Er1", "Er2" or ""

private:
    std::shared_ptr<const SampleSeries> m_samples;
    std::vector<AlarmRow> m_alarms;
    // Annotations of row r are m_runs[m_runStart[r] .. m_runStart[r + 1]), each packed as
    // minutes * 8 + output: four bytes per annotation and per row, not a text per cell.
    std::vector<std::uint32_t> m_runStart;
    std::vector<std::uint32_t> m_runs;
};

QString headerText(int column);

} // namespace history
