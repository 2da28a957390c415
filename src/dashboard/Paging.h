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

// The controller count (ControllerAllSearch) with its retries (TimerControllerAllSearch, 1 s,
// at most four), and the two page arrows.
class Paging : public QObject {
    Q_OBJECT
public:
    Paging(app::Shell &shell, DashboardScreen &screen, DashboardRefresh &refresh);

    // Counts the owner's controllers and returns to page 1; does not refresh the tiles.
    void ControllerAllSearch();
    void TimerControllerAllSearchTimer();

    void ImageMainNextClick();
    void ImageMainPriorClick();

    // Moves to the page that shows this controller of the owner and refreshes; returns its tile
    // (1..12), 0 when the controller is not found.
    int showController(qint32 controllerId);

private:
    void showPage();

    app::Shell &m_shell;
    DashboardScreen &m_screen;
    DashboardRefresh &m_refresh;
    data::Query UniQueryAllSearch;
    data::Query UniQueryPosition;
    QTimer *m_retry;
    qint32 ControllerAllSearchCount = 0; // retries of the count since it last succeeded
};

} // namespace dashboard
