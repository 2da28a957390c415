#pragma once

#include "detail/DetailPanels.h"

#include <QWidget>

class QTableWidget;

namespace app {
struct LayoutUnits;
}

namespace detail {

// The detail page TabItemDetailPC: the title bar, the device panel of the upper half (device
// line, values and set point, inputs and outputs, command column), the alarm grid at its right,
// the password panel and the empty history area of the lower half. It lays its panels out from
// the layout units and its own size; the handlers fill them.
class DetailScreen : public QWidget {
    Q_OBJECT
public:
    explicit DetailScreen(QWidget *page);

    const DetailTitleBar &titleBar() const { return m_titleBar; }
    const DetailDeviceLine &device() const { return m_device; }
    const DetailSetPointPanel &setPoint() const { return m_setPoint; }
    const DetailInOutPanel &inOut() const { return m_inOut; }
    DetailInOutPanel &inOut() { return m_inOut; }
    const DetailCommandColumn &commands() const { return m_commands; }
    DetailCommandColumn &commands() { return m_commands; }
    const DetailPasswordPanel &password() const { return m_password; }
    QTableWidget *StringGrid1() const { return m_alarmGrid; }
    // The lower half, laid out here and filled by the history screens.
    QWidget *historyArea() const { return m_historyArea; }

    // The inputs box is hidden for an input count outside 1..5; the panel is then lower.
    void setInputBoxShown(bool shown);
    // The password panel's height as the operation asks for it (see DetailPasswordPanel).
    void setPasswordPanelHeight(double pageShare, int extra);

    void applyUnits(const app::LayoutUnits &units);
    void layOutChildren();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    DetailTitleBar m_titleBar;
    DetailDeviceLine m_device;
    DetailSetPointPanel m_setPoint;
    DetailInOutPanel m_inOut;
    DetailCommandColumn m_commands;
    QTableWidget *m_alarmGrid;
    QWidget *m_historyArea;
    DetailPasswordPanel m_password;

    DetailFonts m_fonts;
    int m_titleHeight = 0;
    QRect m_devicePanel; // the white panel behind the device facts
};

} // namespace detail
