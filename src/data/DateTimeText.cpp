#include "data/DateTimeText.h"

#include <cmath>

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

double dayNumberOf(const char *p, int size)
{
    QDate date;
    QTime time;
    return parseParts(p, size, date, time) ? dayNumber(date, time) : 0.0;
}

QDateTime fromDayNumber(double days)
{
    static const QDate epoch(1899, 12, 30);
    const double whole = std::floor(days);
    const qint64 msecs = std::llround((days - whole) * 86400000.0);
    return QDateTime(epoch.addDays(qint64(whole)), QTime(0, 0)).addMSecs(msecs);
}

} // namespace data
