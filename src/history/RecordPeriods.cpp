/*
 * Maps a span and a date to the half-open period that holds it, running from the first day's
 * midnight to the midnight that starts the next period.
 */
#include "history/RecordPeriods.h"

namespace history {

RecordDates recordDatesOf(RecordSpan span, const QDate &date)
{
    QDate first = date;
    QDate next = date.addDays(1);
    switch (span) {
    case RecordSpan::Day:
        break;
    case RecordSpan::Week:
        // A Wednesday (3) moves back two days to the Monday of its week.
        first = date.addDays(1 - date.dayOfWeek()); // Qt counts Monday as 1
        next = first.addDays(7);
        break;
    case RecordSpan::Month:
        first = QDate(date.year(), date.month(), 1);
        next = first.addMonths(1);
        break;
    }
    return {first.startOfDay(), next.startOfDay()};
}

} // namespace history
