#include "dashboard/DashboardScreen.h"

#include "app/LayoutUnits.h"
#include "dashboard/PageSize.h"
#include "dashboard/TileView.h"
#include "widgets/ClickableLabel.h"
#include "widgets/HoverFeedback.h"
#include "widgets/Picture.h"
#include "widgets/PixelFont.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace dashboard {

namespace {

QWidget *filledPanel(const QString &name, QRgb fill, QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(fill));
    panel->setPalette(palette);
    return panel;
}

// The three column panels side by side from the left, each a third of the width (C). Placed by
// hand rather than by a layout, so the columns never hold the window at a minimum size.
class ColumnsArea : public QWidget {
public:
    explicit ColumnsArea(QWidget *parent) : QWidget(parent)
    {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    }
    std::array<QWidget *, 3> columns{};

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        const int c = width() / 3;
        for (int i = 0; i < 3; ++i)
            columns[std::size_t(i)]->setGeometry(i * c, 0, c, height());
    }
};

} // namespace

DashboardScreen::DashboardScreen(QWidget *page) : QObject(page)
{
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    m_background = filledPanel(QStringLiteral("RectangleMainBackGround"), 0xFF595959, page);
    pageLayout->addWidget(m_background);

    auto *backgroundLayout = new QVBoxLayout(m_background);
    backgroundLayout->setContentsMargins(0, 0, 0, 0);
    backgroundLayout->setSpacing(0);

    // Columns: tile N stands in column (N - 1) mod 3 + 1, row (N - 1) div 3 + 1.
    auto *columnsArea = new ColumnsArea(m_background);
    for (int c = 0; c < 3; ++c) {
        m_columns[std::size_t(c)] =
            filledPanel(QStringLiteral("RectangleMainG%1").arg(c + 1), 0xFF39335F, columnsArea);
        columnsArea->columns[std::size_t(c)] = m_columns[std::size_t(c)];
        auto *columnLayout = new QVBoxLayout(m_columns[std::size_t(c)]);
        // Each tile has margins 15 left and right, 10 top and bottom.
        columnLayout->setContentsMargins(15, 10, 15, 10);
        columnLayout->setSpacing(20);
    }
    for (int n = 1; n <= PageSize; ++n) {
        QWidget *column = m_columns[std::size_t((n - 1) % 3)];
        auto *tile = new TileView(n, column);
        m_tiles[std::size_t(n - 1)] = tile;
        static_cast<QVBoxLayout *>(column->layout())->addWidget(tile, 1);
    }
    backgroundLayout->addWidget(columnsArea, 1);

    // Bottom bar: previous page, "PageNo / PageCount", next page.
    m_bottomBar = filledPanel(QStringLiteral("RectangleMainBottom"), 0xFF39335F, m_background);
    m_bottomBar->setFixedHeight(50);
    auto *barLayout = new QHBoxLayout(m_bottomBar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->setSpacing(0);
    m_prior = widgets::clickablePicture(QStringLiteral("ImageMainPrior"),
                                        QStringLiteral(":/dashboard/arrow_left.svg"), m_bottomBar);
    m_next = widgets::clickablePicture(QStringLiteral("ImageMainNext"),
                                       QStringLiteral(":/dashboard/arrow_right.svg"), m_bottomBar);
    widgets::attachHover(m_prior, widgets::HoverLook::Image);
    widgets::attachHover(m_next, widgets::HoverLook::Image);
    m_prior->setFixedWidth(50);
    m_next->setFixedWidth(50);
    m_pageIndicator = new QLabel(QStringLiteral("1 / 1"), m_bottomBar);
    m_pageIndicator->setObjectName(QStringLiteral("TextMainBottom"));
    m_pageIndicator->setAlignment(Qt::AlignCenter);
    QPalette indicatorPalette = m_pageIndicator->palette();
    indicatorPalette.setColor(QPalette::WindowText, Qt::white);
    m_pageIndicator->setPalette(indicatorPalette);
    QFont indicatorFont = m_pageIndicator->font();
    indicatorFont.setPixelSize(30);
    indicatorFont.setBold(true);
    m_pageIndicator->setFont(indicatorFont);
    barLayout->addWidget(m_prior);
    barLayout->addWidget(m_pageIndicator, 1);
    barLayout->addWidget(m_next);
    backgroundLayout->addWidget(m_bottomBar);

    // Picture sources of the link age, never shown themselves.
    for (int level = 0; level < 4; ++level) {
        m_wifi[std::size_t(level)] =
            new widgets::Picture(QStringLiteral("ImageWifi%1").arg(level),
                                 QStringLiteral(":/dashboard/wifi%1.svg").arg(level), m_background);
        m_wifi[std::size_t(level)]->hide();
    }
}

QString DashboardScreen::wifiPicture(int level) const
{
    return m_wifi[std::size_t(level)]->source();
}

void DashboardScreen::applyUnits(const app::LayoutUnits &units)
{
    // Columns are C wide (ColumnsArea); the tiles share the column height, the column layout's
    // margins giving the 10 / 15 around each.
    for (TileView *tile : m_tiles)
        tile->applyUnits(units);

    // Bottom bar and page arrows.
    m_bottomBar->setFixedHeight(units.barHeight);
    const int arrowWidth = app::LayoutUnits::roundHalfEven(units.W / 38.4);
    m_prior->setFixedWidth(arrowWidth);
    m_next->setFixedWidth(arrowWidth);
    widgets::setPixelFont(m_pageIndicator, units.c15);
}

} // namespace dashboard
