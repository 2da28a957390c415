/*
 * Builds and places the widgets of the detail screen's panels: title bar, device line, values and
 * limits, inputs and outputs, command column, password panel and alarm grid. Each panel's
 * constructor creates its named widgets and their fixed looks, applyFonts sets base pixel sizes,
 * and layOut places the widgets inside the rectangles it is given and refits fonts to the heights
 * it computes. Several layouts read visibility the other code sets, such as the defrost button,
 * hidden cells and the input box flag. They must therefore run again after those change, or the
 * old arrangement stays.
 */
#include "detail/DetailPanels.h"

#include "widgets/ClickableLabel.h"
#include "widgets/HoverFeedback.h"
#include "widgets/Lamp.h"
#include "widgets/Picture.h"
#include "widgets/Pictures.h"
#include "widgets/PixelFont.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <algorithm>
#include <vector>

namespace detail {

using namespace parts;
namespace Pictures = widgets::Pictures;
using widgets::ClickableLabel;

namespace {

const QColor PanelFill(0xF4, 0xF3, 0xF8);
const QColor BoxFill(0xE3, 0xE1, 0xEE);
const QColor SetPointGreen = QColor::fromRgba(0xFF008000);

// A picture button with the hover look of the screen's pictures.
ClickableLabel *pictureButton(const QString &name, const QPixmap &picture, QWidget *parent)
{
    // Every picture button of the screen is made here, so all of them share one hover look.
    ClickableLabel *button = widgets::clickablePixmap(name, picture, parent);
    widgets::attachHover(button, widgets::HoverLook::Image);
    return button;
}

// Applies one pixel size, bold or not, to each listed widget.
void fonts(std::initializer_list<QWidget *> controls, int pixels, bool bold = false)
{
    for (QWidget *control : controls)
        pixelFont(control, pixels, bold);
}

// Makes the five cells of one strip, with names built from the kind and the index. For example,
// "In" and 3 give LayoutDetailIn3, CircleDetailIn3, TextDetailIn3, and TextEditDetailIn3 with its
// editor EditDetailIn3. The caption reads the given caption followed by the index.
void buildCells(DetailCells &cells, const char *kind, const QString &caption, QWidget *row)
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

void layOutStrip(const DetailCells &cells, QWidget *row, int lampHeight)
{
    // The visible cells share the row equally, in the arrangement the tile gives them.
    std::vector<const DetailCell *> shown;
    for (const DetailCell &cell : cells) {
        // isHidden reads the cell's own flag, so this works even while the screen itself is not
        // yet shown.
        if (!cell.layout->isHidden())
            shown.push_back(&cell);
    }
    // The stable sort keeps index order among cells with the same place.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const DetailCell *a, const DetailCell *b) { return a->place < b->place; });
    if (shown.empty())
        return;
    // Example: a row 300 wide with three visible cells gives each cell 100. The remainder of an
    // uneven division is left empty at the right.
    const int width = row->width() / int(shown.size());
    const int height = row->height();
    // Example: a height of 90 with a 20-pixel lamp gives a caption of (90 - 20) / 3 = 23, never
    // less than 14.
    const int captionHeight = qMax(14, (height - lampHeight) / 3);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const DetailCell &cell = *shown[i];
        cell.layout->setGeometry(int(i) * width, 0, width, height);
        cell.lamp->setGeometry(0, 4, width, lampHeight);
        cell.caption->setGeometry(0, 4 + lampHeight, width, captionHeight);
        // Continuing the example, the name box starts at 4 + 20 + 23 = 47 and is 90 - 20 - 23 - 8
        // = 39 high. It is floored at 0 when the cell is too short.
        const QRect nameBox(2, 4 + lampHeight + captionHeight, width - 4,
                            qMax(0, height - lampHeight - captionHeight - 8));
        cell.name.label->setGeometry(nameBox);
        // The editor takes the top three quarters of the label's box.
        cell.name.editor->setGeometry(nameBox.adjusted(0, 0, 0, -nameBox.height() / 4));
    }
}

} // namespace

// Title bar.

