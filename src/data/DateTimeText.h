#pragma once

#include <QDateTime>
#include <QString>

namespace data {

// Date-time texts of the database layer.
//
// Stored form (embedded database): "yyyy-MM-dd hh:mm:ss.zzz", so text order is time order and a
// plain text comparison of two stored values compares the times.
// Read form (a date-time read as text): "yyyy-MM-dd hh:mm:ss", with ".zzz" only when the
// milliseconds are not 0.

QString storedDateTime(const QDateTime &value);
QString readDateTimeText(const QDateTime &value);

// "yyyy-MM-dd hh:mm:ss" with 0 to 3 digits of milliseconds, turned into the stored form in place.
// Returns false (and leaves the text alone) for any other text.
bool normalizeDateTimeText(QString &text);

// The read form of a stored value held as UTF-8: a stored text ending in ".000" loses its
// milliseconds; every other text is returned as it is.
QString readTextFromUtf8(const char *utf8, int size);

// "yyyy-MM-dd", "yyyy-MM-dd hh:mm[:ss[.zzz]]" (blank or 'T' between date and time), local time.
// Invalid QDateTime for anything else.
QDateTime parseDateTime(const char *utf8, int size);
QDateTime parseDateTime(const QString &text);

// Day numbers: days since 1899-12-30 with the time of day as the fraction.
QDateTime fromDayNumber(double days);
double toDayNumber(const QDateTime &value); // 0 for an invalid value
// The day number of a date-time text (as parseDateTime reads it) without building a QDateTime:
// plain calendar arithmetic, no time-zone work. 0 for anything else.
double dayNumberOf(const char *utf8, int size);

// dayNumberOf for the texts of one column read row after row: the last date is remembered, so a
// row of the same date only has its time of day read.
class DayNumberReader {
public:
    double read(const char *utf8, int size);

private:
    char m_date[10] = {};
    qint64 m_days = 0; // since 1899-12-30
    bool m_known = false;
};

} // namespace data
