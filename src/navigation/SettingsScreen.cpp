/*
 * Fills a given page with the settings screen: a dark title line holding a back button and a
 * centred title, then seven rounded blue menu buttons, each in a row of its own, then a stretch.
 * The object is a QObject child of the page, so it is deleted with the page, and it keeps the text
 * labels in members so callers can wire their clicks. showAlarmNotify and showEscalation only
 * rewrite captions; applyLayout sets the title and row heights from the window's layout units and
 * fits each font into the height it must sit in.
 */
#include "navigation/SettingsScreen.h"

#include "app/LayoutUnits.h"
#include "widgets/ClickableLabel.h"
#include "widgets/HoverFeedback.h"
#include "widgets/PixelFont.h"
#include "widgets/RoundedRectangle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace navigation {

using widgets::ClickableLabel;
using widgets::fittedPixels;
using widgets::makeTextButton;
using widgets::RoundedRectangle;
using widgets::setPixelFont;
using widgets::TextButton;

namespace {

const QColor Background(0x40, 0x40, 0x40);
const QColor TitleFill(0x33, 0x33, 0x33);
const QColor MenuFill(0x2F, 0x5F, 0xC4);
// Also subtracted twice from the row height in applyLayout to get the button height, so changing
// it changes both the margins and the fonts.
constexpr int MenuRowMargin = 10; // above and below each menu button

} // namespace

// The page is the QObject parent, so this object lives exactly as long as the page it fills.
SettingsScreen::SettingsScreen(QWidget *page) : QObject(page), m_page(page)
{
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, Background);
    page->setPalette(palette);
    // The rule applies only while the page's object name is TabItemManage, which this constructor
    // does not set.
    page->setStyleSheet(QStringLiteral("#TabItemManage QLabel { color: white; }"));

    auto *titleLine = new RoundedRectangle(QStringLiteral("RectangleManageTitle"), page);
    titleLine->setFill(TitleFill);
    m_titleLine = titleLine;
    const TextButton back =
        makeTextButton(QStringLiteral("RectangleManageBack"), QStringLiteral("TextManageBack"),
                       QStringLiteral("돌아가기"), titleLine);
    back.rectangle->setFill(TitleFill);
    m_backRectangle = back.rectangle;
    m_back = back.text;
    auto *title = new QLabel(QStringLiteral("설정화면"), titleLine);
    title->setObjectName(QStringLiteral("TextManageTitle"));
    title->setAlignment(Qt::AlignCenter);
    m_title = title;
    auto *titleLayout = new QHBoxLayout(titleLine);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->addWidget(back.rectangle);
    titleLayout->addWidget(title, 1);
    titleLayout->addSpacing(0);

    // The rows' heights follow the window (applyLayout): the heights of the window before must not
    // keep the window from shrinking to a smaller screen.
    page->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titleLine);
    layout->addSpacing(24);

    // The order of the entries decides which text label lands in which member below, and the
    // top-to-bottom order of the rows.
    const struct {
        const char *row, *rectangle, *text;
        QString caption;
    } menu[] = {
        {"LayoutManage1", "RectangleManage1", "TextManage1", QStringLiteral("단 말 기 등 록")},
        {"LayoutManage2", "RectangleManage2", "TextMember", QStringLiteral("직 원 관 리")},
        {"LayoutManage3", "RectangleManage3", "TextAlarm", QStringLiteral("경 보 알 림 ON")},
        {"LayoutManageRecord", "RectangleManageRecord", "TextRecord",
         QStringLiteral("기 록 지 출 력")},
        {"LayoutManageAudit", "RectangleManageAudit", "TextAudit", QStringLiteral("변 경 기 록")},
        {"LayoutManage4", "RectangleManage4", "TextEscalation",
         QStringLiteral("경보 미확인 알림 OFF")},
        {"LayoutManage5", "RectangleManage5", "TextLogout", QStringLiteral("로그아웃")},
    };
    std::vector<ClickableLabel *> texts;
    for (const auto &entry : menu) {
        auto *row = new QWidget(page);
        row->setObjectName(QString::fromLatin1(entry.row));
        const TextButton button =
            makeTextButton(QString::fromLatin1(entry.rectangle), QString::fromLatin1(entry.text),
                           entry.caption, row);
        button.rectangle->setFill(MenuFill);
        button.rectangle->setRadius(12);
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(32, MenuRowMargin, 32, MenuRowMargin);
        rowLayout->addWidget(button.rectangle);
        // Rows go into the page's vertical layout in menu order, after the title line and its
        // 24-pixel gap.
        layout->addWidget(row);
        m_menuRows.push_back(row);
        texts.push_back(button.text);
    }
    // The stretch takes the height left over, so the fixed-height rows stay packed under the
    // title.
    layout->addStretch(1);
    // These indexes follow the menu order above; reordering or adding an entry means updating them
    // too.
    m_registration = texts[0];
    m_member = texts[1];
    m_alarm = texts[2];
    m_record = texts[3];
    m_audit = texts[4];
    m_escalation = texts[5];
    m_logout = texts[6];
    for (QWidget *text :
         {m_back, m_registration, m_member, m_alarm, m_record, m_audit, m_escalation, m_logout})
        widgets::attachHover(text, widgets::HoverLook::ParentRectangle);
}

void SettingsScreen::showAlarmNotify(bool on)
{
    // The captions match the third menu entry's text, so the initial caption and the switched ones
    // look alike.
    m_alarm->setText(on ? QStringLiteral("경 보 알 림 ON") : QStringLiteral("경 보 알 림 OFF"));
}

void SettingsScreen::showEscalation(const QString &caption)
{
    m_escalation->setText(caption);
}

void SettingsScreen::applyLayout(const app::LayoutUnits &units)
{
    // The same one-sixteenth rule as the dashboard's title bar, so both bars share a height for
    // the same window.
    const int titleHeight = app::LayoutUnits::roundHalfEven(units.H / 16.0);
    m_titleLine->setFixedHeight(titleHeight);
    // The back button is a fifth of the window's width, for example 90 pixels at W = 450.
    m_backRectangle->setFixedWidth(app::LayoutUnits::roundHalfEven(units.W / 5.0));
    setPixelFont(m_back, fittedPixels(units.u20, titleHeight));
    setPixelFont(m_title, fittedPixels(units.u15, titleHeight), true);
    // An eighth of the height per row: H = 800 gives 100-pixel rows and 80-pixel buttons, so seven
    // rows, the 50-pixel title and the 24-pixel gap take 774 pixels and the stretch gets the
    // remaining 26.
    const int rowHeight = app::LayoutUnits::roundHalfEven(units.H / 8.0);
    for (QWidget *row : m_menuRows)
        row->setFixedHeight(rowHeight);
    const int buttonHeight = rowHeight - MenuRowMargin * 2;
    for (QWidget *text :
         {m_registration, m_member, m_alarm, m_record, m_audit, m_escalation, m_logout})
        setPixelFont(text, fittedPixels(units.u15, buttonHeight), true);
}

} // namespace navigation
