#pragma once

#include "dashboard/AlarmState.h"
#include "dashboard/TileParts.h"
#include "dashboard/TileRules.h"
#include "widgets/Picture.h"

#include <QWidget>
#include <optional>

class QLabel;

namespace app {
struct LayoutUnits;
}

namespace widgets {
class AlarmOverlay;
class ClickableLabel;
} // namespace widgets

namespace dashboard {

using widgets::Picture;

// One tile of the dashboard (RectangleMainN) with every control of it, named after its
// number. It shows what it is given; the refresh decides what that is.
class TileView : public QWidget {
    Q_OBJECT
public:
    TileView(int tile, QWidget *parent);

    int tile() const { return m_tile; }
    bool isEmptyTile() const { return !m_filled; }

    // The value texts as they stand, read back by the tile rules.
    TileTexts texts() const;

    // The placeholder image of the first tiles, shown at start-up until the first refresh.
    void showPlaceholder();

    // Fill: the filled look's pictures and markers, then the look itself.
    void showFilled();
    void apply(const TileLook &look, const QString &linkPicture);
    // The overlay (flashing or steady) and the alarm icon of the tile's controller.
    void showAlarm(const Annunciation &annunciation);

    // The empty look, without overlay or alarm icon; leaves lamp colours and strips alone.
    void clear();

    void setCaptions(const QString &input, const QString &output);

    CellStrip *inputs() const { return m_inputs; }
    CellStrip *outputs() const { return m_outputs; }
    widgets::AlarmOverlay *overlay() const { return m_overlay; }
    QLabel *setTempText() const { return m_setTemp; }

    void applyUnits(const app::LayoutUnits &units);

    // A marker around the tile, drawn over its border (the controller a count led to).
    void setMarked(bool marked);
    bool isMarked() const { return m_marked; }

signals:
    void clicked(int tile);
    void alarmIconClicked(int tile);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QLabel *label(const QString &name, QWidget *parent, Qt::Alignment alignment);
    void layOutChildren();

    int m_tile;
    QColor m_borderColour{0xFF, 0xFF, 0xFF};
    int m_borderWidth = 1;
    bool m_marked = false;

    QWidget *m_nameBar;
    QLabel *m_name, *m_model;
    QWidget *m_serialBox;
    QLabel *m_serial, *m_inDate;
    Picture *m_link, *m_logo;
    widgets::ClickableLabel *m_alarmIcon, *m_plus;
    QWidget *m_client, *m_right;
    QLabel *m_tempCaption, *m_temp, *m_tempUnit;
    QLabel *m_setTempCaption, *m_setTemp, *m_setTempUnit;
    QLabel *m_inputCaption, *m_outputCaption;
    CellStrip *m_inputs, *m_outputs;
    widgets::AlarmOverlay *m_overlay;
    bool m_filled = false;
    std::optional<TileLook> m_applied; // the look on screen, while the tile is filled
    QString m_appliedLink;
    int m_column = 640; // C of the last layout: the captions' widths derive from it
    int m_namePixels = 43, m_labelPixels = 29, m_shortValuePixels = 40, m_longValuePixels = 32;
};

} // namespace dashboard
