/*
 * Builds the two registration pages in code and keeps their text sized to the window. ScreenRows
 * collects a page's title line, rows, labels and send button as the constructors add them. Its
 * apply method fixes heights and side margins from LayoutUnits and stores each text's wanted size
 * and weight as dynamic properties; its event filter then refits a text whenever that widget is
 * resized. ConnectScreen and DeviceScreen paint the page and stack rows with the
 * anonymous-namespace helpers. Each constructor applies a 450×855 layout once, so the pages have
 * sizes before the shell first lays them out.
 */
#include "registration/RegistrationScreens.h"

#include "app/LayoutUnits.h"
#include "widgets/ClickableLabel.h"
#include "widgets/Pictures.h"
#include "widgets/PixelFont.h"
#include "widgets/RoundedRectangle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace registration {

using app::LayoutUnits;
using widgets::ClickableLabel;
using widgets::fittedPixels;
using widgets::RoundedRectangle;
using widgets::setPixelFont;

namespace {

const QColor Background(0x40, 0x40, 0x40);
const QColor TitleFill(0x33, 0x33, 0x33);
const QColor ButtonFill(0x2F, 0x5F, 0xC4);
constexpr int RowMargin = 8;       // above and below the content of a row
constexpr int CaptionPadding = 16; // room a caption leaves inside its control
// These are the names of the dynamic properties under which setTextSize stores the wanted size and
// weight, so fit can rebuild the font from the widget alone on every resize.
constexpr const char *TextPixels = "registrationTextPixels";
constexpr const char *TextBold = "registrationTextBold";

void paintPage(QWidget *page)
{
    // Without auto-fill, the palette's Window colour would not be painted behind the page.
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, Background);
    page->setPalette(palette);
    // The style sheet is scoped by '#' and the page's object name, so its rules reach only labels
    // and editors inside this page.
    page->setStyleSheet(QStringLiteral("#%1 QLabel { color: white; }"
                                       "#%1 QLineEdit { background: white; color: black;"
                                       " border-radius: 6px; padding: 0 8px; }")
                            .arg(page->objectName()));
}

