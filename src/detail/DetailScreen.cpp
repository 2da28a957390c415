#include "detail/DetailScreen.h"

#include "app/LayoutUnits.h"
#include "detail/DetailParts.h"
#include "widgets/ClickableLabel.h"
#include "widgets/HoverFeedback.h"
#include "widgets/Lamp.h"
#include "widgets/Pictures.h"
#include "widgets/PixelFont.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace detail {

namespace Pictures = widgets::Pictures;

namespace {

const QColor PageFill(0x59, 0x59, 0x59);
const QColor TitleFill(0x2B, 0x26, 0x47);
const QColor PanelFill(0xF4, 0xF3, 0xF8);
const QColor BoxFill(0xE3, 0xE1, 0xEE);
const QColor ValueRed = QColor::fromRgba(0xFFFF0000);
const QColor SetPointGreen = QColor::fromRgba(0xFF008000);

void setTextColour(QWidget *control, const QColor &colour)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    control->setPalette(palette);
}

QLabel *text(const QString &name, const QString &caption, QWidget *parent,
             Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setAlignment(alignment);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return label;
}

QLineEdit *editor(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->hide();
    return edit;
}

DetailField field(const QString &labelName, const QString &editorName, const QString &caption,
                  QWidget *parent)
{
    DetailField f{text(labelName, caption, parent), editor(editorName, parent)};
    f.editor->setText(caption);
    f.editor->setPlaceholderText(caption);
    return f;
}

void pixelFont(QWidget *control, int pixels, bool bold = false)
{
    widgets::setPixelFont(control, qMax(10, pixels), bold);
}

} // namespace

