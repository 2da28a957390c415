#include "data/DateTimeText.h"

#include <cmath>
#include <cstring>

namespace data {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int digits(const char *p, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i)
        value = value * 10 + (p[i] - '0');
    return value;
}

bool allDigits(const char *p, int count)
{
    for (int i = 0; i < count; ++i)
        if (!isDigit(p[i]))
            return false;
    return true;
}

// Length of a "yyyy-MM-dd hh:mm:ss" prefix check; the layout only, not the ranges.
bool hasSecondsLayout(const char *p, int size)
{
    return size >= 19 && allDigits(p, 4) && p[4] == '-' && allDigits(p + 5, 2) && p[7] == '-' &&
           allDigits(p + 8, 2) && (p[10] == ' ' || p[10] == 'T') && allDigits(p + 11, 2) &&
           p[13] == ':' && allDigits(p + 14, 2) && p[16] == ':' && allDigits(p + 17, 2);
}

// The part after the date of a 19 to 23 character text: " hh:mm:ss" and up to three decimals.
bool hasTimeLayout(const char *p, int size)
{
    return (p[10] == ' ' || p[10] == 'T') && allDigits(p + 11, 2) && p[13] == ':' &&
           allDigits(p + 14, 2) && p[16] == ':' && allDigits(p + 17, 2) &&
           (size == 19 || (size > 20 && p[19] == '.' && allDigits(p + 20, size - 20)));
}

} // namespace

QString storedDateTime(const QDateTime &value)
{
    return value.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

QString readDateTimeText(const QDateTime &value)
{
    if (!value.isValid())
        return {};
    return value.time().msec() == 0 ? value.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                                    : storedDateTime(value);
}

bool normalizeDateTimeText(QString &text)
{
    const qsizetype size = text.size();
    if (size < 19 || size > 23 || size == 20)
        return false;
    char buffer[23];
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c > 127)
            return false;
        buffer[i] = char(c);
    }
    if (!hasSecondsLayout(buffer, int(size)) || buffer[10] != ' ')
        return false;
    if (size > 19 && (buffer[19] != '.' || !allDigits(buffer + 20, int(size) - 20)))
        return false;
    if (size == 19)
        text += QStringLiteral(".000");
    else
        text += QString(23 - size, QLatin1Char('0'));
    return true;
}

QString readTextFromUtf8(const char *utf8, int size)
{
    if (size == 23 && utf8[19] == '.' && utf8[20] == '0' && utf8[21] == '0' && utf8[22] == '0' &&
        hasSecondsLayout(utf8, size))
        return QString::fromLatin1(utf8, 19);
    return QString::fromUtf8(utf8, size);
}

namespace {

bool parseParts(const char *p, int size, QDate &date, QTime &time)
{
    if (size < 10 || !allDigits(p, 4) || p[4] != '-' || !allDigits(p + 5, 2) || p[7] != '-' ||
        !allDigits(p + 8, 2))
        return false;
    date = QDate(digits(p, 4), digits(p + 5, 2), digits(p + 8, 2));
    if (!date.isValid())
        return false;
    if (size == 10) {
        time = QTime(0, 0);
        return true;
    }
    if (size < 16 || (p[10] != ' ' && p[10] != 'T') || !allDigits(p + 11, 2) || p[13] != ':' ||
        !allDigits(p + 14, 2))
        return false;
    int second = 0;
    int msec = 0;
    if (size > 16) {
        if (size < 19 || p[16] != ':' || !allDigits(p + 17, 2))
            return false;
        second = digits(p + 17, 2);
        if (size > 19) {
            if (p[19] != '.' || size > 23 || !allDigits(p + 20, size - 20))
                return false;
            msec = digits(p + 20, size - 20);
            for (int i = size - 20; i < 3; ++i)
                msec *= 10;
        }
    }
    time = QTime(digits(p + 11, 2), digits(p + 14, 2), second, msec);
    return time.isValid();
}

} // namespace

QDateTime parseDateTime(const char *p, int size)
{
    QDate date;
    QTime time;
    return parseParts(p, size, date, time) ? QDateTime(date, time) : QDateTime();
}

QDateTime parseDateTime(const QString &text)
{
    const QByteArray utf8 = text.trimmed().toUtf8();
    return parseDateTime(utf8.constData(), int(utf8.size()));
}

namespace {
const qint64 EpochJulianDay = QDate(1899, 12, 30).toJulianDay();

double dayNumber(const QDate &date, const QTime &time)
{
    return double(date.toJulianDay() - EpochJulianDay) + time.msecsSinceStartOfDay() / 86400000.0;
}
} // namespace

