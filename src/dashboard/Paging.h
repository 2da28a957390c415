#pragma once

#include "data/Query.h"

#include <QObject>

namespace app {
class TfTarvine;
}

namespace dashboard {

class DashboardRefresh;

// Pages of twelve for `controllers` controllers: ceil(controllers / 12), at least 1.
qint32 pageCountFor(qint64 controllers);

// The page indicator text, "PageNo / PageCount".
QString pageIndicatorText(qint32 pageNo, qint32 pageCount);

// The controller count (ControllerAllSearch) with its retries, and the two page arrows.
class Paging : public QObject {
    Q_OBJECT
public:
    Paging(app::TfTarvine &window, DashboardRefresh &refresh);

    // Counts the owner's controllers and returns to page 1; does not refresh the tiles.
    void ControllerAllSearch();
    void TimerControllerAllSearchTimer();

    void ImageMainNextClick();
    void ImageMainPriorClick();

private:
    void showPage();

    app::TfTarvine &m_window;
    DashboardRefresh &m_refresh;
    data::Query UniQueryAllSearch;
};

} // namespace dashboard