DetailScreen::DetailScreen(QWidget *page) : QWidget(page)
{
    setObjectName(QStringLiteral("RectangleDetailBackGround"));
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(this);

    // Title bar: the controller's name, the edit toggle and the save button.
    TextDetailTitle = text(QStringLiteral("TextDetailTitle"), QStringLiteral("상세정보창"), this);
    setTextColour(TextDetailTitle, Qt::white);
    change = widgets::makeTextButton(QStringLiteral("RectangleDetailChange"),
                                     QStringLiteral("TextDetailChange"), QStringLiteral("설정변경"),
                                     this);
    save = widgets::makeTextButton(QStringLiteral("RectangleDetailSaveButton"),
                                   QStringLiteral("TextDetailSaveButton"),
                                   QStringLiteral("상세정보창 나가기"), this);
    for (const widgets::TextButton &button : {change, save}) {
        button.rectangle->setRadius(-1);
        setTextColour(button.text, Qt::white);
        widgets::attachHover(button.text, widgets::HoverLook::ParentRectangle);
    }
    change.rectangle->setFill(QColor(0x5C, 0x6B, 0xC0));
    save.rectangle->setFill(QColor(0x2E, 0x9E, 0x5B));
    save.rectangle->hide();
    EditDetailFlag = new QLineEdit(this);
    EditDetailFlag->setObjectName(QStringLiteral("EditDetailFlag"));
    EditDetailFlag->setReadOnly(true);
    EditDetailFlag->hide();

    // Device line: model with the name, serial number and registration date.
    RectangleDetailDevice = makePanel(QStringLiteral("RectangleDetailDevice"), PanelFill, this, 8);
    TextDetailModel = text(QStringLiteral("TextDetailModel"), QString(), RectangleDetailDevice);
    setTextColour(TextDetailModel, QColor(0x5C, 0x55, 0x8A));
    name = field(QStringLiteral("TextEditDetailName"), QStringLiteral("EditDetailName"), QString(),
                 RectangleDetailDevice);
    name.editor->setPlaceholderText(QStringLiteral("Device"));
    name.label->hide();
    ImageGraph = new DetailImage(QStringLiteral("ImageGraph"), QPixmap(), TextDetailModel);
    ImageGraph->hide(); // the graph entry stays hidden in this layout
    Text_Title1 = text(QStringLiteral("Text_Title1"), QStringLiteral("시리얼번호 : "),
                       RectangleDetailDevice, Qt::AlignRight | Qt::AlignVCenter);
    Text_Title2 = text(QStringLiteral("Text_Title2"), QStringLiteral("등록일 : "),
                       RectangleDetailDevice, Qt::AlignRight | Qt::AlignVCenter);

    // Picture sources of the alarm and standby buttons.
    ImageAlarmOn =
        new DetailImage(QStringLiteral("ImageAlarmOn"), Pictures::notificationOn(), this);
    ImageAlarmOff =
        new DetailImage(QStringLiteral("ImageAlarmOff"), Pictures::notificationOff(), this);
    ImageX0 = new DetailImage(QStringLiteral("ImageX0"), Pictures::standbyOff(), this);
    ImageX1 = new DetailImage(QStringLiteral("ImageX1"), Pictures::standbyOn(), this);
    for (DetailImage *source : {ImageAlarmOn, ImageAlarmOff, ImageX0, ImageX1})
        source->hide();

    // Current temperature and set point.
    tempCaption = field(QStringLiteral("TextEditDetailTemp"), QStringLiteral("EditDetailTemp"),
                        QStringLiteral("현재온도"), this);
    TextDetailTemp = text(QStringLiteral("TextDetailTemp"), QStringLiteral("24.5℃"), this,
                          Qt::AlignRight | Qt::AlignVCenter);
    setTextColour(TextDetailTemp, ValueRed);
    TextDetailReportTime = text(QStringLiteral("TextDetailReportTime"), QString(), this,
                                Qt::AlignLeft | Qt::AlignBottom);
    setTempCaption = field(QStringLiteral("TextEditDetailSetTemp"),
                           QStringLiteral("EditDetailSetTemp"), QStringLiteral("설정온도"), this);
    setTemp = field(QStringLiteral("TextDetailSetTemp"), QStringLiteral("TextDetailSetTempEdit"),
                    QStringLiteral("18.9℃"), this);
    setTemp.label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTextColour(setTemp.label, SetPointGreen);
    setTextColour(setTemp.editor, SetPointGreen);

    // Set-point buttons, power and defrost.
    LayoutDetailSetTemp = new QWidget(this);
    LayoutDetailSetTemp->setObjectName(QStringLiteral("LayoutDetailSetTemp"));
    ImageDetailPlus =
        new DetailImage(QStringLiteral("ImageDetailPlus"), Pictures::plus(), LayoutDetailSetTemp);
    ImageDetailMinus =
        new DetailImage(QStringLiteral("ImageDetailMinus"), Pictures::minus(), LayoutDetailSetTemp);
    ImageDetailPower =
        new DetailImage(QStringLiteral("ImageDetailPower"), Pictures::power(), LayoutDetailSetTemp);
    defrost =
        widgets::makeTextButton(QStringLiteral("RectangleDefrost"), QStringLiteral("TextDefrost"),
                                QStringLiteral("제상"), LayoutDetailSetTemp);
    defrost.rectangle->setRadius(8);
    defrost.rectangle->setBorder(ValueRed, 3);
    defrost.rectangle->setFill(Qt::white);
    setTextColour(defrost.text, ValueRed);

    // Alarm limits.
    LayoutDetailHighLow = new QWidget(this);
    LayoutDetailHighLow->setObjectName(QStringLiteral("LayoutDetailHighLow"));
    TextDetailHigh = text(QStringLiteral("TextDetailHigh"), QStringLiteral("경보상한온도 :"),
                          LayoutDetailHighLow);
    high = field(QStringLiteral("TextEditDetailHigh"), QStringLiteral("EditDetailHigh"),
                 QStringLiteral("50.0"), LayoutDetailHighLow);
    high.label->setText(QStringLiteral("50.0 ℃"));
    TextDetailLow = text(QStringLiteral("TextDetailLow"), QStringLiteral("경보하한온도 :"),
                         LayoutDetailHighLow);
    low = field(QStringLiteral("TextEditDetailLow"), QStringLiteral("EditDetailLow"),
                QStringLiteral("-10.0"), LayoutDetailHighLow);
    low.label->setText(QStringLiteral("-10.0 ℃"));
    // The limit editors are never read-only.
    high.editor->setReadOnly(false);
    low.editor->setReadOnly(false);

    // Inputs and outputs.
    LayoutDetailInOut = new QWidget(this);
    LayoutDetailInOut->setObjectName(QStringLiteral("LayoutDetailInOut"));
    RectangleDetailIn =
        makePanel(QStringLiteral("RectangleDetailIn"), BoxFill, LayoutDetailInOut, 8);
    TextDetailIn = text(QStringLiteral("TextDetailIn"), QStringLiteral("입력"), RectangleDetailIn,
                        Qt::AlignCenter);
    LayoutDetailInClient = new QWidget(RectangleDetailIn);
    LayoutDetailInClient->setObjectName(QStringLiteral("LayoutDetailInClient"));
    buildCells(inputs, "In", QStringLiteral("입력"), LayoutDetailInClient);
    auto *outputBox =
        makePanel(QStringLiteral("RectangleDetailOut"), BoxFill, LayoutDetailInOut, 8);
    TextDetailOut =
        text(QStringLiteral("TextDetailOut"), QStringLiteral("출력"), outputBox, Qt::AlignCenter);
    RectangleModelDetail = makePanel(QStringLiteral("RectangleModelDetail"),
                                     QColor::fromRgba(0xFFFF0000), outputBox, 6);
    TextModelDetail =
        text(QStringLiteral("TextModelDetail"), QString(), RectangleModelDetail, Qt::AlignCenter);
    setTextColour(TextModelDetail, Qt::white);
    RectangleModelDetail->hide();
    LayoutDetailOutClient = new QWidget(outputBox);
    LayoutDetailOutClient->setObjectName(QStringLiteral("LayoutDetailOutClient"));
    buildCells(outputs, "Out", QStringLiteral("출력"), LayoutDetailOutClient);

    // Removal, alarm notification and standby.
    ButtonDeviceDelete =
        new DetailImage(QStringLiteral("ButtonDeviceDelete"), Pictures::removal(), this);
    ImageDetailAlarm =
        new DetailImage(QStringLiteral("ImageDetailAlarm"), Pictures::notificationOn(), this);
    ImageX = new DetailImage(QStringLiteral("ImageX"), Pictures::standbyOff(), this);
    Text_DetailRight1 = text(QStringLiteral("Text_DetailRight1"), QStringLiteral("단말기\r\n삭제"),
                             this, Qt::AlignHCenter | Qt::AlignTop);
    Text_DetailRight2 = text(QStringLiteral("Text_DetailRight2"), QStringLiteral("사용\r\n대기"),
                             this, Qt::AlignHCenter | Qt::AlignTop);
    Text_DetailRight3 = text(QStringLiteral("Text_DetailRight3"), QStringLiteral("경보\r\n알림"),
                             this, Qt::AlignHCenter | Qt::AlignTop);

    for (DetailImage *image :
         {ImageAlarmOn, ImageAlarmOff, ImageX0, ImageX1, ImageGraph, ImageDetailPlus,
          ImageDetailMinus, ImageDetailPower, ImageDetailAlarm, ImageX, ButtonDeviceDelete})
        widgets::attachHover(image, widgets::HoverLook::Image);

    // Alarm history.
    // Three columns of the alarm, then who acknowledged it, when and what was done.
    StringGrid1 = new QTableWidget(0, 6, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("경보종류"), QStringLiteral("경보발생시간"), QStringLiteral("경보해제시간"),
         QStringLiteral("확인자"), QStringLiteral("확인시간"), QStringLiteral("조치내용")});
    StringGrid1->setToolTip(QStringLiteral("두 번 눌러 경보 확인"));
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    StringGrid1->setAlternatingRowColors(true);
    for (int c = 0; c < StringGrid1->columnCount(); ++c)
        StringGrid1->horizontalHeaderItem(c)->setData(Qt::UserRole,
                                                      QStringLiteral("StringColumn%1").arg(c + 1));

    // Lower half.
    historyArea = new QWidget(this);
    historyArea->setObjectName(QStringLiteral("LayoutDetailHistory"));

    // Password panel, over everything.
    RectanglePW = makePanel(QStringLiteral("RectanglePW"), Qt::white, this, 10);
    Rectangle2 = makePanel(QStringLiteral("Rectangle2"), TitleFill, RectanglePW, 10);
    TextPW1 = text(QStringLiteral("TextPW1"), QStringLiteral("단말기 등록 삭제"), Rectangle2,
                   Qt::AlignCenter);
    setTextColour(TextPW1, Qt::white);
    TextPW2 = text(QStringLiteral("TextPW2"), QStringLiteral("비밀번호를 입력하세요"), RectanglePW,
                   Qt::AlignCenter);
    TextPW2->setWordWrap(true);
    EditPW2 = new QLineEdit(RectanglePW);
    EditPW2->setObjectName(QStringLiteral("EditPW2"));
    EditPW2->setEchoMode(QLineEdit::Password);
    EditPW2->setPlaceholderText(QStringLiteral("터치시, 비밀번호 입력"));
    pwButton =
        widgets::makeTextButton(QStringLiteral("RectanglePWButton"), QStringLiteral("ButtonPW"),
                                QStringLiteral("확인"), RectanglePW);
    pwButton.rectangle->setFill(TitleFill);
    pwButton.rectangle->setRadius(6);
    setTextColour(pwButton.text, Qt::white);
    RectanglePW->hide();
}

