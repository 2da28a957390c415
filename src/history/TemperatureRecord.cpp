/*
 * Turns one controller's samples into the record an inspector reads. recordOf takes the interval
 * and gap rule from the sample times and measures coverage and gaps. It then walks the samples
 * once, feeding overall and per-row sums, crediting each valid sample with the time until the next
 * valid one, and growing excursions while valid samples stay outside the limits. The excursions
 * then get their overlapping acknowledgements, and contentHash digests the subject, those
 * acknowledgements and every raw sample. chartColumnsOf shrinks the same samples to chart
 * extremes, and sheetOf bundles both with the subject.
 */
#include "history/TemperatureRecord.h"

#include "data/Sha256.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace history {

namespace {

using data::Sha256;

constexpr std::int64_t HourMs = 3600000;
constexpr std::int64_t DayMs = 24 * HourMs;

// Adds samples up into minimum, maximum and mean.
class StatisticsSum {
public:
    void add(float t)
    {
        // The first sample seeds minimum and maximum; otherwise the zero start values would win
        // for data that is all above or all below zero.
        m_minimum = m_count == 0 ? t : std::min(m_minimum, t);
        m_maximum = m_count == 0 ? t : std::max(m_maximum, t);
        m_sum += double(t);
        ++m_count;
    }
    RecordStatistics result() const
    {
        RecordStatistics s;
        // With no samples the result keeps RecordStatistics' NaN defaults and a count of 0.
        if (m_count == 0)
            return s;
        s.count = m_count;
        s.minimum = m_minimum;
        s.maximum = m_maximum;
        s.mean = m_sum / double(m_count);
        return s;
    }

private:
    qsizetype m_count = 0;
    float m_minimum = 0;
    float m_maximum = 0;
    double m_sum = 0;
};

// Percent of the samples a stretch of `lengthMs` should hold at the interval, at most 100.
double coverageOf(qsizetype received, std::int64_t lengthMs, std::int64_t intervalMs)
{
    if (intervalMs <= 0 || lengthMs <= 0)
        return 0;
    // For example, a day at a 60000 ms interval expects 1440 samples, so 720 received gives 50
    // percent.
    const double expected = double(lengthMs) / double(intervalMs);
    // The cap keeps a period holding more samples than the interval predicts at 100.
    return std::min(100.0, 100.0 * double(received) / expected);
}

// The gaps between samples by the shared rule, plus a missing start or end of the period when it
// is longer than a gap would be: a controller silent all morning is missing data too.
std::vector<RecordGap> gapsOf(const SampleSeries &samples, const SampleGaps &found,
                              const RecordPeriod &period)
{
    std::vector<RecordGap> gaps;
    const GapRule &rule = found.rule();
    if (samples.empty()) {
        if (period.lengthMs() > 0)
            gaps.push_back({period.fromMs, period.toMs});
        return gaps;
    }
    const std::int64_t first = dayMilliseconds(samples.time.front());
    // The moment the next sample would have been due after the last one.
    const std::int64_t afterLast = dayMilliseconds(samples.time.back()) + rule.intervalMs();
    // The leading stretch is measured like a distance between two samples, from the period's start
    // to the first sample.
    if (rule.isGap(first - period.fromMs))
        gaps.push_back({period.fromMs, first});
    for (const SampleGap &gap : found.list())
        gaps.push_back({gap.fromMs, gap.toMs});
    // Adding the interval back makes this the distance from the last sample to the period's end,
    // judged by the same rule as a gap between samples.
    if (rule.isGap(period.toMs - afterLast + rule.intervalMs()))
        gaps.push_back({afterLast, period.toMs});
    return gaps;
}

// The table's rows: one per day, or one per hour for a record of at most a day.
std::vector<RecordRow> emptyRows(const RecordPeriod &period)
{
    // A period of exactly 24 hours gets 24 hourly rows; one of 25 hours gets two daily rows, the
    // second cut to one hour by the min below.
    const std::int64_t step = period.lengthMs() <= DayMs ? HourMs : DayMs;
    std::vector<RecordRow> rows;
    for (std::int64_t from = period.fromMs; from < period.toMs; from += step)
        rows.push_back({from, std::min(from + step, period.toMs), {}, 0, 0});
    return rows;
}

void appendNumber(Sha256 &hash, std::int64_t value)
{
    // Fixed little-endian bytes give the same hash on any host byte order.
    const std::int64_t little = qToLittleEndian(value);
    hash.addData(&little, sizeof little);
}

void appendText(Sha256 &hash, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // The length prefix keeps two adjacent texts from hashing like one text split at another
    // point.
    appendNumber(hash, utf8.size());
    hash.addData(utf8.constData(), std::size_t(utf8.size()));
}

} // namespace

