#include "history/PeriodPickers.h"

#include "app/Clock.h"
#include "history/HistoryScreen.h"

#include <QDateEdit>
#include <QTimeEdit>

namespace history {

namespace {

QString periodText(const QDate &date, const QTime &time)
{
    return date.toString(QStringLiteral("yyyy-MM-dd")) + u' ' +
           time.toString(QStringLiteral("hh:mm:ss"));
}

} // namespace

PeriodPickers::PeriodPickers(HistoryScreen &screen, const app::Clock &clock, QObject *parent)
    : QObject(parent), m_screen(screen), m_clock(clock)
{
    for (int picker : {1, 2}) {
        connect(dateEdit(picker), &QDateEdit::dateChanged, this,
                [this, picker] { capDate(picker); });
        connect(timeEdit(picker), &QTimeEdit::timeChanged, this,
                [this, picker] { capTime(picker); });
        dateEdit(picker)->setDate(clock.today());
    }
}

QDateEdit *PeriodPickers::dateEdit(int picker) const
{
    return picker == 1 ? m_screen.DateEditGraph1() : m_screen.DateEditGraph2();
}

QTimeEdit *PeriodPickers::timeEdit(int picker) const
{
    return picker == 1 ? m_screen.TimeEditGraph1() : m_screen.TimeEditGraph2();
}

// A date after the current moment snaps back to today; the picker's time is then checked again,
// since a time that was fine on a past day may lie in the future today.
void PeriodPickers::capDate(int picker)
{
    QDateEdit *edit = dateEdit(picker);
    const QDate today = m_clock.today();
    if (edit->date() > today)
        edit->setDate(today);
    capTime(picker);
}

// On today's date a time of day after the current one is replaced by it, so a period never ends
// in the future; a past date keeps any time of day, so a whole past day can be loaded.
void PeriodPickers::capTime(int picker)
{
    QTimeEdit *edit = timeEdit(picker);
    const QDateTime now = m_clock.now();
    if (dateEdit(picker)->date() < now.date())
        return;
    const QTime cap(now.time().hour(), now.time().minute(), now.time().second());
    if (edit->time() > cap)
        edit->setTime(cap);
}

PeriodText PeriodPickers::picked() const
{
    return {periodText(dateEdit(1)->date(), timeEdit(1)->time()),
            periodText(dateEdit(2)->date(), timeEdit(2)->time())};
}

void PeriodPickers::today()
{
    const QDate today = m_clock.today();
    dateEdit(1)->setDate(today);
    dateEdit(2)->setDate(today);
    timeEdit(1)->setTime(QTime(0, 0, 0));
    timeEdit(2)->setTime(QTime(23, 59, 59));
    searchPicked();
}

void PeriodPickers::searchPicked()
{
    m_searched = picked();
}

void PeriodPickers::searchLastDays(int days)
{
    const QDateTime now = m_clock.now();
    m_searched = {now.addDays(-days).toString(QStringLiteral("yyyy-MM-dd 00:00:00")),
                  now.toString(QStringLiteral("yyyy-MM-dd 23:59:59"))};
}

void PeriodPickers::shiftDays(int days)
{
    for (int picker : {1, 2})
        dateEdit(picker)->setDate(dateEdit(picker)->date().addDays(days));
}

} // namespace history