void DetailScreen::buildCells(std::array<DetailCell, 5> &cells, const char *kind,
                              const QString &caption, QWidget *row)
{
    for (int k = 1; k <= 5; ++k) {
        DetailCell &cell = cells[std::size_t(k - 1)];
        const QString suffix = QString::fromLatin1(kind) + QString::number(k);
        cell.layout = new QWidget(row);
        cell.layout->setObjectName(QStringLiteral("LayoutDetail") + suffix);
        cell.lamp = new widgets::Lamp(QStringLiteral("CircleDetail") + suffix, cell.layout);
        cell.caption = text(QStringLiteral("TextDetail") + suffix, caption + QString::number(k),
                            cell.layout, Qt::AlignCenter);
        cell.name = field(QStringLiteral("TextEditDetail") + suffix,
                          QStringLiteral("EditDetail") + suffix, QString(), cell.layout);
        cell.name.label->setAlignment(Qt::AlignCenter);
        cell.name.editor->setAlignment(Qt::AlignCenter);
    }
}

void DetailScreen::setInputBoxShown(bool shown)
{
    m_inputBoxShown = shown;
    RectangleDetailIn->setVisible(shown);
    layOutChildren();
}

void DetailScreen::setPasswordPanelHeight(double pageShare, int extra)
{
    m_pwShare = pageShare;
    m_pwExtra = extra;
    layOutChildren();
}