TemperatureRecord recordOf(const SampleSeries &samples, const RecordSubject &subject)
{
    TemperatureRecord record;
    const RecordPeriod &period = subject.period;
    const RecordLimits &limits = subject.limits;
    const SampleGaps found = SampleGaps::ofDays(samples.time);
    const GapRule &rule = found.rule();
    record.intervalMs = rule.intervalMs();
    record.received = samples.size();
    record.coverage = coverageOf(record.received, period.lengthMs(), record.intervalMs);
    record.gaps = gapsOf(samples, found, period);
    for (const RecordGap &gap : record.gaps)
        record.missingMs += gap.lengthMs();

    record.rows = emptyRows(period);
    // Only the last row can be shorter than the step, so the first row's length is the step; 1
    // only avoids dividing by zero when there are no rows.
    const std::int64_t rowStep =
        record.rows.empty() ? 1 : record.rows.front().toMs - record.rows.front().fromMs;
    std::vector<StatisticsSum> rowSums(record.rows.size());
    std::vector<qsizetype> rowReceived(record.rows.size(), 0);
    auto rowOf = [&](std::int64_t ms) {
        const std::int64_t index = (ms - period.fromMs) / rowStep;
        // The clamp puts any time before the period into the first row and any time past it into
        // the last.
        return std::size_t(std::clamp<std::int64_t>(index, 0, std::int64_t(rowSums.size()) - 1));
    };

    StatisticsSum total;
    Excursion *open = nullptr; // the excursion the previous valid sample belongs to
    const qsizetype count = samples.size();
    for (qsizetype i = 0; i < count; ++i) {
        const std::int64_t at = dayMilliseconds(samples.time[std::size_t(i)]);
        const std::size_t row = record.rows.empty() ? 0 : rowOf(at);
        // Samples with a sensor error still count toward the row's coverage.
        if (!record.rows.empty())
            ++rowReceived[row];
        if (samples.error[std::size_t(i)] != SampleSeries::NoError)
            continue;
        const float t = samples.temperature[std::size_t(i)];
        total.add(t);
        if (!record.rows.empty())
            rowSums[row].add(t);

        // The next valid sample, which ends this one's time and possibly an excursion.
        qsizetype next = i + 1;
        // Errored samples are skipped, so they neither end an excursion nor shorten the time
        // credited to the valid sample before them.
        while (next < count && samples.error[std::size_t(next)] != SampleSeries::NoError)
            ++next;
        const bool last = next >= count;
        const std::int64_t nextAt = last ? 0 : dayMilliseconds(samples.time[std::size_t(next)]);
        // The last valid sample lasts one interval, cut at the period's end; any other lasts until
        // the next valid sample, as the gap rule counts that distance.
        const std::int64_t lasting =
            last ? std::min(record.intervalMs, period.toMs - at) : rule.counted(nextAt - at);

        if (!limits.outside(t)) {
            // A sample inside the limits closes the open excursion.
            open = nullptr;
            continue;
        }
        record.outsideMs += lasting;
        if (!record.rows.empty())
            record.rows[row].outsideMs += lasting;
        if (open == nullptr) {
            record.excursions.push_back({at, at, t, t, false, {}});
            // Excursions only grow while open is null, and open is taken again right after each
            // push_back, so it always points at the current last element.
            open = &record.excursions.back();
        }
        open->highest = std::max(open->highest, t);
        open->lowest = std::min(open->lowest, t);
        open->duringDefrost = open->duringDefrost || samples.defrosting(i);
        // Back inside at the next sample; across a gap or at the end, one interval after this.
        open->toMs = last || rule.isGap(nextAt - at) ? at + lasting : nextAt;
        // A gap splits an excursion, so the next outside sample opens a new one.
        if (!last && rule.isGap(nextAt - at))
            open = nullptr;
    }
    for (Excursion &excursion : record.excursions) {
        // This runs after the loop because it needs each excursion's final end.
        excursion.acknowledgements =
            acknowledgementsDuring(subject.acknowledgements, excursion.fromMs, excursion.toMs);
    }
    record.statistics = total.result();
    for (std::size_t r = 0; r < record.rows.size(); ++r) {
        RecordRow &row = record.rows[r];
        row.statistics = rowSums[r].result();
        // Each row's coverage is judged by the interval of the whole record.
        row.coverage = coverageOf(rowReceived[r], row.toMs - row.fromMs, record.intervalMs);
    }
    record.hash = contentHash(samples, subject, record.excursions);
    return record;
}