DetailTitleBar::DetailTitleBar(QWidget *screen)
    : m_title(text(QStringLiteral("TextDetailTitle"), QStringLiteral("상세정보창"), screen)),
      m_change(widgets::makeTextButton(QStringLiteral("RectangleDetailChange"),
                                       QStringLiteral("TextDetailChange"),
                                       QStringLiteral("설정변경"), screen)),
      m_save(widgets::makeTextButton(QStringLiteral("RectangleDetailSaveButton"),
                                     QStringLiteral("TextDetailSaveButton"),
                                     QStringLiteral("상세정보창 나가기"), screen)),
      m_flag(editor(QStringLiteral("EditDetailFlag"), screen))
{
    setTextColour(m_title, Qt::white);
    // Both buttons get white text, and their hover look is drawn on the rectangle behind the text.
    for (const widgets::TextButton &button : {m_change, m_save}) {
        button.rectangle->setRadius(-1);
        setTextColour(button.text, Qt::white);
        widgets::attachHover(button.text, widgets::HoverLook::ParentRectangle);
    }
    m_change.rectangle->setFill(QColor(0x5C, 0x6B, 0xC0));
    m_save.rectangle->setFill(QColor(0x2E, 0x9E, 0x5B));
    // The leaving button starts hidden. Only the change button shows at first.
    m_save.rectangle->hide();
}

void DetailTitleBar::applyFonts(const DetailFonts &f)
{
    fonts({m_change.text, m_save.text}, f.text);
    pixelFont(m_title, f.title, true);
}

void DetailTitleBar::layOut(int width, int height, int margin, const DetailFonts &f)
{
    const int m = margin;
    // Both buttons are seven tenths of the bar's height and centred in it, with the leaving button
    // at the right and the change button one margin to its left.
    const int buttonHeight = height * 7 / 10;
    const int saveWidth = qMax(120, width / 7);
    const int changeWidth = qMax(90, width / 10);
    m_save.rectangle->setGeometry(width - m - saveWidth, (height - buttonHeight) / 2, saveWidth,
                                  buttonHeight);
    m_change.rectangle->setGeometry(width - 2 * m - saveWidth - changeWidth,
                                    (height - buttonHeight) / 2, changeWidth, buttonHeight);
    // Example: a width of 1400 with a margin of 10 gives a save width of 200 and a change width of
    // 140. The save button starts at 1190, the change button at 1040, and the title gets 1400 - 40
    // - 340 = 1020.
    m_title->setGeometry(m, 0, qMax(0, width - 4 * m - saveWidth - changeWidth), height);
    const int buttonPixels = widgets::fittedPixels(f.text, buttonHeight);
    fonts({m_change.text, m_save.text}, buttonPixels);
}

// Device line.

DetailDeviceLine::DetailDeviceLine(QWidget *screen)
    : m_box(makePanel(QStringLiteral("RectangleDetailDevice"), PanelFill, screen, 8)),
      m_model(text(QStringLiteral("TextDetailModel"), QString(), m_box)),
      m_name(field(QStringLiteral("TextEditDetailName"), QStringLiteral("EditDetailName"),
                   QString(), m_box)),
      m_graph(pictureButton(QStringLiteral("ImageGraph"), QPixmap(), m_model)),
      m_serial(text(QStringLiteral("Text_Title1"), QStringLiteral("시리얼번호 : "), m_box,
                    Qt::AlignRight | Qt::AlignVCenter)),
      m_registered(text(QStringLiteral("Text_Title2"), QStringLiteral("등록일 : "), m_box,
                        Qt::AlignRight | Qt::AlignVCenter))
{
    setTextColour(m_model, QColor(0x5C, 0x55, 0x8A));
    m_name.editor->setPlaceholderText(QStringLiteral("Device"));
    // Only the editor of the name field shows on this line.
    m_name.label->hide();
    // The graph entry is a child of the model text, so it moves with it.
    m_graph->hide(); // the graph entry stays hidden in this layout
}

void DetailDeviceLine::applyFonts(const DetailFonts &f)
{
    fonts({m_model, m_name.label, m_name.editor, m_serial, m_registered}, f.text);
}

