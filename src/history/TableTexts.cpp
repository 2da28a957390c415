/*
 * Writes day numbers and temperatures as ASCII cell texts into caller buffers, digit by digit,
 * with no date or number library call per row. DayAndTime rounds a day number to whole
 * milliseconds and splits it into day and time of day, and civilFromDays turns the day into a
 * calendar date. The QByteArray and QString forms wrap the char-writing functions, and
 * SampleTimeWriter keeps the last date's 11 characters so that rows of the same day only have
 * their time of day written.
 */
#include "history/TableTexts.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace history {

namespace {

constexpr std::int64_t MsPerDay = 86400000;
// 1899-12-30 counted from 1970-01-01.
constexpr std::int64_t DayZeroFromUnixEpoch = -25569;

// Writes value's digits, at least `width` of them, at `at`; returns the end.
char *putDigits(std::int64_t value, int width, char *at)
{
    char digits[24];
    int n = 0;
    // The do-while writes at least one digit, so 0 gives "0", and pads with zeros up to width:
    // year 987 with width 4 reads "0987".
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0 || n < width);
    while (n > 0)
        *at++ = digits[--n];
    return at;
}

// Calendar date of a day counted from 1970-01-01 (proleptic Gregorian).
void civilFromDays(std::int64_t z, std::int64_t &year, int &month, int &day)
{
    // Counts from a year starting in March, so that a leap day falls at the end of its year; era
    // is a 400-year cycle of 146097 days, floored for days before it.
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March: 0 to 9 are March to December, and 10 and 11 are January and
    // February, which belong to the following year, hence the extra year.
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = yoe + era * 400 + (month <= 2 ? 1 : 0);
}

// Two digits of a value from 0 to 99.
char *putTwoDigits(std::int64_t value, char *at)
{
    at[0] = char('0' + value / 10);
    at[1] = char('0' + value % 10);
    return at + 2;
}

// A day number rounded to the millisecond: the day (since 1899-12-30) and the time of day.
struct DayAndTime {
    std::int64_t days;
    std::int64_t msOfDay;
    static DayAndTime of(double dayNumber)
    {
        // Rounding first means 23:59:59.9996 becomes 00:00:00 of the next day instead of staying
        // on the earlier date.
        const std::int64_t ms = std::llround(dayNumber * double(MsPerDay));
        DayAndTime t{ms / MsPerDay, ms % MsPerDay};
        // Division truncates toward zero, so a negative day number leaves a negative remainder;
        // stepping one day back puts it in range, and -0.25 gives day -1 at 18:00.
        if (t.msOfDay < 0) {
            t.msOfDay += MsPerDay;
            --t.days;
        }
        return t;
    }
};

// "yyyy-MM-dd " (11 characters).
char *writeDate(std::int64_t days, char *at)
{
    std::int64_t year = 0;
    int month = 0, day = 0;
    civilFromDays(days + DayZeroFromUnixEpoch, year, month, day);
    at = putDigits(year, 4, at);
    *at++ = '-';
    at = putTwoDigits(month, at);
    *at++ = '-';
    at = putTwoDigits(day, at);
    *at++ = ' ';
    return at;
}

// "hh:mm:ss" (8 characters).
char *writeTimeOfDay(std::int64_t msOfDay, char *at)
{
    // Milliseconds are dropped, not rounded, so 12:00:00.999 reads 12:00:00.
    const std::int64_t seconds = msOfDay / 1000;
    at = putTwoDigits(seconds / 3600, at);
    *at++ = ':';
    at = putTwoDigits(seconds / 60 % 60, at);
    *at++ = ':';
    return putTwoDigits(seconds % 60, at);
}

} // namespace

char *writeSampleTime(double dayNumber, char *at)
{
    const DayAndTime t = DayAndTime::of(dayNumber);
    return writeTimeOfDay(t.msOfDay, writeDate(t.days, at));
}

char *SampleTimeWriter::write(double dayNumber, char *at)
{
    const DayAndTime t = DayAndTime::of(dayNumber);
    // m_days starts at the lowest int64, which no day number reaches, so the first call always
    // builds the date.
    if (t.days != m_days) {
        writeDate(t.days, m_date);
        m_days = t.days;
    }
    std::memcpy(at, m_date, sizeof m_date);
    return writeTimeOfDay(t.msOfDay, at + sizeof m_date);
}

void appendSampleTime(double dayNumber, QByteArray &out)
{
    // Built on the stack and appended once.
    char text[40];
    out.append(text, writeSampleTime(dayNumber, text) - text);
}

QString sampleTimeText(double dayNumber)
{
    QByteArray text;
    appendSampleTime(dayNumber, text);
    return QString::fromLatin1(text);
}

char *writeTemperature(float value, char *at)
{
    // The database value as a fixed-point number of four decimals, so the float's noise
    // (-19.9f is -19.8999996) never reaches the shown digits.
    const std::int64_t tenThousandths = std::llround(double(value) * 10000.0);
    const std::int64_t hundredths = (std::llabs(tenThousandths) + 50) / 100;
    // A value that rounds to zero gets no sign, so -0.004 reads "0".
    if (tenThousandths < 0 && hundredths > 0)
        *at++ = '-';
    const std::int64_t whole = hundredths / 100;
    const int fraction = int(hundredths % 100);

    char digits[32];
    int n = 0;
    std::int64_t rest = whole;
    do {
        // Digits are stored in reverse, so a comma takes every fourth slot: 1234 stores 4, 3, 2,
        // comma, 1 and reads "1,234".
        if (n % 4 == 3)
            digits[n++] = ',';
        digits[n++] = char('0' + rest % 10);
        rest /= 10;
    } while (rest > 0);
    while (n > 0)
        *at++ = digits[--n];
    // A fraction of 50 reads ".5" and 5 reads ".05"; a zero fraction adds no point at all.
    if (fraction != 0) {
        *at++ = '.';
        *at++ = char('0' + fraction / 10);
        if (fraction % 10 != 0)
            *at++ = char('0' + fraction % 10);
    }
    return at;
}

void appendTemperature(float value, QByteArray &out)
{
    char text[MaxTemperatureChars];
    out.append(text, writeTemperature(value, text) - text);
}

QString temperatureText(float value)
{
    QByteArray text;
    appendTemperature(value, text);
    return QString::fromLatin1(text);
}

} // namespace history
