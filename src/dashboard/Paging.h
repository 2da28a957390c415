#pragma once

#include "dashboard/Statements.h"
#include "data/Query.h"

#include <QObject>

class QTimer;

namespace app {
class Shell;
}

namespace dashboard {

class DashboardRefresh;
class DashboardScreen;

// The controller count (ControllerAllSearch, read on the worker connection) with its retries
// (TimerControllerAllSearch, 1 s, at most four), and the two page arrows.
class Paging : public QObject {
    Q_OBJECT
public:
    Paging(app::Shell &shell, DashboardScreen &screen, DashboardRefresh &refresh);

    // Returns to page 1 and counts the owner's controllers; does not refresh the tiles.
    void ControllerAllSearch();
    void TimerControllerAllSearchTimer();

    void ImageMainNextClick();
    void ImageMainPriorClick();

    // Moves to the page that shows this controller of the owner and refreshes; returns its tile
    // (1..12), 0 when the controller is not found.
    int showController(qint32 controllerId);

private:
    void showPage();
    bool countWanted(quint64 generation, qint32 masterId) const;

    app::Shell &m_shell;
    DashboardScreen &m_screen;
    DashboardRefresh &m_refresh;
    data::Query UniQueryPosition;
    QTimer *m_retry;
    qint32 ControllerAllSearchCount = 0; // retries of the count since it last succeeded
    quint64 m_countGeneration = 0;       // a count on its way counts only while this is its number
};

} // namespace dashboard