void DetailDeviceLine::layOut(const QRect &box, int margin, const DetailFonts &f)
{
    m_box->setGeometry(box);
    const int pad = margin;
    const int width = box.width();
    const int height = box.height();
    // The model text and name take eleven twentieths of the line; the serial and registration date
    // share the rest in two halves.
    const int textWidth = width * 11 / 20;
    m_model->setGeometry(pad, 0, textWidth, height);
    // The name editor starts after the measured width of the model text in its current font. The
    // layout must therefore run after the model text is set, or the editor overlaps or leaves a
    // gap.
    const int modelWidth = m_model->fontMetrics().horizontalAdvance(m_model->text()) + pad;
    // Example: a width of 1000 with a pad of 10 and model text 200 wide gives modelWidth 210. The
    // name box then starts at 220 and is 550 - 210 - 10 = 330 wide.
    const QRect nameBox(pad + modelWidth, height / 6, qMax(0, textWidth - modelWidth - pad),
                        height * 2 / 3);
    m_name.label->setGeometry(nameBox);
    m_name.editor->setGeometry(nameBox);
    const int factsWidth = width - textWidth - 2 * pad;
    m_serial->setGeometry(textWidth + pad, 0, factsWidth, height / 2);
    m_registered->setGeometry(textWidth + pad, height / 2, factsWidth, height - height / 2);
    fonts({m_serial, m_registered}, widgets::fittedPixels(f.text, height / 2));
    fonts({m_name.label, m_name.editor}, widgets::fittedPixels(f.text, nameBox.height()));
}

// Values, set point and limits.

DetailSetPointPanel::DetailSetPointPanel(QWidget *screen)
    : m_tempCaption(field(QStringLiteral("TextEditDetailTemp"), QStringLiteral("EditDetailTemp"),
                          QStringLiteral("현재온도"), screen)),
      m_temp(text(QStringLiteral("TextDetailTemp"), QStringLiteral("24.5℃"), screen,
                  Qt::AlignRight | Qt::AlignVCenter)),
      m_reportTime(text(QStringLiteral("TextDetailReportTime"), QString(), screen,
                        Qt::AlignLeft | Qt::AlignBottom)),
      m_setTempCaption(field(QStringLiteral("TextEditDetailSetTemp"),
                             QStringLiteral("EditDetailSetTemp"), QStringLiteral("설정온도"),
                             screen)),
      m_setTemp(field(QStringLiteral("TextDetailSetTemp"), QStringLiteral("TextDetailSetTempEdit"),
                      QStringLiteral("18.9℃"), screen)),
      m_buttons(new QWidget(screen)),
      m_plus(pictureButton(QStringLiteral("ImageDetailPlus"), Pictures::plus(), m_buttons)),
      m_minus(pictureButton(QStringLiteral("ImageDetailMinus"), Pictures::minus(), m_buttons)),
      m_power(pictureButton(QStringLiteral("ImageDetailPower"), Pictures::power(), m_buttons)),
      m_defrost(widgets::makeTextButton(QStringLiteral("RectangleDefrost"),
                                        QStringLiteral("TextDefrost"), QStringLiteral("제상"),
                                        m_buttons)),
      m_limits(new QWidget(screen)),
      m_highCaption(
          text(QStringLiteral("TextDetailHigh"), QStringLiteral("경보상한온도 :"), m_limits)),
      m_lowCaption(
          text(QStringLiteral("TextDetailLow"), QStringLiteral("경보하한온도 :"), m_limits)),
      m_high(field(QStringLiteral("TextEditDetailHigh"), QStringLiteral("EditDetailHigh"),
                   QStringLiteral("50.0"), m_limits)),
      m_low(field(QStringLiteral("TextEditDetailLow"), QStringLiteral("EditDetailLow"),
                  QStringLiteral("-10.0"), m_limits))
{
    // The constructor's sample values show only until a load replaces them.
    setTextColour(m_temp, ValueRed);
    m_setTemp.label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTextColour(m_setTemp.label, SetPointGreen);
    setTextColour(m_setTemp.editor, SetPointGreen);

    m_buttons->setObjectName(QStringLiteral("LayoutDetailSetTemp"));
    m_defrost.rectangle->setRadius(8);
    m_defrost.rectangle->setBorder(ValueRed, 3);
    m_defrost.rectangle->setFill(Qt::white);
    setTextColour(m_defrost.text, ValueRed);

    m_limits->setObjectName(QStringLiteral("LayoutDetailHighLow"));
    // The limit labels carry the unit, while their editors start empty.
    m_high.label->setText(QStringLiteral("50.0 ℃"));
    m_low.label->setText(QStringLiteral("-10.0 ℃"));
    // The limit editors are never read-only.
    m_high.editor->setReadOnly(false);
    m_low.editor->setReadOnly(false);
}