void DetailScreen::applyUnits(const app::LayoutUnits &units)
{
    const int c22 = units.c22 > 0 ? units.c22 : 29;
    const int c35 = units.c35 > 0 ? units.c35 : 18;
    m_textPixels = c22;
    m_ioPixels = c35;
    m_titlePixels = units.c15 > 0 ? units.c15 : 43;
    m_valuePixels = m_titlePixels;
    for (QWidget *control : std::initializer_list<QWidget *>{
             TextDetailModel,       name.label,        name.editor,        Text_Title1,
             Text_Title2,           tempCaption.label, tempCaption.editor, setTempCaption.label,
             setTempCaption.editor, TextDetailHigh,    TextDetailLow,      high.label,
             high.editor,           low.label,         low.editor,         TextDetailIn,
             TextDetailOut,         TextModelDetail,   change.text,        save.text})
        pixelFont(control, c22);
    for (QWidget *control :
         std::initializer_list<QWidget *>{TextDetailTemp, setTemp.label, setTemp.editor})
        pixelFont(control, m_valuePixels, true);
    pixelFont(TextDetailTitle, m_titlePixels, true);
    pixelFont(defrost.text, c22 - 5, true);
    for (std::array<DetailCell, 5> *cells : {&inputs, &outputs}) {
        for (DetailCell &cell : *cells) {
            pixelFont(cell.caption, c35);
            pixelFont(cell.name.label, c35);
            pixelFont(cell.name.editor, c35);
        }
    }
    for (QLabel *caption : {Text_DetailRight1, Text_DetailRight2, Text_DetailRight3})
        pixelFont(caption, c35);
    for (QWidget *control :
         std::initializer_list<QWidget *>{TextPW1, TextPW2, EditPW2, pwButton.text})
        pixelFont(control, c35);
    pixelFont(StringGrid1, c35);
    pixelFont(StringGrid1->horizontalHeader(), c35, true);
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
    painter.fillRect(0, 0, width(), TextDetailTitle->height(), TitleFill);
    // The upper-left panel behind the device facts.
    const QRect panel = RectangleDetailDevice->geometry()
                            .united(LayoutDetailInOut->geometry())
                            .united(ButtonDeviceDelete->geometry())
                            .adjusted(-8, -8, 8, 8);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(panel, 10, 10);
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
    const int buttonHeight = title * 7 / 10;
    const int saveWidth = qMax(120, w / 7);
    const int changeWidth = qMax(90, w / 10);
    save.rectangle->setGeometry(w - m - saveWidth, (title - buttonHeight) / 2, saveWidth,
                                buttonHeight);
    change.rectangle->setGeometry(w - 2 * m - saveWidth - changeWidth, (title - buttonHeight) / 2,
                                  changeWidth, buttonHeight);
    TextDetailTitle->setGeometry(m, 0, qMax(0, w - 4 * m - saveWidth - changeWidth), title);
    pixelFont(change.text, widgets::fittedPixels(m_textPixels, buttonHeight));
    pixelFont(save.text, widgets::fittedPixels(m_textPixels, buttonHeight));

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
    const int inOut = m_inputBoxShown ? upper * 8 / 20 : upper * 8 / 16 / 2;
    const int rest = qMax(0, upper - inOut - 3 * m);
    const int deviceHeight = rest / 4;
    const int valueHeight = rest * 7 / 20;
    const int buttonsHeight = rest - deviceHeight - valueHeight;

    RectangleDetailDevice->setGeometry(left, upperTop, contentWidth, deviceHeight);
    {
        const int pad = m;
        const int textWidth = contentWidth * 11 / 20;
        TextDetailModel->setGeometry(pad, 0, textWidth, deviceHeight);
        const int modelWidth =
            TextDetailModel->fontMetrics().horizontalAdvance(TextDetailModel->text()) + pad;
        const QRect nameBox(pad + modelWidth, deviceHeight / 6,
                            qMax(0, textWidth - modelWidth - pad), deviceHeight * 2 / 3);
        name.label->setGeometry(nameBox);
        name.editor->setGeometry(nameBox);
        const int factsWidth = contentWidth - textWidth - 2 * pad;
        Text_Title1->setGeometry(textWidth + pad, 0, factsWidth, deviceHeight / 2);
        Text_Title2->setGeometry(textWidth + pad, deviceHeight / 2, factsWidth,
                                 deviceHeight - deviceHeight / 2);
        const int factPixels = widgets::fittedPixels(m_textPixels, deviceHeight / 2);
        pixelFont(Text_Title1, factPixels);
        pixelFont(Text_Title2, factPixels);
        const int namePixels = widgets::fittedPixels(m_textPixels, nameBox.height());
        pixelFont(name.label, namePixels);
        pixelFont(name.editor, namePixels);
    }

    // Current temperature and set point side by side.
    const int valueTop = upperTop + deviceHeight + m;
    const int half = contentWidth / 2;
    const int captionWidth = half * 2 / 5;
    const QRect tempCaptionBox(left, valueTop, captionWidth, valueHeight);
    tempCaption.label->setGeometry(tempCaptionBox);
    tempCaption.editor->setGeometry(
        tempCaptionBox.adjusted(0, valueHeight / 4, 0, -valueHeight / 4));
    TextDetailTemp->setGeometry(left + captionWidth, valueTop, half - captionWidth - m,
                                valueHeight);
    TextDetailReportTime->setGeometry(left, valueTop + valueHeight * 3 / 4, half - m,
                                      valueHeight / 4);
    pixelFont(TextDetailReportTime, widgets::fittedPixels(m_ioPixels, valueHeight / 4));
    const QRect setCaptionBox(left + half, valueTop, captionWidth, valueHeight);
    setTempCaption.label->setGeometry(setCaptionBox);
    setTempCaption.editor->setGeometry(
        setCaptionBox.adjusted(0, valueHeight / 4, 0, -valueHeight / 4));
    const QRect setValueBox(left + half + captionWidth, valueTop, half - captionWidth, valueHeight);
    setTemp.label->setGeometry(setValueBox);
    setTemp.editor->setGeometry(setValueBox.adjusted(m, valueHeight / 6, 0, -valueHeight / 6));
    const int valuePixels = widgets::fittedPixels(m_valuePixels, valueHeight);
    for (QWidget *value :
         {static_cast<QWidget *>(TextDetailTemp), static_cast<QWidget *>(setTemp.label),
          static_cast<QWidget *>(setTemp.editor)})
        pixelFont(value, valuePixels, true);

    // Set-point buttons at the left, limits at the right.
    const int buttonsTop = valueTop + valueHeight + m;
    LayoutDetailSetTemp->setGeometry(left, buttonsTop, half - m, buttonsHeight);
    {
        const bool withDefrost = !defrost.rectangle->isHidden();
        const int count = withDefrost ? 4 : 3;
        const int cell = LayoutDetailSetTemp->width() / count;
        QWidget *row[] = {ImageDetailPlus, ImageDetailMinus, ImageDetailPower, defrost.rectangle};
        for (int i = 0; i < count; ++i)
            row[i]->setGeometry(i * cell + 4, 4, cell - 8, qMax(0, buttonsHeight - 8));
        if (withDefrost)
            defrost.rectangle->setGeometry(3 * cell + 4, buttonsHeight / 6, cell - 8,
                                           buttonsHeight * 2 / 3);
    }
    LayoutDetailHighLow->setGeometry(left + half, buttonsTop, half, buttonsHeight);
    {
        const int line = buttonsHeight / 2;
        const int captionW = half * 11 / 20;
        const struct {
            QLabel *caption;
            DetailField *value;
            int top;
        } lines[] = {{TextDetailHigh, &high, 0}, {TextDetailLow, &low, line}};
        // The limits share the row's height; their text keeps to a size an editor can show.
        const int limitPixels = widgets::fittedPixels(m_textPixels, line);
        for (const auto &l : lines) {
            l.caption->setGeometry(0, l.top, captionW, line);
            l.value->label->setGeometry(captionW, l.top, half - captionW, line);
            l.value->editor->setGeometry(captionW, l.top + 1, half - captionW - m, line - 2);
            for (QWidget *text :
                 std::initializer_list<QWidget *>{l.caption, l.value->label, l.value->editor})
                pixelFont(text, limitPixels);
        }
    }

    // Inputs and outputs: headings 1/3.5 of the panel, lamps 1/6.
    const int inOutTop = buttonsTop + buttonsHeight + m;
    LayoutDetailInOut->setGeometry(left, inOutTop, contentWidth, inOut);
    {
        const int heading = int(inOut / 3.5);
        const int lamp = inOut / 6;
        const int boxWidth = m_inputBoxShown ? (contentWidth - m) / 2 : 0;
        QWidget *outputBox = LayoutDetailOutClient->parentWidget();
        if (m_inputBoxShown) {
            RectangleDetailIn->setGeometry(0, 0, boxWidth, inOut);
            TextDetailIn->setGeometry(0, 0, boxWidth, heading);
            LayoutDetailInClient->setGeometry(0, heading, boxWidth, inOut - heading);
            layOutStrip(inputs, LayoutDetailInClient, lamp);
        }
        const int outLeft = m_inputBoxShown ? boxWidth + m : 0;
        const int outWidth = contentWidth - outLeft;
        outputBox->setGeometry(outLeft, 0, outWidth, inOut);
        const int captionW = outWidth / 4;
        TextDetailOut->setGeometry(0, 0, captionW, heading);
        RectangleModelDetail->setGeometry(captionW, heading / 8, outWidth - captionW - m,
                                          heading * 3 / 4);
        TextModelDetail->setGeometry(0, 0, RectangleModelDetail->width(),
                                     RectangleModelDetail->height());
        LayoutDetailOutClient->setGeometry(0, heading, outWidth, inOut - heading);
        layOutStrip(outputs, LayoutDetailOutClient, lamp);
        for (QLabel *headingText : {TextDetailIn, TextDetailOut, TextModelDetail})
            pixelFont(headingText, widgets::fittedPixels(m_textPixels, heading));
    }

    // The command column: removal, alarm notification, standby, each with its caption below.
    {
        const int columnLeft = left + contentWidth + m;
        const int cell = upper / 3;
        const int picture = qMin(commandWidth, cell * 11 / 20);
        const struct {
            DetailImage *button;
            QLabel *caption;
        } column[] = {{ButtonDeviceDelete, Text_DetailRight1},
                      {ImageDetailAlarm, Text_DetailRight3},
                      {ImageX, Text_DetailRight2}};
        for (int i = 0; i < 3; ++i) {
            const int top = upperTop + i * cell;
            column[i].button->setGeometry(columnLeft + (commandWidth - picture) / 2, top + m / 2,
                                          picture, picture);
            column[i].caption->setGeometry(columnLeft - m / 2, top + m / 2 + picture,
                                           commandWidth + m, cell - picture - m / 2);
        }
    }

    // Alarm history at the right of the upper half.
    const int gridLeft = left + leftWidth + 2 * m;
    StringGrid1->setGeometry(gridLeft, upperTop - 8, qMax(0, w - gridLeft - m), upper + 16);

    // The history area fills the lower half.
    const int lowerTop = upperTop + upper + 8 + m;
    historyArea->setGeometry(m, lowerTop, w - 2 * m, qMax(0, h - lowerTop - m));

    // Password panel: a quarter of the window wide, centred at a third of the page, but never over
    // the command column, whose buttons close it again.
    const int pwWidth = qMax(260, w / 4);
    const int editHeight = qMax(28, m_ioPixels * 2);
    const int pwHeight = qMin(h, int(h * m_pwShare) + m_pwExtra + editHeight);
    const int commandLeft = left + contentWidth + m / 2;
    const int commandRight = commandLeft + commandWidth + m;
    int pwLeft = (w - pwWidth) / 2;
    if (pwLeft < commandRight && pwLeft + pwWidth > commandLeft)
        pwLeft = commandLeft - m - pwWidth >= 0 ? commandLeft - m - pwWidth : commandRight + m;
    RectanglePW->setGeometry(pwLeft, qMax(m, h / 3 - pwHeight / 2), pwWidth, pwHeight);
    const int strip = qMax(28, pwHeight / 6);
    Rectangle2->setGeometry(0, 0, pwWidth, strip);
    TextPW1->setGeometry(0, 0, pwWidth, strip);
    const int buttonW = pwWidth / 4;
    TextPW2->setGeometry(m, strip + m, pwWidth - 2 * m, pwHeight - strip - editHeight - 3 * m);
    EditPW2->setGeometry(m, pwHeight - editHeight - m, pwWidth - buttonW - 3 * m, editHeight);
    pwButton.rectangle->setGeometry(pwWidth - buttonW - m, pwHeight - editHeight - m, buttonW,
                                    editHeight);
    RectanglePW->raise();
    update();
}

