/*
 * Adds up the milliseconds each of five outputs ran over a series of samples and shows such a
 * total as hours and minutes. RunTimeCounter::of feeds every sample to add, which passes it to
 * each output's OutputRun with the series' gap rule and sums what the run returns. A total is
 * rounded once, by wholeMinutes, only when runTimeText shows it.
 */
#include "history/RunTimes.h"

#include <cmath>

namespace history {

namespace {

// Inserts a comma every three digits counted from the right: "1500" gets one at index 1 and reads
// "1,500".
QString grouped(std::int64_t value)
{
    QString digits = QString::number(value);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return digits;
}

} // namespace

OutputRun::Time OutputRun::Time::of(double dayNumber)
{
    return {dayMilliseconds(dayNumber), std::int64_t(std::floor(dayNumber))};
}

void RunTimeCounter::add(double time, std::uint8_t outputs)
{
    // Masking drops DefrostBit; the time is converted only when some output is on, because an
    // off-sample never reads it.
    const unsigned on = outputs & SampleSeries::OutputBits;
    const OutputRun::Time at = on ? OutputRun::Time::of(time) : OutputRun::Time{0, 0};
    for (std::size_t k = 0; k < 5; ++k) {
        const bool outputOn = (on >> k) & 1u;
        if (outputOn || !m_runs[k].idle())
            m_totalMs[k] += m_runs[k].sample(outputOn, at, m_gaps);
    }
}

RunTimeCounter RunTimeCounter::of(const SampleSeries &series)
{
    RunTimeCounter counter(series.gaps.rule());
    const qsizetype n = series.size();
    for (qsizetype i = 0; i < n; ++i)
        counter.add(series.time[std::size_t(i)], series.outputs[std::size_t(i)]);
    return counter;
}

std::int64_t wholeMinutes(std::int64_t milliseconds)
{
    constexpr std::int64_t Minute = 60000;
    std::int64_t whole = milliseconds / Minute;
    const std::int64_t twiceRest = 2 * (milliseconds % Minute);
    // Ties go to even: 90,000 ms gives whole 1 and twiceRest of exactly one minute, so it becomes
    // 2, while 30,000 ms stays 0.
    if (twiceRest > Minute || (twiceRest == Minute && whole % 2 != 0))
        ++whole;
    else if (twiceRest < -Minute || (twiceRest == -Minute && whole % 2 != 0))
        --whole;
    return whole;
}

QString runTimeText(std::int64_t milliseconds)
{
    const std::int64_t minutes = wholeMinutes(milliseconds);
    return grouped(minutes / 60) + QStringLiteral("h ") + grouped(minutes % 60) +
           QStringLiteral("m");
}

} // namespace history