void DetailSetPointPanel::applyFonts(const DetailFonts &f)
{
    fonts({m_tempCaption.label, m_tempCaption.editor, m_setTempCaption.label,
           m_setTempCaption.editor, m_highCaption, m_lowCaption, m_high.label, m_high.editor,
           m_low.label, m_low.editor},
          f.text);
    fonts({m_temp, m_setTemp.label, m_setTemp.editor}, f.value, true);
    // The defrost caption is five pixels smaller than the other text, in bold.
    pixelFont(m_defrost.text, f.text - 5, true);
}

void DetailSetPointPanel::layOut(const QRect &values, const QRect &buttons, int margin,
                                 const DetailFonts &f)
{
    const int m = margin;
    const int left = values.left();

    // Current temperature and set point side by side.
    const int valueTop = values.top();
    const int valueHeight = values.height();
    // The values row splits into two halves, and each caption takes two fifths of its half.
    // Example: a width of 800 gives halves of 400 and captions of 160, so the temperature starts
    // 160 in and is 240 - m wide.
    const int half = values.width() / 2;
    const int captionWidth = half * 2 / 5;
    const QRect tempCaptionBox(left, valueTop, captionWidth, valueHeight);
    m_tempCaption.label->setGeometry(tempCaptionBox);
    // Each caption editor is inset by a quarter of the row's height at the top and at the bottom.
    m_tempCaption.editor->setGeometry(
        tempCaptionBox.adjusted(0, valueHeight / 4, 0, -valueHeight / 4));
    m_temp->setGeometry(left + captionWidth, valueTop, half - captionWidth - m, valueHeight);
    // The report time sits in the bottom quarter of the left half, under the temperature.
    m_reportTime->setGeometry(left, valueTop + valueHeight * 3 / 4, half - m, valueHeight / 4);
    pixelFont(m_reportTime, widgets::fittedPixels(f.io, valueHeight / 4));
    const QRect setCaptionBox(left + half, valueTop, captionWidth, valueHeight);
    m_setTempCaption.label->setGeometry(setCaptionBox);
    m_setTempCaption.editor->setGeometry(
        setCaptionBox.adjusted(0, valueHeight / 4, 0, -valueHeight / 4));
    const QRect setValueBox(left + half + captionWidth, valueTop, half - captionWidth, valueHeight);
    m_setTemp.label->setGeometry(setValueBox);
    m_setTemp.editor->setGeometry(setValueBox.adjusted(m, valueHeight / 6, 0, -valueHeight / 6));
    fonts({m_temp, m_setTemp.label, m_setTemp.editor}, widgets::fittedPixels(f.value, valueHeight),
          true);

    // Set-point buttons at the left, limits at the right.
    const int buttonsHeight = buttons.height();
    m_buttons->setGeometry(left, buttons.top(), half - m, buttonsHeight);
    {
        // Whether the defrost button is shown decides whether the pictures share the left half
        // three or four ways. Example: 400 wide gives cells of 133 without defrost and 100 with
        // it.
        const bool withDefrost = !m_defrost.rectangle->isHidden();
        const int count = withDefrost ? 4 : 3;
        const int cell = m_buttons->width() / count;
        ClickableLabel *pictures[] = {m_plus, m_minus, m_power};
        for (int i = 0; i < 3; ++i)
            pictures[i]->setGeometry(i * cell + 4, 4, cell - 8, qMax(0, buttonsHeight - 8));
        if (withDefrost)
            m_defrost.rectangle->setGeometry(3 * cell + 4, buttonsHeight / 6, cell - 8,
                                             buttonsHeight * 2 / 3);
    }
    m_limits->setGeometry(left + half, buttons.top(), half, buttonsHeight);
    {
        // The high limit takes the top half of the right half, and the low limit the bottom half.
        // Each caption takes eleven twentieths of the width.
        const int line = buttonsHeight / 2;
        const int captionW = half * 11 / 20;
        const struct {
            QLabel *caption;
            const DetailField &value;
            int top;
        } lines[] = {{m_highCaption, m_high, 0}, {m_lowCaption, m_low, line}};
        // The limits share the row's height; their text keeps to a size an editor can show.
        const int limitPixels = widgets::fittedPixels(f.text, line);
        for (const auto &l : lines) {
            l.caption->setGeometry(0, l.top, captionW, line);
            l.value.label->setGeometry(captionW, l.top, half - captionW, line);
            // The editor is one pixel in from the top, two shorter and one margin narrower than
            // its label.
            l.value.editor->setGeometry(captionW, l.top + 1, half - captionW - m, line - 2);
            fonts({l.caption, l.value.label, l.value.editor}, limitPixels);
        }
    }
}

