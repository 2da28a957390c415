/*
 * Builds the alarm list page inside the given page widget: a dark background filling the page,
 * then a title bar with a back arrow, the centred title, a settings picture and a red bulk-delete
 * text button, and under it an AlarmListBox with margins on the left, right and bottom. The
 * accessors hand those controls to the owner. applyLayout sizes them from LayoutUnits and passes
 * the font sizes to the list. The destructor deletes the background and so all its children; the
 * QPointer makes this a null delete if the page already took them.
 */
#include "alarms/AlarmListScreen.h"

#include "alarms/AlarmListBox.h"
#include "app/LayoutUnits.h"
#include "widgets/ClickableLabel.h"
#include "widgets/HoverFeedback.h"
#include "widgets/Pictures.h"
#include "widgets/PixelFont.h"
#include "widgets/RoundedRectangle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace alarms {

using widgets::ClickableLabel;
using widgets::RoundedRectangle;

namespace {

const QColor Background(0x40, 0x40, 0x40);
const QColor BulkFill(0xB0, 0x3A, 0x2E);
constexpr int ListMargin = 20; // left, right and bottom of the list

// Title pictures scale their pixmap to the label and get the image hover look.
ClickableLabel *titlePicture(const QString &name, const QPixmap &pixmap, QWidget *parent)
{
    auto *picture = new ClickableLabel(name, parent);
    picture->setPixmap(pixmap);
    picture->setScaledContents(true);
    widgets::attachHover(picture, widgets::HoverLook::Image);
    return picture;
}

} // namespace

AlarmListScreen::AlarmListScreen(QWidget *page, const AlarmRows &rows)
{
    auto *background = new RoundedRectangle(QStringLiteral("Rectangle6"), page);
    m_background = background;
    background->setFill(Background);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(background);

    auto *title = new RoundedRectangle(QStringLiteral("RectangleAlarmTitle"), background);
    title->setFill(Background);
    m_title = title;
    m_back =
        titlePicture(QStringLiteral("ImageAlarmDetail"), widgets::Pictures::back(false), title);
    m_titleText = new QLabel(QStringLiteral("경보목록"), title);
    m_titleText->setObjectName(QStringLiteral("TextAlarmTitle"));
    m_titleText->setAlignment(Qt::AlignCenter);
    m_settings = titlePicture(QStringLiteral("Image6"), widgets::Pictures::settings(), title);
    const widgets::TextButton bulk =
        makeTextButton(QStringLiteral("RectangleAlarmDelete"), QStringLiteral("TextAlarmDelete"),
                       QStringLiteral("일괄삭제"), title);
    m_bulkRectangle = bulk.rectangle;
    m_bulkRectangle->setFill(BulkFill);
    m_bulkRectangle->setRadius(-1);
    m_bulk = bulk.text;
    widgets::attachHover(m_bulk, widgets::HoverLook::ParentRectangle);
    // m_bulk is cast so that the initializer list has one element type.
    for (QLabel *text : {m_titleText, static_cast<QLabel *>(m_bulk)}) {
        QPalette palette = text->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        text->setPalette(palette);
    }

    auto *titleLayout = new QHBoxLayout(title);
    // The right margin equals ListMargin, so the bulk button lines up with the list's right edge.
    titleLayout->setContentsMargins(0, 0, ListMargin, 0);
    titleLayout->setSpacing(12);
    titleLayout->addWidget(m_back);
    // Stretch 1 gives the title text all free width, pushing the settings picture and bulk button
    // to the right.
    titleLayout->addWidget(m_titleText, 1);
    titleLayout->addWidget(m_settings);
    titleLayout->addWidget(m_bulkRectangle);

    m_list = new AlarmListBox(rows, background);
    auto *layout = new QVBoxLayout(background);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title);
    auto *listLayout = new QVBoxLayout;
    listLayout->setContentsMargins(ListMargin, 0, ListMargin, ListMargin);
    listLayout->addWidget(m_list);
    // Stretch 1 lets the list take all the height under the title.
    layout->addLayout(listLayout, 1);
}

AlarmListScreen::~AlarmListScreen()
{
    delete m_background.data();
}

void AlarmListScreen::applyLayout(const app::LayoutUnits &units)
{
    // Example: H 1080 gives 67.5, rounded half-even to 68; pad is 11 and the bulk button is 46
    // high.
    const int titleHeight = app::LayoutUnits::roundHalfEven(units.H / 16.0);
    m_title->setFixedHeight(titleHeight);
    const int pad = titleHeight / 6;
    // Both pictures are square at the title height, padded inside by a sixth of it.
    for (ClickableLabel *picture : {m_back, m_settings}) {
        picture->setFixedSize(titleHeight, titleHeight);
        picture->setContentsMargins(pad, pad, pad, pad);
    }
    widgets::setPixelFont(m_titleText, widgets::fittedPixels(units.c15, titleHeight), true);
    const int buttonHeight = titleHeight - 2 * pad;
    // At least twice as wide as high, else a ninth of the width: W 1920 gives 213.
    m_bulkRectangle->setFixedSize(qMax(buttonHeight * 2, units.W / 9), buttonHeight);
    widgets::setPixelFont(m_bulk, widgets::fittedPixels(units.c22, buttonHeight));
    // Forwarded to every row view the list has made, and to those it makes later.
    m_list->setFontSizes(units.c20, units.c22);
}

} // namespace alarms
