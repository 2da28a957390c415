/*
 * Builds the history table's cell texts on demand from a shared sample series and a list of alarm
 * rows laid side by side from row 0. The constructor runs a RunTimeCounter over the samples once
 * and packs each lit output's current run into m_runs, indexed per row by m_runStart, so later
 * reads of the run-time column need no counter. text chooses per column which list feeds a cell
 * and builds the sample cells as single-byte text. The append and write helpers let the
 * spreadsheet export skip building QStrings.
 */
#include "history/HistoryTableRows.h"

#include "history/RunTimes.h"
#include "history/TableTexts.h"

namespace history {

HistoryTableRows::HistoryTableRows(std::shared_ptr<const SampleSeries> samples,
                                   std::vector<AlarmRow> alarms)
    : m_samples(std::move(samples)), m_alarms(std::move(alarms))
{
    const qsizetype n = sampleCount();
    if (n == 0)
        return;
    const SampleSeries &s = *m_samples;
    m_runStart.reserve(std::size_t(n) + 1);
    RunTimeCounter counter(s.gaps.rule());
    for (qsizetype r = 0; r < n; ++r) {
        // Each row records where its runs begin before pushing them, so row r's runs are
        // m_runs[m_runStart[r]] up to m_runStart[r + 1].
        m_runStart.push_back(std::uint32_t(m_runs.size()));
        const std::uint8_t outputs = s.outputs[std::size_t(r)];
        // Every sample reaches the counter before rows with no output on are skipped, so its state
        // stays in step with the whole series.
        counter.add(s.time[std::size_t(r)], outputs);
        if ((outputs & SampleSeries::OutputBits) == 0)
            continue;
        // A row notes the run of each output on in it, as it stands at that row.
        for (int k = 1; k <= 5; ++k) {
            // The output number fits the low three bits (1..5 < 8): a 37-minute run of k3 packs as
            // 37 * 8 + 3 = 299.
            if (s.outputOn(r, k) && counter.currentMs(k) > 0)
                m_runs.push_back(std::uint32_t(wholeMinutes(counter.currentMs(k)) * 8 + k));
        }
    }
    // The closing entry gives the last row its end bound.
    m_runStart.push_back(std::uint32_t(m_runs.size()));
    m_runs.shrink_to_fit();
}

qsizetype HistoryTableRows::rowCount() const
{
    // Rows run as long as the longer list, e.g. 100 samples and 3 alarms give 100 rows, with empty
    // alarm cells from row 3.
    return std::max(sampleCount(), alarmCount());
}

std::vector<HistoryTableRows::Run> HistoryTableRows::runs(qsizetype row) const
{
    std::vector<Run> result;
    forEachRun(row, [&result](Run run) { result.push_back(run); });
    return result;
}

char *HistoryTableRows::writeOutputs(qsizetype row, char *at) const
{
    if (row >= sampleCount())
        return at;
    for (int k = 1; k <= 5; ++k) {
        if (m_samples->outputOn(row, k)) {
            *at++ = 'k';
            *at++ = char('0' + k);
            *at++ = ' ';
        }
    }
    return at;
}

void HistoryTableRows::appendOutputs(qsizetype row, QByteArray &out) const
{
    // Five outputs at three characters each ("k1 " to "k5 ") make at most 15, so this buffer needs
    // no terminator.
    char text[15];
    out.append(text, writeOutputs(row, text) - text);
}

void HistoryTableRows::appendRunTime(qsizetype row, QByteArray &out) const
{
    if (row >= sampleCount())
        return;
    for (std::uint32_t i = m_runStart[std::size_t(row)]; i < m_runStart[std::size_t(row) + 1];
         ++i) {
        out.append(" [k");
        // Decodes the packed value: 299 writes " [k3 : 37m]" since 299 % 8 = 3 and 299 / 8 = 37.
        out.append(char('0' + m_runs[i] % 8));
        out.append(" : ");
        out.append(QByteArray::number(m_runs[i] / 8));
        out.append("m]");
    }
}

const char *HistoryTableRows::errorMarker(qsizetype row) const
{
    if (row >= sampleCount())
        return "";
    switch (m_samples->error[std::size_t(row)]) {
    case SampleSeries::SensorOpen:
        return "Er1";
    case SampleSeries::SensorShort:
        return "Er2";
    default:
        return "";
    }
}

QString HistoryTableRows::text(qsizetype row, int column) const
{
    if (row < 0 || row >= rowCount())
        return {};
    // A row may lie in one list only, so sample and alarm columns check their own flag; the
    // helpers check sampleCount themselves.
    const bool sample = row < sampleCount();
    const bool alarm = row < alarmCount();
    QByteArray ascii;
    switch (column) {
    case Time:
        if (sample)
            appendSampleTime(m_samples->time[std::size_t(row)], ascii);
        break;
    case Temperature:
        if (sample)
            appendTemperature(m_samples->temperature[std::size_t(row)], ascii);
        break;
    case SetTemperature:
        if (sample)
            appendTemperature(m_samples->setTemperature[std::size_t(row)], ascii);
        break;
    case Outputs:
        appendOutputs(row, ascii);
        break;
    case AlarmKind:
        // The alarms overlay the samples' error markers from row 0.
        if (alarm)
            return m_alarms[std::size_t(row)].code;
        ascii = errorMarker(row);
        break;
    case AlarmStart:
        return alarm ? m_alarms[std::size_t(row)].start : QString();
    case AlarmEnd:
        return alarm ? m_alarms[std::size_t(row)].end : QString();
    case RunTime:
        appendRunTime(row, ascii);
        break;
    default:
        break;
    }
    return QString::fromLatin1(ascii);
}

const SampleGap *HistoryTableRows::gapBefore(qsizetype row) const
{
    // Row 0 never follows a gap, and rows past the samples have none.
    return row > 0 && row < sampleCount() ? m_samples->gaps.endingAt(row) : nullptr;
}

QString HistoryTableRows::gapTip(qsizetype row) const
{
    const SampleGap *gap = gapBefore(row);
    if (!gap)
        return {};
    // Turns the gap's millisecond bounds into day counts for sampleTimeText.
    constexpr double DayMs = 86400000.0;
    return sampleTimeText(double(gap->fromMs) / DayMs) + QStringLiteral(" ~ ") +
           sampleTimeText(double(gap->toMs) / DayMs) + QStringLiteral(" 자료 없음 (") +
           QString::number(wholeMinutes(gap->toMs - gap->fromMs)) + QStringLiteral("분)");
}

QString headerText(int column)
{
    static const char *const Headers[] = {"시간",         "현재값",      "설정값",
                                          "출력",         "경보종류",    "경보발생시간",
                                          "경보해제시간", "누적가동시간"};
    // A column outside the eight names gets an empty header instead of reading past the array.
    return column >= 0 && column < HistoryTableRows::ColumnCount
               ? QString::fromUtf8(Headers[column])
               : QString();
}

} // namespace history