// Inputs and outputs.

DetailInOutPanel::DetailInOutPanel(QWidget *screen)
    : m_box(new QWidget(screen)),
      m_inputBox(makePanel(QStringLiteral("RectangleDetailIn"), BoxFill, m_box, 8)),
      m_inputHeading(text(QStringLiteral("TextDetailIn"), QStringLiteral("입력"), m_inputBox,
                          Qt::AlignCenter)),
      m_inputRow(new QWidget(m_inputBox)),
      m_outputBox(makePanel(QStringLiteral("RectangleDetailOut"), BoxFill, m_box, 8)),
      m_outputHeading(text(QStringLiteral("TextDetailOut"), QStringLiteral("출력"), m_outputBox,
                           Qt::AlignCenter)),
      m_modelState(makePanel(QStringLiteral("RectangleModelDetail"), ValueRed, m_outputBox, 6)),
      m_modelStateText(
          text(QStringLiteral("TextModelDetail"), QString(), m_modelState, Qt::AlignCenter)),
      m_outputRow(new QWidget(m_outputBox))
{
    m_box->setObjectName(QStringLiteral("LayoutDetailInOut"));
    m_inputRow->setObjectName(QStringLiteral("LayoutDetailInClient"));
    // Input and output cells are built the same way and differ only in kind and caption.
    buildCells(m_inputs, "In", QStringLiteral("입력"), m_inputRow);
    setTextColour(m_modelStateText, Qt::white);
    // The operating-state badge starts hidden; showReading shows it when there is state text.
    m_modelState->hide();
    m_outputRow->setObjectName(QStringLiteral("LayoutDetailOutClient"));
    buildCells(m_outputs, "Out", QStringLiteral("출력"), m_outputRow);
}

void DetailInOutPanel::setInputBoxShown(bool shown)
{
    // The flag is kept because layOut reads it rather than the widget's visibility, which also
    // depends on whether the screen is shown.
    m_inputBoxShown = shown;
    m_inputBox->setVisible(shown);
}

void DetailInOutPanel::applyFonts(const DetailFonts &f)
{
    fonts({m_inputHeading, m_outputHeading, m_modelStateText}, f.text);
    for (const DetailCells *cells : {&m_inputs, &m_outputs}) {
        for (const DetailCell &cell : *cells)
            fonts({cell.caption, cell.name.label, cell.name.editor}, f.io);
    }
}

void DetailInOutPanel::layOut(const QRect &box, int margin, const DetailFonts &f)
{
    // Headings 1/3.5 of the panel, lamps 1/6.
    m_box->setGeometry(box);
    const int m = margin;
    const int height = box.height();
    // Example: a panel 140 high gives a heading of 40 and lamps of 23.
    const int heading = int(height / 3.5);
    const int lamp = height / 6;
    // With the input box hidden, the output box takes the full width from the left edge. The input
    // box's old geometry is left as it was.
    const int boxWidth = m_inputBoxShown ? (box.width() - m) / 2 : 0;
    if (m_inputBoxShown) {
        m_inputBox->setGeometry(0, 0, boxWidth, height);
        m_inputHeading->setGeometry(0, 0, boxWidth, heading);
        m_inputRow->setGeometry(0, heading, boxWidth, height - heading);
        layOutStrip(m_inputs, m_inputRow, lamp);
    }
    const int outLeft = m_inputBoxShown ? boxWidth + m : 0;
    const int outWidth = box.width() - outLeft;
    m_outputBox->setGeometry(outLeft, 0, outWidth, height);
    const int captionW = outWidth / 4;
    m_outputHeading->setGeometry(0, 0, captionW, heading);
    // The state badge sits in the heading band, to the right of the output heading, which takes a
    // quarter of the width.
    m_modelState->setGeometry(captionW, heading / 8, outWidth - captionW - m, heading * 3 / 4);
    m_modelStateText->setGeometry(0, 0, m_modelState->width(), m_modelState->height());
    m_outputRow->setGeometry(0, heading, outWidth, height - heading);
    layOutStrip(m_outputs, m_outputRow, lamp);
    fonts({m_inputHeading, m_outputHeading, m_modelStateText},
          widgets::fittedPixels(f.text, heading));
}

