/*
 * Builds the history's widgets on two parents and sizes them from layout units. The constructor
 * fills the detail area with the portrait half: the run-time cells, the zoom box and Chart1 beside
 * the period pickers and the table's container. It then fills the landscape page with its header
 * and Chart2. applyUnits must run afterwards, and again whenever the units change, to give fonts,
 * heights and widths. Image buttons are ClickableLabels whose pictures are painted here; a
 * PressLook filter on each repaints its glyph in a darker ink while pressed and again on every
 * resize.
 */
#include "history/HistoryScreen.h"

#include "app/LayoutUnits.h"
#include "history/HistoryChart.h"
#include "widgets/ClickableLabel.h"
#include "widgets/HoverFeedback.h"
#include "widgets/PixelFont.h"
#include "widgets/RoundedRectangle.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace history {

namespace {

// Ink is the glyphs' normal colour and the landscape buttons' fill; PressedInk is the glyph colour
// while the mouse button is held.
const QColor Ink(0x44, 0x66, 0xA3);
const QColor PressedInk(0x22, 0x33, 0x55);

enum class Glyph { Left, Right, Search, Plus, Minus };

// The small pictures of the history controls, painted so they stay crisp at any size.
QPixmap picture(Glyph glyph, bool pressed, int size)
{
    // The pixmap is square and transparent, so only the strokes show over the label. Every
    // coordinate below is a fraction of the side: at size 40 the Left chevron runs (26,8) to
    // (12,20) to (26,32).
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = pressed ? PressedInk : Ink;
    const qreal s = size;
    // The stroke is a tenth of the side but never thinner than 2 px: 40 px gets 4 px, 16 px gets 2
    // px.
    QPen pen(ink, std::max<qreal>(2.0, s / 10.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    switch (glyph) {
    case Glyph::Left:
    case Glyph::Right: {
        QPainterPath path;
        const bool left = glyph == Glyph::Left;
        path.moveTo(left ? s * 0.65 : s * 0.35, s * 0.2);
        path.lineTo(left ? s * 0.3 : s * 0.7, s * 0.5);
        path.lineTo(left ? s * 0.65 : s * 0.35, s * 0.8);
        p.drawPath(path);
        break;
    }
    case Glyph::Search:
        p.drawEllipse(QRectF(s * 0.15, s * 0.15, s * 0.5, s * 0.5));
        p.drawLine(QPointF(s * 0.58, s * 0.58), QPointF(s * 0.85, s * 0.85));
        break;
    case Glyph::Plus:
        p.drawLine(QPointF(s * 0.5, s * 0.2), QPointF(s * 0.5, s * 0.8));
        // Plus draws its vertical bar, then falls through to Minus for the horizontal bar the two
        // glyphs share.
        [[fallthrough]];
    case Glyph::Minus:
        p.drawLine(QPointF(s * 0.2, s * 0.5), QPointF(s * 0.8, s * 0.5));
        break;
    }
    return pixmap;
}

// An image button whose picture shows its pressed look while the mouse button is held on it.
class PressLook : public QObject {
public:
    // The filter is the label's child and is deleted with it; installed on the label, it sees each
    // event before the label handles it.
    PressLook(widgets::ClickableLabel *image, Glyph glyph) : QObject(image), m_glyph(glyph)
    {
        image->installEventFilter(this);
    }
    static void paint(widgets::ClickableLabel *image, Glyph glyph, bool pressed)
    {
        // The picture fills the smaller of the label's sides, at least 8 px, so a label with no
        // size yet still gets a drawable pixmap.
        const int size = std::max(8, std::min(image->width(), image->height()));
        image->setPixmap(picture(glyph, pressed, size));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The cast holds because the constructor installs this filter only on a ClickableLabel.
        auto *image = static_cast<widgets::ClickableLabel *>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            paint(image, m_glyph, true);
            break;
        case QEvent::MouseButtonRelease:
        // A release restores the normal ink; a resize repaints at the new size, so the picture
        // follows the sizes applyUnits fixes.
        case QEvent::Resize:
            paint(image, m_glyph, false);
            break;
        default:
            break;
        }
        // Returning false lets every event through, so clicks still reach the label.
        return false;
    }

private:
    Glyph m_glyph;
};

widgets::ClickableLabel *imageButton(const QString &name, Glyph glyph, QWidget *parent)
{
    auto *image = new widgets::ClickableLabel(name, parent);
    image->setAlignment(Qt::AlignCenter);
    image->setCursor(Qt::PointingHandCursor);
    // The PressLook is parented to the label, so nothing here keeps it. The first paint gives the
    // button a picture before its first resize.
    new PressLook(image, glyph);
    PressLook::paint(image, glyph, false);
    widgets::attachHover(image, widgets::HoverLook::Image);
    return image;
}

QLabel *text(const QString &name, const QString &caption, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The zoom box: minus, the level's label, plus.
QWidget *zoomBox(const QString &name, const QString &minus, const QString &label,
                 const QString &plus, widgets::ClickableLabel *&minusImage,
                 widgets::ClickableLabel *&labelText, widgets::ClickableLabel *&plusImage,
                 QWidget *parent)
{
    auto *box = new widgets::RoundedRectangle(name, parent);
    box->setFill(Qt::white);
    box->setBorder(QColor(0xC0, 0xC0, 0xC0), 1);
    box->setRadius(6);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(4, 2, 4, 2);
    minusImage = imageButton(minus, Glyph::Minus, box);
    labelText = new widgets::ClickableLabel(label, QStringLiteral("x1"), box);
    labelText->setAlignment(Qt::AlignCenter);
    plusImage = imageButton(plus, Glyph::Plus, box);
    // Stretches of 1:4:1 give minus and plus a sixth of the row each, the same share applyUnits
    // gives them as fixed widths.
    row->addWidget(minusImage, 1);
    row->addWidget(labelText, 4);
    row->addWidget(plusImage, 1);
    return box;
}

// The width-based sizes shrink to a few pixels on the narrow window; texts stay readable.
int readable(int pixels)
{
    // Floors a font size at 10 px: a unit of 6 px on a narrow window becomes 10.
    return std::max(10, pixels);
}

} // namespace

// Both builders run once, here; the widgets have no fonts or fixed sizes until applyUnits is
// called.
HistoryScreen::HistoryScreen(QWidget *detailArea, QWidget *landscapePage) : QObject(detailArea)
{
    buildPortrait(detailArea);
    buildLandscape(landscapePage);
}

void HistoryScreen::buildPortrait(QWidget *area)
{
    auto *halves = new QHBoxLayout(area);
    halves->setContentsMargins(0, 0, 0, 0);
    halves->setSpacing(10);

    // Left: run-time row and zoom box above Chart1.
    m_graphSide = new QWidget(area);
    m_graphSide->setObjectName(QStringLiteral("LayoutGraph"));
    auto *graph = new QVBoxLayout(m_graphSide);
    graph->setContentsMargins(0, 0, 0, 0);
    auto *topRow = new QHBoxLayout;
    m_RectangleGraphSaveTime =
        new widgets::RoundedRectangle(QStringLiteral("RectangleGraphSaveTime"), m_graphSide);
    m_RectangleGraphSaveTime->setFill(QColor(0xF4, 0xF6, 0xFA));
    m_RectangleGraphSaveTime->setRadius(6);
    auto *cells = new QGridLayout(m_RectangleGraphSaveTime);
    cells->setContentsMargins(6, 2, 6, 2);
    cells->setVerticalSpacing(0);
    // m_headings[1] spans both rows of column 0. Columns 1 to 5 each hold a title above a value,
    // stored at index k - 1.
    m_headings[1] =
        text(QStringLiteral("TextSaveTime"), QStringLiteral("가동 시간"), m_RectangleGraphSaveTime);
    cells->addWidget(m_headings[1], 0, 0, 2, 1);
    for (int k = 1; k <= 5; ++k) {
        QLabel *title = text(QStringLiteral("TextGraphSaveTimeTitle%1").arg(k),
                             QStringLiteral("K1 ( 콤프 )"), m_RectangleGraphSaveTime);
        QLabel *value = text(QStringLiteral("TextGraphSaveTimeValue%1").arg(k),
                             QStringLiteral("가동 시간"), m_RectangleGraphSaveTime);
        cells->addWidget(title, 0, k);
        cells->addWidget(value, 1, k);
        cells->setColumnStretch(k, 1);
        m_saveTimeTitle[std::size_t(k - 1)] = title;
        m_saveTimeValue[std::size_t(k - 1)] = value;
    }
    m_zoomBox = zoomBox(QStringLiteral("RectangleGraphExpand"), QStringLiteral("ImageGraphMinus"),
                        QStringLiteral("TextGraphExpand"), QStringLiteral("ImageGraphPlus"),
                        m_ImageGraphMinus, m_TextGraphExpand, m_ImageGraphPlus, m_graphSide);
    topRow->addWidget(m_RectangleGraphSaveTime, 1);
    topRow->addWidget(m_zoomBox);
    graph->addLayout(topRow);
    m_Chart1 = new HistoryChart(QStringLiteral("Chart1"), QStringLiteral("Series1"), m_graphSide);
    graph->addWidget(m_Chart1, 1);
    // Neither label is added to a layout and both are hidden, so they hold texts without taking
    // any room.
    m_TextGraphDevice = text(QStringLiteral("TextGraphDevice"), QString(), m_graphSide);
    m_EditGraphModel = text(QStringLiteral("EditGraphModel"), QString(), m_graphSide);
    m_TextGraphDevice->hide();
    m_EditGraphModel->hide();

    // Right: the heading, the period row and the table's container.
    m_periodSide = new QWidget(area);
    m_periodSide->setObjectName(QStringLiteral("LayoutGraphPeriod"));
    auto *period = new QVBoxLayout(m_periodSide);
    period->setContentsMargins(0, 0, 0, 0);
    m_headings[0] = text(QStringLiteral("Text_Detail2Top"),
                         QStringLiteral("동작시간 검색 설정 ->좌측 그래프와 연동"), m_periodSide);
    m_headings[0]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    period->addWidget(m_headings[0]);
    auto *pickers = new QHBoxLayout;
    m_Image_Left = imageButton(QStringLiteral("Image_Left"), Glyph::Left, m_periodSide);
    m_Image_right = imageButton(QStringLiteral("Image_right"), Glyph::Right, m_periodSide);
    m_Image_Search = imageButton(QStringLiteral("Image_Search"), Glyph::Search, m_periodSide);
    // The three images are kept together so that applyUnits gives them one square size.
    m_pickerImages = {m_Image_Left, m_Image_right, m_Image_Search};
    // The date edits open a calendar; the time edits show seconds, so the two together give the
    // period's full "yyyy-MM-dd hh:mm:ss" bounds.
    const auto dateEdit = [&](const QString &name) {
        auto *edit = new QDateEdit(m_periodSide);
        edit->setObjectName(name);
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        edit->setCalendarPopup(true);
        return edit;
    };
    const auto timeEdit = [&](const QString &name) {
        auto *edit = new QTimeEdit(m_periodSide);
        edit->setObjectName(name);
        edit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        return edit;
    };
    m_DateEditGraph1 = dateEdit(QStringLiteral("DateEditGraph1"));
    m_TimeEditGraph1 = timeEdit(QStringLiteral("TimeEditGraph1"));
    m_DateEditGraph2 = dateEdit(QStringLiteral("DateEditGraph2"));
    m_TimeEditGraph2 = timeEdit(QStringLiteral("TimeEditGraph2"));
    // m_headings[2] is the "~" between the period's start and end pickers.
    m_headings[2] = text(QStringLiteral("TextGraphDateTime"), QStringLiteral("~"), m_periodSide);
    // The period side lies on the detail screen's dark background.
    for (QLabel *label : {m_headings[0], m_headings[2]}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(palette);
    }
    // Left arrow, start date and time, "~", end date and time, right arrow, search; the dates
    // stretch 3 and the times 2.
    pickers->addWidget(m_Image_Left);
    pickers->addWidget(m_DateEditGraph1, 3);
    pickers->addWidget(m_TimeEditGraph1, 2);
    pickers->addWidget(m_headings[2]);
    pickers->addWidget(m_DateEditGraph2, 3);
    pickers->addWidget(m_TimeEditGraph2, 2);
    pickers->addWidget(m_Image_right);
    pickers->addWidget(m_Image_Search);
    period->addLayout(pickers);
    m_tableArea = new QWidget(m_periodSide);
    m_tableArea->setObjectName(QStringLiteral("LayoutHistoryTable"));
    period->addWidget(m_tableArea, 1);

    // The window starts as the narrow sign-in window: the history's controls must not widen it.
    for (QWidget *side : {m_graphSide, m_periodSide})
        side->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // Equal stretch splits the area into halves once the window is wide enough.
    halves->addWidget(m_graphSide, 1);
    halves->addWidget(m_periodSide, 1);
}

void HistoryScreen::buildLandscape(QWidget *page)
{
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(10, 10, 10, 10);
    m_landscapeHeader = new QWidget(page);
    m_landscapeHeader->setObjectName(QStringLiteral("LayoutLandscapeTop"));
    auto *header = new QHBoxLayout(m_landscapeHeader);
    header->setContentsMargins(0, 0, 0, 0);
    // Both the rectangle and the text of each button are kept: applyUnits sets the rectangles'
    // widths and the texts' fonts.
    const widgets::TextButton save =
        widgets::makeTextButton(QStringLiteral("RectangleLandscapeSave"), QStringLiteral("Text5"),
                                QStringLiteral("그래프 저장"), m_landscapeHeader);
    const widgets::TextButton portrait =
        widgets::makeTextButton(QStringLiteral("RectangleLandscape"), QStringLiteral("Text6"),
                                QStringLiteral("세로보기"), m_landscapeHeader);
    m_landscapeSave = save.rectangle;
    m_landscape = portrait.rectangle;
    m_Text5 = save.text;
    m_Text6 = portrait.text;
    for (const widgets::TextButton &button : {save, portrait}) {
        button.rectangle->setFill(Ink);
        button.text->setStyleSheet(QStringLiteral("color: white;"));
        // Hovering the text changes the look of its parent rectangle, so the whole button reacts.
        widgets::attachHover(button.text, widgets::HoverLook::ParentRectangle);
    }
    m_zoomBox2 =
        zoomBox(QStringLiteral("RectangleGraph2Expand"), QStringLiteral("ImageGraph2Minus"),
                QStringLiteral("TextGraph2Expand"), QStringLiteral("ImageGraph2Plus"),
                m_ImageGraph2Minus, m_TextGraph2Expand, m_ImageGraph2Plus, m_landscapeHeader);
    header->addWidget(m_landscapeSave);
    header->addWidget(m_landscape);
    // The stretch pushes the zoom box to the header's right end.
    header->addStretch(1);
    header->addWidget(m_zoomBox2);
    column->addWidget(m_landscapeHeader);
    m_Chart2 = new HistoryChart(QStringLiteral("Chart2"), QStringLiteral("Series2"), page);
    column->addWidget(m_Chart2, 1);
    // Neither may widen the narrow sign-in window. The header keeps its fixed height: a vertically
    // ignored header would be laid out at no height and the chart would cover its buttons.
    m_landscapeHeader->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_Chart2->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void HistoryScreen::applyUnits(const app::LayoutUnits &u)
{
    // The height of the run-time row, both zoom boxes and the landscape header is a sixteenth of
    // H, at least 1: with H at 1080 it is 67 px.
    const int titleHeight = std::max(1, u.H / 16);
    for (int k = 0; k < 5; ++k) {
        widgets::setPixelFont(m_saveTimeTitle[std::size_t(k)], readable(u.c35));
        widgets::setPixelFont(m_saveTimeValue[std::size_t(k)], readable(u.c35), true);
    }
    // The heading is one pixel smaller than the cells beside it, floored at 10 like them.
    widgets::setPixelFont(m_headings[1], readable(u.c35 - 1), true);
    m_RectangleGraphSaveTime->setFixedHeight(titleHeight);
    // The zoom box takes 1/4.2 of the graph area's width (half the window); its images a sixth
    // of the box each.
    const int zoomWidth = std::max(90, int(u.W / 2 / 4.2));
    for (QWidget *box : {m_zoomBox, m_zoomBox2})
        box->setFixedSize(zoomWidth, titleHeight);
    for (QWidget *image : {m_ImageGraphMinus, m_ImageGraphPlus, m_ImageGraph2Minus, m_ImageGraph2Plus})
        image->setFixedWidth(zoomWidth / 6);
    widgets::setPixelFont(m_TextGraphExpand, readable(u.c15), true);
    widgets::setPixelFont(m_TextGraph2Expand, readable(u.c15), true);
    widgets::setPixelFont(m_headings[0], readable(u.c35), true);
    widgets::setPixelFont(m_headings[2], readable(u.c22));
    for (QWidget *picker :
         {static_cast<QWidget *>(m_DateEditGraph1), static_cast<QWidget *>(m_TimeEditGraph1),
          static_cast<QWidget *>(m_DateEditGraph2), static_cast<QWidget *>(m_TimeEditGraph2)}) {
        widgets::setPixelFont(picker, readable(u.c35));
        // The pickers are two thirds of the title height, at least 20 px: 67 gives 44.
        picker->setFixedHeight(std::max(20, titleHeight * 2 / 3));
    }
    for (auto *image : m_pickerImages)
        image->setFixedSize(std::max(16, titleHeight * 2 / 3), std::max(16, titleHeight * 2 / 3));
    m_landscapeHeader->setFixedHeight(titleHeight);
    // The save button takes a third of the width and the portrait button a quarter, both without a
    // floor.
    m_landscapeSave->setFixedWidth(u.W / 3);
    m_landscape->setFixedWidth(u.W / 4);
    widgets::setPixelFont(m_Text5, readable(u.c22), true);
    widgets::setPixelFont(m_Text6, readable(u.c22), true);
    // The chart label sizes skip readable(): Chart1 gets c45 plus 2 px and Chart2 gets c35.
    m_Chart1->setLabelPixels(u.c45 + 2);
    m_Chart2->setLabelPixels(u.c35);
}

} // namespace history
