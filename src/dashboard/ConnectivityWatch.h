#pragma once

#include <QObject>

class QDateTime;
class QLocale;
class QTimer;

namespace app {
class Shell;
}

namespace dashboard {

// The top bar's clock text: the locale's short date and its time of day with the seconds.
QString clockText(const QLocale &locale, const QDateTime &now);

// The two watches that run for the whole life of the console: the clock of the top bar with
// one warning per loss of the internet connection (Timer_Check, every second), and the notice of
// a newer console version recorded in the database (Timer_Update, every minute). The top bar
// shows what they emit.
class ConnectivityWatch : public QObject {
    Q_OBJECT
public:
    explicit ConnectivityWatch(app::Shell &shell);

    void Timer_CheckTimer();
    // Reads the newest version on the worker; the notice follows when the answer comes back.
    void Timer_UpdateTimer();
    bool IsInternetConnected() const;

signals:
    void clockChanged(const QString &text);
    // Whether the database records a console version other than this one.
    void updateNoticeChanged(bool newerVersion);

private:
    app::Shell &m_shell;
    QTimer *m_check;
    QTimer *m_update;
    bool MessageShown = false; // the lost-connection message was shown and not yet cleared
};

} // namespace dashboard