// Command column.

DetailCommandColumn::DetailCommandColumn(QWidget *screen)
    : m_notificationOn(
          pictureButton(QStringLiteral("ImageAlarmOn"), Pictures::notificationOn(), screen)),
      m_notificationOff(
          pictureButton(QStringLiteral("ImageAlarmOff"), Pictures::notificationOff(), screen)),
      m_standbyOff(pictureButton(QStringLiteral("ImageX0"), Pictures::standbyOff(), screen)),
      m_standbyOn(pictureButton(QStringLiteral("ImageX1"), Pictures::standbyOn(), screen)),
      m_removal(pictureButton(QStringLiteral("ButtonDeviceDelete"), Pictures::removal(), screen)),
      m_notification(
          pictureButton(QStringLiteral("ImageDetailAlarm"), Pictures::notificationOn(), screen)),
      m_standby(pictureButton(QStringLiteral("ImageX"), Pictures::standbyOff(), screen)),
      m_removalCaption(text(QStringLiteral("Text_DetailRight1"), QStringLiteral("단말기\r\n삭제"),
                            screen, Qt::AlignHCenter | Qt::AlignTop)),
      m_standbyCaption(text(QStringLiteral("Text_DetailRight2"), QStringLiteral("사용\r\n대기"),
                            screen, Qt::AlignHCenter | Qt::AlignTop)),
      m_notificationCaption(text(QStringLiteral("Text_DetailRight3"),
                                 QStringLiteral("경보\r\n알림"), screen,
                                 Qt::AlignHCenter | Qt::AlignTop))
{
    // The picture sources stay hidden; the buttons take their pictures.
    for (ClickableLabel *source : {m_notificationOn, m_notificationOff, m_standbyOff, m_standbyOn})
        source->hide();
}

void DetailCommandColumn::showNotification(bool on)
{
    // The shown picture is copied from one of the two hidden source labels.
    m_notification->setPixmap((on ? m_notificationOn : m_notificationOff)->pixmap());
}

void DetailCommandColumn::showStandby(bool on)
{
    m_standby->setPixmap((on ? m_standbyOn : m_standbyOff)->pixmap());
}

void DetailCommandColumn::applyFonts(const DetailFonts &f)
{
    fonts({m_removalCaption, m_standbyCaption, m_notificationCaption}, f.io);
}

void DetailCommandColumn::layOut(int left, int top, int width, int height, int margin)
{
    const int m = margin;
    const int cell = height / 3;
    // The column splits into three equal cells: removal, notification and standby from the top.
    // Example: a height of 300 and a width of 80 give cells of 100 and pictures of min(80, 55) =
    // 55, centred.
    const int picture = qMin(width, cell * 11 / 20);
    const struct {
        ClickableLabel *button;
        QLabel *caption;
    } column[] = {{m_removal, m_removalCaption},
                  {m_notification, m_notificationCaption},
                  {m_standby, m_standbyCaption}};
    for (int i = 0; i < 3; ++i) {
        const int cellTop = top + i * cell;
        column[i].button->setGeometry(left + (width - picture) / 2, cellTop + m / 2, picture,
                                      picture);
        // Captions sit under their pictures and reach half a margin past the column on each side.
        column[i].caption->setGeometry(left - m / 2, cellTop + m / 2 + picture, width + m,
                                       cell - picture - m / 2);
    }
}

// Password panel.

