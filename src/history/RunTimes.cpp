#include "history/RunTimes.h"

#include <cmath>

namespace history {

namespace {

// The divisor from days to minutes that the run-time cells have always used.
constexpr double DayToMinuteDivisor = 0.00069444;

std::int64_t nearestEven(double value)
{
    // The default floating-point rounding mode rounds halves to even.
    return std::int64_t(std::nearbyint(value));
}

QString grouped(std::int64_t value)
{
    QString digits = QString::number(value);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return digits;
}

} // namespace

void RunTimeCounter::add(double time, std::uint8_t outputs)
{
    const double day = std::floor(time);
    for (std::size_t k = 0; k < 5; ++k) {
        if (!((outputs >> k) & 1u)) {
            m_wasOn[k] = false;
            continue;
        }
        if (day == std::floor(m_lastOnTime[k])) {
            if (m_wasOn[k])
                m_days[k] = nearestEven(double(m_days[k]) + (time - m_lastOnTime[k]) * 10000.0);
            else
                m_wasOn[k] = true;
        }
        m_lastOnTime[k] = time;
    }
}

void RunTimeCounter::addAll(const SampleSeries &series)
{
    const qsizetype n = series.size();
    for (qsizetype i = 0; i < n; ++i)
        add(series.time[std::size_t(i)], series.outputs[std::size_t(i)]);
}

std::int64_t dayToMinutes(std::int64_t dayTenThousandths)
{
    return nearestEven(double(dayTenThousandths) / DayToMinuteDivisor);
}

std::int64_t roundTenThousandths(std::int64_t value)
{
    std::int64_t whole = value / 10000;
    const std::int64_t rest = value % 10000;
    if (rest > 5000 || (rest == 5000 && (whole % 2) != 0))
        ++whole;
    else if (rest < -5000 || (rest == -5000 && (whole % 2) != 0))
        --whole;
    return whole;
}

QString runTimeText(std::int64_t minuteTenThousandths)
{
    const std::int64_t minutes = roundTenThousandths(minuteTenThousandths);
    return grouped(minutes / 60) + QStringLiteral("h ") + grouped(minutes % 60) +
           QStringLiteral("m");
}

} // namespace history
