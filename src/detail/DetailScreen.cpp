#include "detail/DetailScreen.h"

#include "app/LayoutUnits.h"
#include "widgets/ClickableLabel.h"

#include <QHeaderView>
#include <QPainter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace detail {

namespace {

const QColor PageFill(0x59, 0x59, 0x59);

QWidget *historyAreaOf(QWidget *screen)
{
    auto *area = new QWidget(screen);
    area->setObjectName(QStringLiteral("LayoutDetailHistory"));
    return area;
}

} // namespace

DetailScreen::DetailScreen(QWidget *page)
    : QWidget(page), m_titleBar(this), m_device(this), m_setPoint(this), m_inOut(this),
      m_commands(this), m_alarmGrid(makeAlarmGrid(this)), m_historyArea(historyAreaOf(this)),
      m_password(this)
{
    setObjectName(QStringLiteral("RectangleDetailBackGround"));
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(this);
}

void DetailScreen::setInputBoxShown(bool shown)
{
    m_inOut.setInputBoxShown(shown);
    layOutChildren();
}

void DetailScreen::setPasswordPanelHeight(double pageShare, int extra)
{
    m_password.setHeight(pageShare, extra);
    layOutChildren();
}

void DetailScreen::applyUnits(const app::LayoutUnits &units)
{
    m_fonts.text = units.c22 > 0 ? units.c22 : 29;
    m_fonts.io = units.c35 > 0 ? units.c35 : 18;
    m_fonts.title = units.c15 > 0 ? units.c15 : 43;
    m_fonts.value = m_fonts.title;
    m_device.applyFonts(m_fonts);
    m_setPoint.applyFonts(m_fonts);
    m_inOut.applyFonts(m_fonts);
    m_titleBar.applyFonts(m_fonts);
    m_commands.applyFonts(m_fonts);
    m_password.applyFonts(m_fonts);
    parts::pixelFont(m_alarmGrid, m_fonts.io);
    parts::pixelFont(m_alarmGrid->horizontalHeader(), m_fonts.io, true);
    layOutChildren();
}

void DetailScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOutChildren();
}

void DetailScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), PageFill);
    painter.fillRect(0, 0, width(), m_titleHeight, parts::TitleFill);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(m_devicePanel, 10, 10);
}

void DetailScreen::layOutChildren()
{
    const int w = width();
    const int h = height();
    if (w <= 0 || h <= 0)
        return;
    const int m = qMax(6, w / 120);

    // Title bar with the two buttons at its right end.
    const int title = qMax(32, h / 14);
    m_titleBar.layOut(w, title, m, m_fonts);
    m_titleHeight = title;

    // Upper half: the device panel at the left (with the command column at its right end), the
    // alarm history at the right. Lower half: the history area.
    const int upperTop = title + m + 8;
    const int upper = qMax(0, (h - title) / 2 - 2 * m);
    const int leftWidth = w * 3 / 5 - 2 * m;
    const int commandWidth = qMax(56, leftWidth / 10);
    const int contentWidth = qMax(0, leftWidth - commandWidth - m);
    const int left = m + 8;

    // Inputs and outputs at the bottom of the panel: the taller panel while the input box is
    // shown (8/20 of the panel), the lower one without it (8/16/2).
    const int inOut = m_inOut.inputBoxShown() ? upper * 8 / 20 : upper * 8 / 16 / 2;
    const int rest = qMax(0, upper - inOut - 3 * m);
    const int deviceHeight = rest / 4;
    const int valueHeight = rest * 7 / 20;
    const int buttonsHeight = rest - deviceHeight - valueHeight;

    const QRect device(left, upperTop, contentWidth, deviceHeight);
    m_device.layOut(device, m, m_fonts);
    const QRect values(left, device.bottom() + 1 + m, contentWidth, valueHeight);
    const QRect buttons(left, values.bottom() + 1 + m, contentWidth, buttonsHeight);
    m_setPoint.layOut(values, buttons, m, m_fonts);
    const QRect inOutBox(left, buttons.bottom() + 1 + m, contentWidth, inOut);
    m_inOut.layOut(inOutBox, m, m_fonts);

    const int columnLeft = left + contentWidth + m;
    m_commands.layOut(columnLeft, upperTop, commandWidth, upper, m);
    // The white panel behind the device facts reaches from the device line down to the inputs
    // and outputs and right over the command column's removal button.
    m_devicePanel = device.united(inOutBox)
                        .united(m_commands.ButtonDeviceDelete()->geometry())
                        .adjusted(-8, -8, 8, 8);

    // Alarm history at the right of the upper half.
    const int gridLeft = left + leftWidth + 2 * m;
    m_alarmGrid->setGeometry(gridLeft, upperTop - 8, qMax(0, w - gridLeft - m), upper + 16);

    // The history area fills the lower half.
    const int lowerTop = upperTop + upper + 8 + m;
    m_historyArea->setGeometry(m, lowerTop, w - 2 * m, qMax(0, h - lowerTop - m));

    const int commandLeft = left + contentWidth + m / 2;
    m_password.layOut(size(), m, commandLeft, commandLeft + commandWidth + m, m_fonts);
    update();
}

} // namespace detail