DetailPasswordPanel::DetailPasswordPanel(QWidget *screen)
    : m_panel(makePanel(QStringLiteral("RectanglePW"), Qt::white, screen, 10)),
      m_strip(makePanel(QStringLiteral("Rectangle2"), TitleFill, m_panel, 10)),
      m_title(text(QStringLiteral("TextPW1"), QStringLiteral("단말기 등록 삭제"), m_strip,
                   Qt::AlignCenter)),
      m_prompt(text(QStringLiteral("TextPW2"), QStringLiteral("비밀번호를 입력하세요"), m_panel,
                    Qt::AlignCenter)),
      m_password(new QLineEdit(m_panel)),
      m_button(widgets::makeTextButton(QStringLiteral("RectanglePWButton"),
                                       QStringLiteral("ButtonPW"), QStringLiteral("확인"), m_panel))
{
    setTextColour(m_title, Qt::white);
    m_prompt->setWordWrap(true);
    m_password->setObjectName(QStringLiteral("EditPW2"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setPlaceholderText(QStringLiteral("터치시, 비밀번호 입력"));
    m_button.rectangle->setFill(TitleFill);
    m_button.rectangle->setRadius(6);
    setTextColour(m_button.text, Qt::white);
    // The panel starts hidden.
    m_panel->hide();
}

void DetailPasswordPanel::setHeight(double pageShare, int extra)
{
    // Stored for layOut: the share of the page's height and the extra pixels the panel adds to it.
    m_share = pageShare;
    m_extra = extra;
}

void DetailPasswordPanel::applyFonts(const DetailFonts &f)
{
    fonts({m_title, m_prompt, m_password, m_button.text}, f.io);
}

void DetailPasswordPanel::layOut(const QSize &page, int margin, int commandLeft, int commandRight,
                                 const DetailFonts &f)
{
    const int m = margin;
    const int w = page.width();
    const int h = page.height();
    // A quarter of the window wide.
    const int width = qMax(260, w / 4);
    // The panel is at least 260 wide. Its height is the share of the page plus the extra plus one
    // editor row, capped at the page height.
    const int editHeight = qMax(28, f.io * 2);
    const int height = qMin(h, int(h * m_share) + m_extra + editHeight);
    int left = (w - width) / 2;
    // A centred panel that overlaps the command column moves to its left when it fits there,
    // otherwise to its right. Example: w 1200, width 300, centred at 450, with the column from 400
    // to 480 and m 10, moves to 90.
    if (left < commandRight && left + width > commandLeft)
        left = commandLeft - m - width >= 0 ? commandLeft - m - width : commandRight + m;
    // The panel is vertically centred on a third of the page's height, never above one margin.
    m_panel->setGeometry(left, qMax(m, h / 3 - height / 2), width, height);
    const int strip = qMax(28, height / 6);
    m_strip->setGeometry(0, 0, width, strip);
    m_title->setGeometry(0, 0, width, strip);
    const int buttonW = width / 4;
    m_prompt->setGeometry(m, strip + m, width - 2 * m, height - strip - editHeight - 3 * m);
    m_password->setGeometry(m, height - editHeight - m, width - buttonW - 3 * m, editHeight);
    m_button.rectangle->setGeometry(width - buttonW - m, height - editHeight - m, buttonW,
                                    editHeight);
    // Raised last so it covers the panels laid out before it.
    m_panel->raise();
}

// Alarm history.

QTableWidget *makeAlarmGrid(QWidget *screen)
{
    // The six columns follow the field order readAlarms fills. Cells cannot be edited, and a click
    // selects the whole row.
    auto *grid = new QTableWidget(0, 6, screen);
    grid->setObjectName(QStringLiteral("StringGrid1"));
    grid->setHorizontalHeaderLabels({QStringLiteral("경보종류"), QStringLiteral("경보발생시간"),
                                     QStringLiteral("경보해제시간"), QStringLiteral("확인자"),
                                     QStringLiteral("확인시간"), QStringLiteral("조치내용")});
    grid->setToolTip(QStringLiteral("두 번 눌러 경보 확인"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->setAlternatingRowColors(true);
    // Each header item carries a column name in its user data, from StringColumn1 to
    // StringColumn6.
    for (int c = 0; c < grid->columnCount(); ++c)
        grid->horizontalHeaderItem(c)->setData(Qt::UserRole,
                                               QStringLiteral("StringColumn%1").arg(c + 1));
    return grid;
}

} // namespace detail