void DetailScreen::layOutStrip(std::array<DetailCell, 5> &cells, QWidget *row, int lampHeight)
{
    // The visible cells share the row equally, in the arrangement the tile gives them.
    std::vector<DetailCell *> shown;
    for (DetailCell &cell : cells) {
        if (!cell.layout->isHidden())
            shown.push_back(&cell);
    }
    std::stable_sort(shown.begin(), shown.end(),
                     [](const DetailCell *a, const DetailCell *b) { return a->place < b->place; });
    if (shown.empty())
        return;
    const int width = row->width() / int(shown.size());
    const int height = row->height();
    const int captionHeight = qMax(14, (height - lampHeight) / 3);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        DetailCell &cell = *shown[i];
        cell.layout->setGeometry(int(i) * width, 0, width, height);
        cell.lamp->setGeometry(0, 4, width, lampHeight);
        cell.caption->setGeometry(0, 4 + lampHeight, width, captionHeight);
        const QRect nameBox(2, 4 + lampHeight + captionHeight, width - 4,
                            qMax(0, height - lampHeight - captionHeight - 8));
        cell.name.label->setGeometry(nameBox);
        cell.name.editor->setGeometry(nameBox.adjusted(0, 0, 0, -nameBox.height() / 4));
    }
}

} // namespace detail
