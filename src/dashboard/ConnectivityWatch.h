#pragma once

#include "data/Query.h"

#include <QObject>

namespace app {
class TfTarvine;
}

class QDateTime;
class QLocale;

namespace dashboard {

// The top bar's clock text: the locale's short date and its time of day with the seconds.
QString clockText(const QLocale &locale, const QDateTime &now);

// The two watches that run for the whole life of the console: the clock of the top bar with
// one warning per loss of the internet connection (Timer_Check), and the notice of a newer
// console version recorded in the database (Timer_Update).
class ConnectivityWatch : public QObject {
    Q_OBJECT
public:
    explicit ConnectivityWatch(app::TfTarvine &window);

    void Timer_CheckTimer();
    void Timer_UpdateTimer();
    bool IsInternetConnected() const;

private:
    QString consoleVersion() const;

    app::TfTarvine &m_window;
    data::Query UniQuery_Update;
};

} // namespace dashboard
