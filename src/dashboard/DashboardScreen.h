#pragma once

#include "dashboard/PageSize.h"

#include <QWidget>
#include <array>

class QLabel;

namespace app {
struct LayoutUnits;
} // namespace app

namespace widgets {
class ClickableLabel;
class Picture;
} // namespace widgets

namespace dashboard {

class TileView;

// The dashboard page TabItemMain: three column panels of four tiles each, and the bottom bar
// with the page indicator between the two page arrows. It also holds the hidden picture
// sources of the link-age icons (ImageWifi0 .. ImageWifi3).
class DashboardScreen : public QObject {
    Q_OBJECT
public:
    explicit DashboardScreen(QWidget *page);

    TileView *tile(int n) const { return m_tiles[std::size_t(n - 1)]; }
    QLabel *pageIndicator() const { return m_pageIndicator; }
    widgets::ClickableLabel *nextArrow() const { return m_next; }
    widgets::ClickableLabel *priorArrow() const { return m_prior; }
    // The picture of ImageWifi0 .. ImageWifi3.
    QString wifiPicture(int level) const;

    // The layout rules of the tiles and the bottom bar for the given units.
    void applyUnits(const app::LayoutUnits &units);

private:
    QWidget *m_background = nullptr;
    std::array<QWidget *, 3> m_columns{};
    std::array<TileView *, PageSize> m_tiles{};
    std::array<widgets::Picture *, 4> m_wifi{};
    QWidget *m_bottomBar = nullptr;
    QLabel *m_pageIndicator = nullptr;
    widgets::ClickableLabel *m_prior = nullptr;
    widgets::ClickableLabel *m_next = nullptr;
};

} // namespace dashboard