double toDayNumber(const QDateTime &value)
{
    return value.isValid() ? dayNumber(value.date(), value.time()) : 0.0;
}

namespace {

// Days from 1970-01-01 to a proleptic Gregorian date.
qint64 daysFromCivil(qint64 year, int month, int day)
{
    year -= month <= 2 ? 1 : 0;
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const qint64 yoe = year - era * 400;
    const qint64 doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int daysInMonth(int year, int month)
{
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : Days[month - 1];
}

// The date of the stored and read layouts ("yyyy-MM-dd hh:mm:ss" with up to three decimals),
// which long reads meet on every row, as days since 1899-12-30, without QDate; false for anything
// else, which the general parse then reads.
bool storedDate(const char *p, int size, qint64 &days)
{
    if (size < 19 || size > 23 || size == 20 || !hasSecondsLayout(p, size) ||
        (size > 19 && (p[19] != '.' || !allDigits(p + 20, size - 20))))
        return false;
    const int year = digits(p, 4), month = digits(p + 5, 2), day = digits(p + 8, 2);
    if (year == 0 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return false;
    // 1899-12-30 is day -25569 from 1970-01-01.
    days = daysFromCivil(year, month, day) + 25569;
    return true;
}

// The time of day of the same layouts in ms; the layout is checked by storedDate.
bool storedTime(const char *p, int size, int &ms)
{
    const int hour = digits(p + 11, 2), minute = digits(p + 14, 2), second = digits(p + 17, 2);
    if (hour > 23 || minute > 59 || second > 59)
        return false;
    int msec = size > 19 ? digits(p + 20, size - 20) : 0;
    for (int i = size > 19 ? size - 20 : 3; i < 3; ++i)
        msec *= 10;
    ms = ((hour * 60 + minute) * 60 + second) * 1000 + msec;
    return true;
}

double dayNumberFrom(qint64 days, int ms)
{
    return double(days) + ms / 86400000.0;
}

} // namespace

double dayNumberOf(const char *p, int size)
{
    qint64 days = 0;
    int ms = 0;
    if (storedDate(p, size, days) && storedTime(p, size, ms))
        return dayNumberFrom(days, ms);
    QDate date;
    QTime time;
    return parseParts(p, size, date, time) ? dayNumber(date, time) : 0.0;
}

namespace {

// The time of day of a full stored text, "yyyy-MM-dd hh:mm:ss.zzz" (every row of a long read),
// in ms: its nine digits checked and read in one go. For a text of 23 characters it is
// hasTimeLayout and storedTime at once: false for another layout or a time out of range.
bool fullStoredTime(const char *p, int size, int &ms)
{
    if (size != 23 || (p[10] != ' ' && p[10] != 'T') || p[13] != ':' || p[16] != ':' ||
        p[19] != '.')
        return false;
    static constexpr int At[9] = {11, 12, 14, 15, 17, 18, 20, 21, 22};
    unsigned d[9];
    unsigned notDigit = 0;
    for (int i = 0; i < 9; ++i) {
        d[i] = unsigned(p[At[i]] - '0');
        notDigit |= d[i] > 9 ? 1u : 0u;
    }
    const unsigned hour = d[0] * 10 + d[1], minute = d[2] * 10 + d[3], second = d[4] * 10 + d[5];
    if (notDigit || hour > 23 || minute > 59 || second > 59)
        return false;
    ms = int(((hour * 60 + minute) * 60 + second) * 1000 + d[6] * 100 + d[7] * 10 + d[8]);
    return true;
}

} // namespace

double DayNumberReader::read(const char *p, int size)
{
    int ms = 0;
    // A text of the last date in the stored layout: only the time of day is read, the full
    // layout's (every row of a long read) in one go.
    if (m_known && size >= 19 && size <= 23 && size != 20 && std::memcmp(p, m_date, 10) == 0 &&
        (size == 23 ? fullStoredTime(p, size, ms)
                    : hasTimeLayout(p, size) && storedTime(p, size, ms)))
        return dayNumberFrom(m_days, ms);
    qint64 days = 0;
    if (storedDate(p, size, days) && storedTime(p, size, ms)) {
        std::memcpy(m_date, p, 10);
        m_days = days;
        m_known = true;
        return dayNumberFrom(days, ms);
    }
    return dayNumberOf(p, size);
}

QDateTime fromDayNumber(double days)
{
    static const QDate epoch(1899, 12, 30);
    const double whole = std::floor(days);
    const qint64 msecs = std::llround((days - whole) * 86400000.0);
    return QDateTime(epoch.addDays(qint64(whole)), QTime(0, 0)).addMSecs(msecs);
}

} // namespace data