std::vector<ChartColumn> chartColumnsOf(const SampleSeries &samples, const RecordPeriod &period,
                                        int columns)
{
    // A negative column count gives an empty chart.
    std::vector<ChartColumn> result(std::size_t(std::max(columns, 0)));
    if (result.empty() || period.lengthMs() <= 0)
        return result;
    for (qsizetype i = 0; i < samples.size(); ++i) {
        if (samples.error[std::size_t(i)] != SampleSeries::NoError)
            continue;
        const std::int64_t offset = dayMilliseconds(samples.time[std::size_t(i)]) - period.fromMs;
        if (offset < 0 || offset >= period.lengthMs())
            continue;
        ChartColumn &column =
            result[std::size_t(offset * std::int64_t(result.size()) / period.lengthMs())];
        const float t = samples.temperature[std::size_t(i)];
        column.lowest = column.hasData ? std::min(column.lowest, t) : t;
        column.highest = column.hasData ? std::max(column.highest, t) : t;
        column.hasData = true;
    }
    return result;
}

RecordSheet sheetOf(const SampleSeries &samples, RecordSubject subject)
{
    RecordSheet sheet;
    sheet.record = recordOf(samples, subject);
    // The subject is read here, before it is moved into the sheet.
    sheet.chart = chartColumnsOf(samples, subject.period, RecordChartColumns);
    sheet.subject = std::move(subject);
    return sheet;
}

std::vector<AlarmAcknowledgement>
acknowledgementsDuring(const std::vector<AlarmAcknowledgement> &acknowledgements,
                       std::int64_t fromMs, std::int64_t toMs)
{
    std::vector<AlarmAcknowledgement> during;
    for (const AlarmAcknowledgement &a : acknowledgements) {
        // A half-open overlap test: an alarm ending exactly at fromMs is left out, and one still
        // active (StillActive end) overlaps any later excursion.
        if (a.alarmFromMs < toMs && a.alarmToMs > fromMs)
            during.push_back(a);
    }
    // Acknowledgements with the same time keep their input order.
    std::stable_sort(during.begin(), during.end(),
                     [](const auto &a, const auto &b) { return a.ackMs < b.ackMs; });
    return during;
}

QByteArray contentHash(const SampleSeries &samples, const RecordSubject &subject,
                       const std::vector<Excursion> &excursions)
{
    Sha256 hash;
    appendText(hash, subject.serial);
    appendNumber(hash, subject.period.fromMs);
    appendNumber(hash, subject.period.toMs);
    // The limits as the record prints them, so a float's last bits cannot tell two equal records
    // apart.
    appendNumber(hash, std::llround(subject.limits.low * 10));
    appendNumber(hash, std::llround(subject.limits.high * 10));
    // The acknowledgements as the excursions print them: who, when and what was done.
    qsizetype acknowledgements = 0;
    for (const Excursion &e : excursions)
        acknowledgements += qsizetype(e.acknowledgements.size());
    // The count comes first, so the hashed acknowledgement list has a clear end and the samples'
    // bytes that follow cannot be read as part of it.
    appendNumber(hash, acknowledgements);
    for (const Excursion &e : excursions) {
        for (const AlarmAcknowledgement &a : e.acknowledgements) {
            appendText(hash, a.userName);
            appendNumber(hash, a.ackMs);
            appendText(hash, a.comment);
        }
    }
    appendNumber(hash, samples.size());
    for (qsizetype i = 0; i < samples.size(); ++i) {
        std::uint32_t bits = 0;
        const float t = samples.temperature[std::size_t(i)];
        // Copying the float's raw bits hashes the stored value exactly, so values that compare
        // equal but differ in their bits, such as 0 and -0, hash differently.
        std::memcpy(&bits, &t, sizeof bits);
        // The sample's time, then its temperature's bits and its error, in one update.
        const std::int64_t sample[2] = {
            qToLittleEndian(dayMilliseconds(samples.time[std::size_t(i)])),
            qToLittleEndian(std::int64_t(bits) << 8 | samples.error[std::size_t(i)])};
        // The temperature's 32 bits sit above the error's eight low bits in the second number.
        hash.addData(sample, sizeof sample);
    }
    return hash.result();
}

} // namespace history
