#pragma once

#include <QObject>
#include <QString>

class QDate;
class QDateEdit;
class QTime;
class QTimeEdit;

namespace app {
class Clock;
}

namespace history {

class HistoryScreen;

// A period as the statements write it: "yyyy-MM-dd hh:mm:ss" texts.
struct PeriodText {
    QString from;
    QString to;
};

// The history's period: the two date and time pickers, which never reach past the current
// moment, and the period of the last search (GraphFromText .. GraphToText), which the pickers only
// set when a search is asked for.
class PeriodPickers : public QObject {
    Q_OBJECT
public:
    PeriodPickers(HistoryScreen &screen, const app::Clock &clock, QObject *parent);

    const QString &GraphFromText() const { return m_searched.from; }
    const QString &GraphToText() const { return m_searched.to; }
    const PeriodText &searched() const { return m_searched; }
    // What the pickers show now.
    PeriodText picked() const;

    // Both dates today, 00:00:00 .. 23:59:59 (capped at now), searched as picked.
    void today();
    // The pickers' period becomes the searched one.
    void searchPicked();
    // From the start of the day `days` ago to the end of today (the pickers stay).
    void searchLastDays(int days);
    // Both dates moved by `days` (the searched period stays).
    void shiftDays(int days);

private:
    QDateEdit *dateEdit(int picker) const;
    QTimeEdit *timeEdit(int picker) const;
    void capDate(int picker);
    void capTime(int picker);

    HistoryScreen &m_screen;
    const app::Clock &m_clock;
    PeriodText m_searched;
};

} // namespace history
