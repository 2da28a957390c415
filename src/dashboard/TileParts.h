#pragma once

#include "dashboard/TileRules.h"

#include <QWidget>
#include <array>

class QLabel;

namespace widgets {
class Lamp;
}

namespace dashboard {

// An input or output strip: five cells, each a lamp over its name, placed by their alignment
// the way the tiles were designed: MostLeft and Left cells from the left edge, Right and
// MostRight cells from the right edge, a Client cell in the space that remains. A hidden cell
// keeps its width share for when it is shown again.
class CellStrip : public QWidget {
    Q_OBJECT
public:
    CellStrip(const QString &name, const QString &cellPrefix, const QString &lampPrefix,
              const QString &labelPrefix, QWidget *parent);

    QWidget *cell(int i) const { return m_cells[std::size_t(i - 1)].widget; }
    widgets::Lamp *lamp(int i) const { return m_cells[std::size_t(i - 1)].lamp; }
    QLabel *label(int i) const { return m_cells[std::size_t(i - 1)].label; }

    CellAlign alignment(int i) const { return m_cells[std::size_t(i - 1)].align; }
    void setAlignment(int i, CellAlign align);
    // Applies the count table: shows the counted cells and sizes the listed ones.
    void layOut(const StripLayout &layout);
    void setCaptionFont(int pixelSize);
    void relayout();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Cell {
        QWidget *widget = nullptr;
        widgets::Lamp *lamp = nullptr;
        QLabel *label = nullptr;
        CellAlign align = CellAlign::Client;
        double share = 0.0; // width as a share of the strip
    };
    std::array<Cell, 5> m_cells;
    int m_captionPixels = 14;
};

} // namespace dashboard
