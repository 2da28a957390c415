#pragma once

#include <QDate>
#include <QDateTime>

namespace history {

// The periods a record of several controllers is made for.
enum class RecordSpan {
    Day,   // 일간: the chosen day
    Week,  // 주간(월~일): Monday to Sunday of the chosen day's week
    Month, // 월간: the chosen day's calendar month
};

// [from, to) in local time: the period of `span` that holds `date`.
struct RecordDates {
    QDateTime from;
    QDateTime to;
};
RecordDates recordDatesOf(RecordSpan span, const QDate &date);

// The date a record screen proposes: yesterday, the last whole day.
inline QDate lastWholeDay(const QDate &today)
{
    return today.addDays(-1);
}

} // namespace history