QVBoxLayout *pageLayout(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    // There are no margins or spacing here: rows get their margins in ScreenRows::apply, and any
    // gap is added explicitly with addSpacing.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

RoundedRectangle *titleLine(const QString &name, QWidget *page)
{
    auto *line = new RoundedRectangle(name, page);
    line->setFill(TitleFill);
    auto *layout = new QHBoxLayout(line);
    // The title's back button and caption fill the line edge to edge; DeviceScreen replaces these
    // margins with its own.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return line;
}

QWidget *row(const QString &name, QWidget *page)
{
    auto *widget = new QWidget(page);
    widget->setObjectName(name);
    auto *layout = new QHBoxLayout(widget);
    // Contents margins are left to ScreenRows::apply, which sets W/8 at the sides and RowMargin
    // above and below.
    layout->setSpacing(12);
    return widget;
}

// A text button filling its own row.
ClickableLabel *buttonRow(const QString &rowName, const QString &rectangleName,
                          const QString &textName, const QString &caption, QWidget *page,
                          ScreenRows *rows, QVBoxLayout *layout)
{
    QWidget *line = row(rowName, page);
    const widgets::TextButton button =
        widgets::makeTextButton(rectangleName, textName, caption, line);
    button.rectangle->setFill(ButtonFill);
    button.rectangle->setRadius(12);
    line->layout()->addWidget(button.rectangle);
    rows->addRow(line);
    layout->addWidget(line);
    // The caption label is returned, not the rectangle. The caller registers it as a label or as
    // the send button and connects its click.
    return button.text;
}

// A caption and its editor on one row.
QLineEdit *fieldRow(const QString &rowName, QWidget *label, const QString &editName, QWidget *page,
                    ScreenRows *rows, QVBoxLayout *layout)
{
    QWidget *line = row(rowName, page);
    // The caller creates the caption without a parent, and it is moved into the row here.
    label->setParent(line);
    auto *edit = new QLineEdit(line);
    edit->setObjectName(editName);
    auto *lineLayout = static_cast<QHBoxLayout *>(line->layout());
    // Stretches of 1 and 3 give the caption a quarter of the width left after margins and spacing,
    // and the editor three quarters.
    lineLayout->addWidget(label, 1);
    lineLayout->addWidget(edit, 3);
    rows->addRow(line);
    rows->addLabel(label);
    // The editor is sized like a label, so its font follows the row height; fit skips the width
    // check for editors.
    rows->addLabel(edit);
    layout->addWidget(line);
    return edit;
}

QPushButton *pushButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

ScreenRows::ScreenRows(QWidget *page) : QObject(page)
{
    // The screens are seen on the maximised window; on the narrow sign-in window (all pages
    // share its size) they may be cut, but they must not widen it.
    page->setMinimumSize(1, 1);
    // With the default constraint, the layout would impose its own minimum size on the page;
    // turning it off lets the 1×1 minimum hold.
    page->layout()->setSizeConstraint(QLayout::SetNoConstraint);
}

void ScreenRows::addTitle(QWidget *line, std::vector<QWidget *> texts)
{
    // A later call replaces the title; each of its texts is watched so it refits on resize.
    m_title = line;
    m_titleTexts = std::move(texts);
    for (QWidget *text : m_titleTexts)
        watch(text);
}

void ScreenRows::addRow(QWidget *row)
{
    m_rows.push_back(row);
}

void ScreenRows::addLabel(QWidget *text)
{
    m_labels.push_back(text);
    watch(text);
}

void ScreenRows::setSendButton(QWidget *text)
{
    m_send = text;
    watch(text);
}

void ScreenRows::watch(QWidget *text)
{
    // The Ignored horizontal policy keeps a long caption from widening its row; fit shrinks the
    // font instead.
    text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    // The Resize events caught by this filter are what refit the text after each layout pass.
    text->installEventFilter(this);
}

void ScreenRows::apply(const LayoutUnits &units)
{
    // Exact halves round to the even neighbour: H = 800 gives a title of 50, and H = 840 gives
    // 52.5, which becomes 52.
    const int titleHeight = LayoutUnits::roundHalfEven(units.H / 16.0);
    if (m_title)
        m_title->setFixedHeight(titleHeight);
    if (m_backButton)
        m_backButton->setFixedWidth(LayoutUnits::roundHalfEven(units.W / 5.0));
    for (QWidget *text : m_titleTexts)
        setTextSize(text, units.u15, true);
    const int rowHeight = LayoutUnits::roundHalfEven(units.H / 10.0);
    // For example, H = 800 gives rows 80 high and W = 1000 gives a margin of 125 on each side.
    const int side = LayoutUnits::roundHalfEven(units.W / 8.0);
    for (QWidget *row : m_rows) {
        row->setFixedHeight(rowHeight);
        // Every row keeps the same side margin, so fields narrow rather than stretch on a wide
        // window.
        row->layout()->setContentsMargins(side, RowMargin, side, RowMargin);
    }
    for (QWidget *label : m_labels)
        setTextSize(label, units.u22, false);
    // Only the send caption is bold at u15; other captions and editors use u22 at normal weight.
    if (m_send)
        setTextSize(m_send, units.u15, true);
}

void ScreenRows::setTextSize(QWidget *text, int pixels, bool bold)
{
    // The values are stored rather than applied once, so every later resize can recompute the font
    // from them.
    text->setProperty(TextPixels, pixels);
    text->setProperty(TextBold, bold);
    fit(text);
}

bool ScreenRows::eventFilter(QObject *watched, QEvent *event)
{
    // Only resizes are acted on; the event always continues, because the base filter returns
    // false.
    if (event->type() == QEvent::Resize)
        fit(static_cast<QWidget *>(watched));
    return QObject::eventFilter(watched, event);
}

void ScreenRows::fit(QWidget *text)
{
    const int wanted = text->property(TextPixels).toInt();
    // A widget that apply never sized reads the unset property as 0 and is left alone.
    if (wanted <= 0)
        return;
    // The wanted size is first limited by the control's current height through fittedPixels.
    int pixels = fittedPixels(wanted, text->height());
    // Captions also keep to the width; what is typed into an editor may scroll.
    if (!qobject_cast<QLineEdit *>(text)) {
        QFont font = text->font();
        font.setPixelSize(pixels);
        // The caption is read through the generic "text" property, so labels and push buttons are
        // measured the same way.
        const int advance = QFontMetrics(font).horizontalAdvance(text->property("text").toString());
        const int room = text->width() - CaptionPadding;
        // The font scales in proportion to the room: an advance of 300 in a room of 200 at 22
        // pixels gives 22*200/300 = 14. The advance > 0 test guards the division; qMax(room, 1)
        // and the outer qMax keep a control narrower than the padding at 1 pixel or more.
        if (advance > room && advance > 0)
            pixels = qMax(1, pixels * qMax(room, 1) / advance);
    }
    setPixelFont(text, pixels, text->property(TextBold).toBool());
}

ConnectScreen::ConnectScreen(QWidget *page) : QObject(page)
{
    paintPage(page);
    QVBoxLayout *layout = pageLayout(page);
    // ScreenRows is made after pageLayout because its constructor calls the page's layout, which
    // must already exist.
    m_rows = new ScreenRows(page);

    RoundedRectangle *title = titleLine(QStringLiteral("RectangleConnectTitle"), page);
    const widgets::TextButton back = widgets::makeTextButton(QStringLiteral("RectangleConnectBack"),
                                                             QStringLiteral("TextConnectBack"),
                                                             QStringLiteral("돌아가기"), title);
    // The back rectangle takes the title's fill rather than ButtonFill, so it blends into the
    // title line.
    back.rectangle->setFill(TitleFill);
    m_back = back.text;
    m_title = new ClickableLabel(QStringLiteral("TextConnectTitle"), QStringLiteral("단말기 등록"),
                                 title);
    m_title->setAlignment(Qt::AlignCenter);
    title->layout()->addWidget(back.rectangle);
    // A stretch of 1 gives the title all the width that the back button's W/5 leaves.
    static_cast<QHBoxLayout *>(title->layout())->addWidget(m_title, 1);
    m_rows->addTitle(title, {m_back, m_title});
    // Registering the back rectangle lets apply fix its width to W/5.
    m_rows->setBackButton(back.rectangle);
    layout->addWidget(title);
    layout->addSpacing(16);

    m_wifiName = buttonRow(QStringLiteral("LayoutConnect1"), QStringLiteral("RectangleConnect1"),
                           QStringLiteral("TextConnect1"),
                           QStringLiteral("연결된 Wifi 이름 가져오기\r [ 암호는 직접입력 ]"), page,
                           m_rows, layout);
    // This label is created without a parent; fieldRow moves it into its row.
    m_nameLabel =
        new ClickableLabel(QStringLiteral("TextWifiName"), QStringLiteral(" Wifi Name : "));
    m_name = fieldRow(QStringLiteral("LayoutWifiName"), m_nameLabel, QStringLiteral("EdtWifiID2"),
                      page, m_rows, layout);
    auto *passwordLabel =
        new ClickableLabel(QStringLiteral("TextPassWord"), QStringLiteral("PassWord : "));
    m_password = fieldRow(QStringLiteral("LayoutPassWord"), passwordLabel,
                          QStringLiteral("EdtWifiPW2"), page, m_rows, layout);
    m_save =
        buttonRow(QStringLiteral("LayoutConnect2"), QStringLiteral("RectangleConnect2"),
                  QStringLiteral("TextConnect2"), QStringLiteral("저장"), page, m_rows, layout);
    m_wifiSettings = buttonRow(QStringLiteral("LayoutConnect4"),
                               QStringLiteral("RectangleConnect4"), QStringLiteral("TextConnect4"),
                               QStringLiteral("와이파이 설정화면으로 이동"), page, m_rows, layout);
    m_send = buttonRow(QStringLiteral("LayoutConnect3"), QStringLiteral("RectangleConnect3"),
                       QStringLiteral("TextConnect3"), QStringLiteral("단말기 등록하기"), page,
                       m_rows, layout);
    // The stretch keeps the rows at the top and takes any spare height.
    layout->addStretch(1);

    // Button captions become labels only after buttonRow has registered their rows; the send
    // caption goes through setSendButton to be bold at u15.
    for (QWidget *text : {m_wifiName, m_save, m_wifiSettings})
        m_rows->addLabel(text);
    m_rows->setSendButton(m_send);
    // This initial layout gives heights and fonts before the shell's first layout call, which
    // replaces it.
    applyLayout(LayoutUnits::fromClientSize(450, 855));
}

DeviceScreen::DeviceScreen(QWidget *page, QTextDocument &log) : QObject(page)
{
    paintPage(page);
    QVBoxLayout *layout = pageLayout(page);
    m_rows = new ScreenRows(page);

    RoundedRectangle *title = titleLine(QStringLiteral("RectangleConnectDevice"), page);
    m_back = new ClickableLabel(QStringLiteral("ImageConnectBack"), title);
    m_back->setScaledContents(true);
    // The picture is set now; the arrow's square size comes from applyLayout.
    showRestingBack();
    auto *titleLayout = static_cast<QHBoxLayout *>(title->layout());
    // These margins replace titleLine's zero margins and inset the arrow by 6 pixels at the top
    // and bottom.
    titleLayout->setContentsMargins(10, 6, 10, 6);
    titleLayout->addWidget(m_back);
    titleLayout->addStretch(1);
    // There are no title texts to fit, and no back button is registered, so only the line's height
    // is managed here.
    m_rows->addTitle(title, {});
    layout->addWidget(title);

    QWidget *nameRow = row(QStringLiteral("LayoutButtonWifiName"), page);
    m_wifiName = pushButton(QStringLiteral("ButtonWifiName"),
                            QStringLiteral("연결된 Wifi 이름 가져오기"), nameRow);
    nameRow->layout()->addWidget(m_wifiName);
    m_rows->addRow(nameRow);
    // This push button is sized as a label, at u22 and not bold.
    m_rows->addLabel(m_wifiName);
    layout->addWidget(nameRow);

    auto *nameLabel = new ClickableLabel(QStringLiteral("Text1"), QStringLiteral(" Wifi Name : "));
    // The returned editor is dropped; the screen keeps no member for it.
    fieldRow(QStringLiteral("LayoutWifiID"), nameLabel, QStringLiteral("EdtWifiID"), page, m_rows,
             layout);
    auto *passwordLabel =
        new ClickableLabel(QStringLiteral("Text2"), QStringLiteral("PassWord : "));
    fieldRow(QStringLiteral("LayoutWifiPW"), passwordLabel, QStringLiteral("EdtWifiPW"), page,
             m_rows, layout);

    QWidget *buttons = row(QStringLiteral("LayoutConnectButtons"), page);
    m_save = pushButton(QStringLiteral("ButtonWifiSave"), QStringLiteral("Save"), buttons);
    m_send = pushButton(QStringLiteral("BtnConnect"), QStringLiteral("Wifi Info Send"), buttons);
    m_wifiSettings = pushButton(QStringLiteral("ButtonWifiSet"),
                                QStringLiteral("와이파이 설정화면으로 이동"), buttons);
    m_test = pushButton(QStringLiteral("ButtonTEST"), QStringLiteral("TEST"), buttons);
    m_test2 = pushButton(QStringLiteral("ButtonTEST2"), QStringLiteral("TEST"), buttons);
    for (QPushButton *button : {m_save, m_send, m_wifiSettings, m_test, m_test2}) {
        buttons->layout()->addWidget(button);
        // Every button but the send one is sized as a label; the send button is sized below as the
        // bold u15 text.
        if (button != m_send)
            m_rows->addLabel(button);
    }
    m_test->hide(); // the link tests are for the workshop only
    m_test2->hide();
    m_rows->addRow(buttons);
    m_rows->setSendButton(m_send);
    layout->addWidget(buttons);

    m_memo = new QPlainTextEdit(page);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setReadOnly(true);
    // The memo shows the shell's shared document itself, so lines appended to the log appear here.
    m_memo->setDocument(&log);
    // Each new line shows at once, as an append to the memo itself would.
    connect(&log, &QTextDocument::contentsChanged, m_memo,
            [memo = m_memo] { memo->moveCursor(QTextCursor::End); });
    auto *memoLayout = new QHBoxLayout;
    memoLayout->setContentsMargins(16, 8, 16, 16);
    memoLayout->addWidget(m_memo);
    // A stretch of 1 gives the memo all the height that the fixed-height rows leave.
    layout->addLayout(memoLayout, 1);
    applyLayout(LayoutUnits::fromClientSize(450, 855));
}

void DeviceScreen::showRestingBack()
{
    m_back->setPixmap(widgets::Pictures::back(false));
}

void DeviceScreen::applyLayout(const LayoutUnits &units)
{
    m_rows->apply(units);
    // The arrow is square and 12 pixels smaller than the H/16 title, matching the 6-pixel top and
    // bottom margins: H = 800 gives a 50-pixel title and a 38-pixel arrow.
    const int side = LayoutUnits::roundHalfEven(units.H / 16.0) - 12;
    m_back->setFixedSize(side, side);
    // The log is read line by line: a size that follows the window, never a tiny one.
    setPixelFont(m_memo, qMax(12, LayoutUnits::roundHalfEven(units.H / 60.0)));
}

} // namespace registration
