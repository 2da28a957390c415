/*
 * Builds one dashboard tile as a widget tree and redraws it from the state it is handed: a name
 * bar, a left body with value and set-point lines, a right panel with input and output cell
 * strips, an empty-tile logo and a placeholder, an alarm overlay and an alarm icon. clear(),
 * showPlaceholder() and showFilled() followed by apply() switch between the empty, placeholder and
 * filled looks. applyUnits() stores pixel sizes that layOutChildren() then reads, so it must run
 * before the layout is meaningful. Any change that alters what the tile looks like calls
 * m_overlay->tileChanged(), so the overlay's picture of the tile stays current.
 */
#include "dashboard/TileView.h"

#include "app/LayoutUnits.h"
#include "widgets/AlarmOverlay.h"
#include "widgets/ClickableLabel.h"
#include "widgets/Lamp.h"
#include "widgets/PixelFont.h"

#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace dashboard {

namespace {

constexpr QRgb TileFace = 0xFFC0C0C0;
constexpr QRgb NameBarFill = 0xFF2B2647;
constexpr QRgb RightPanelFill = 0xFFB3B3B8;
constexpr QRgb CaptionText = 0xFF2E2E2E;

// Changes only the WindowText role of a copy of the label's palette, so the label's other colours
// are kept.
void setTextColour(QLabel *label, QRgb colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(colour));
    label->setPalette(palette);
}

// The refresh repeats the same texts every cycle, so setText is called only when a label's text
// really differs.
void setTextIfChanged(QLabel *label, const QString &text)
{
    if (label->text() != text)
        label->setText(text);
}

// Puts the tile number in place of %1; for example, "TextMain%1Name" with tile 3 gives
// "TextMain3Name".
QString tileName(const char *pattern, int tile)
{
    return QString::fromLatin1(pattern).arg(tile);
}

} // namespace

// The order in which children are created sets their stacking: the overlay is made after the name
// bar, body and panel, so it lies above them, and the placeholder lies above the overlay. The
// alarm icon is raised last. The containers and labels let pointer events through, so a press over
// them reaches this widget and its clicked signal.
TileView::TileView(int tile, QWidget *parent) : QWidget(parent), m_tile(tile)
{
    setObjectName(tileName("RectangleMain%1", tile));
    setProperty("Tag", tile);
    setCursor(Qt::PointingHandCursor);
    // With Ignored, the parent layout sizes the tile without regard to its children's size hints.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    // Name bar: model at the left bottom, name, serial box, alarm icon, link icon.
    m_nameBar = new QWidget(this);
    m_nameBar->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_model = label(tileName("TextMain%1Model", tile), m_nameBar, Qt::AlignLeft | Qt::AlignBottom);
    setTextColour(m_model, 0xFFC8C2F2);
    m_name = label(tileName("TextMain%1Name", tile), m_nameBar, Qt::AlignLeft | Qt::AlignVCenter);
    setTextColour(m_name, 0xFFFFFFFF);
    QFont nameFont = m_name->font();
    nameFont.setBold(true);
    m_name->setFont(nameFont);
    m_serialBox = new QWidget(m_nameBar);
    m_serialBox->setObjectName(tileName("RectangleMain%1Serial", tile));
    m_serialBox->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_serial =
        label(tileName("TextMain%1Serial", tile), m_serialBox, Qt::AlignRight | Qt::AlignBottom);
    m_inDate =
        label(tileName("TextMain%1inDate", tile), m_serialBox, Qt::AlignRight | Qt::AlignTop);
    setTextColour(m_serial, 0xFFD8D6E8);
    setTextColour(m_inDate, 0xFFB0ACCC);
    m_link = new Picture(tileName("ImageMain%1", tile), QStringLiteral(":/dashboard/wifi0.svg"),
                         m_nameBar);
    // The alarm icon is a child of the tile rather than the name bar, so it can be raised above
    // the overlay. Its coordinates still match the bar's, because the bar starts at 0,0.
    m_alarmIcon = widgets::clickablePicture(tileName("ImageAlarm%1", tile),
                                            QStringLiteral(":/dashboard/alarm.svg"), this);
    m_alarmIcon->hide();
    connect(m_alarmIcon, &widgets::ClickableLabel::clicked, this,
            [this] { emit alarmIconClicked(m_tile); });

    // Left body: value line and set-point line. It takes no pointer hits.
    m_client = new QWidget(this);
    m_client->setObjectName(tileName("RectangleMain%1Client", tile));
    m_client->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_tempCaption =
        label(tileName("TextMain%1TempL", tile), m_client, Qt::AlignLeft | Qt::AlignVCenter);
    m_tempCaption->setText(QStringLiteral("현재온도"));
    m_temp = label(tileName("TextMain%1Temp", tile), m_client, Qt::AlignRight | Qt::AlignVCenter);
    m_tempUnit =
        label(tileName("TextMain%1TempR", tile), m_client, Qt::AlignLeft | Qt::AlignVCenter);
    m_setTempCaption =
        label(tileName("TextMain%1SetTempL", tile), m_client, Qt::AlignLeft | Qt::AlignVCenter);
    m_setTempCaption->setText(QStringLiteral("설정온도"));
    m_setTemp =
        label(tileName("TextMain%1SetTemp", tile), m_client, Qt::AlignRight | Qt::AlignVCenter);
    m_setTempUnit =
        label(tileName("TextMain%1SetTempR", tile), m_client, Qt::AlignLeft | Qt::AlignVCenter);
    for (QLabel *caption : {m_tempCaption, m_setTempCaption, m_tempUnit, m_setTempUnit})
        setTextColour(caption, CaptionText);
    m_tempUnit->setText(QStringLiteral("℃"));
    m_setTempUnit->setText(QStringLiteral("℃"));
    setTextColour(m_temp, colours::Value);
    setTextColour(m_setTemp, colours::SetPoint);
    for (QLabel *value : {m_temp, m_setTemp}) {
        QFont font = value->font();
        font.setBold(true);
        value->setFont(font);
    }

    // Right panel: inputs above, outputs below. It takes no pointer hits either.
    m_right = new QWidget(this);
    m_right->setObjectName(tileName("RectangleMain%1Right", tile));
    m_right->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_inputCaption = label(tileName("TextMain%1RTop", tile), m_right, Qt::AlignCenter);
    m_outputCaption = label(tileName("TextMain%1RClient", tile), m_right, Qt::AlignCenter);
    m_inputs = new CellStrip(
        tileName("LayoutMain%1RTopC", tile), tileName("LayoutMain%1RTopC", tile),
        tileName("CircleMain%1RTopC", tile), tileName("TextMain%1RTopC", tile), m_right);
    m_outputs = new CellStrip(
        tileName("LayoutMain%1RClientC", tile), tileName("LayoutMain%1RClientC", tile),
        tileName("CircleMain%1RClientC", tile), tileName("TextMain%1RClientC", tile), m_right);
    for (QLabel *heading : {m_inputCaption, m_outputCaption})
        setTextColour(heading, CaptionText);

    // Empty-tile pictures and the alarm layer over everything but the alarm icon.
    m_logo = new Picture(tileName("ImageMain%1Logo", tile), QStringLiteral(":/dashboard/logo.svg"),
                         m_client);
    m_logo->hide();
    // Created after every content widget, so it covers them; only the placeholder and the raised
    // alarm icon lie above it.
    m_overlay = new widgets::AlarmOverlay(tile, this);
    // A click on the placeholder does nothing, and does not reach the tile either.
    m_plus = widgets::clickablePicture(tileName("ImageMain%1Plus", tile),
                                       QStringLiteral(":/dashboard/plus.svg"), this);
    m_plus->hide();
    // Keeps the icon clickable above the overlay and the placeholder, which both cover the whole
    // tile.
    m_alarmIcon->raise();
}

// Every label ignores the pointer, so clicks on any text count as clicks on the tile.
QLabel *TileView::label(const QString &name, QWidget *parent, Qt::Alignment alignment)
{
    auto *text = new QLabel(parent);
    text->setObjectName(name);
    text->setAlignment(alignment);
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    return text;
}

TileTexts TileView::texts() const
{
    return {m_temp->text(), m_setTemp->text()};
}

void TileView::setCaptions(const QString &input, const QString &output)
{
    setTextIfChanged(m_inputCaption, input);
    setTextIfChanged(m_outputCaption, output);
}

// Changes nothing but the placeholder's visibility; m_filled keeps its value.
void TileView::showPlaceholder()
{
    m_plus->show();
}

// Sets up only the filled look's pictures and unit signs; the texts stay empty until apply() is
// called.
void TileView::showFilled()
{
    m_plus->hide();
    m_logo->hide();
    m_link->show();
    m_filled = true;
    m_tempUnit->show();
    m_setTempUnit->show();
}

// Compares the new look with the stored one before storing it. The first apply() after clear()
// always counts as a change, because clear() resets m_applied. Lamp fills are set on every call,
// whether or not they changed.
void TileView::apply(const TileLook &look, const QString &linkPicture)
{
    // The refresh applies every tile every 3 s; a flashing overlay takes a new picture of its
    // tile only when the look is another one.
    const bool unchanged = m_applied && *m_applied == look && m_appliedLink == linkPicture;
    m_applied = look;
    m_appliedLink = linkPicture;
    setTextIfChanged(m_name, look.name);
    setTextIfChanged(m_model, look.model);
    setTextIfChanged(m_serial, look.serial);
    setTextIfChanged(m_inDate, look.inDate);
    setTextIfChanged(m_tempCaption, look.tempCaption);
    setTextIfChanged(m_setTempCaption, look.setTempCaption);
    // The strips number their cells 1 to 5, while the look's arrays start at 0, hence k = i - 1.
    for (int i = 1; i <= 5; ++i) {
        const std::size_t k = std::size_t(i - 1);
        setTextIfChanged(m_inputs->label(i), look.inNames[k]);
        setTextIfChanged(m_outputs->label(i), look.outNames[k]);
        m_inputs->lamp(i)->setFill(QColor::fromRgba(look.inLamps[k]));
        m_outputs->lamp(i)->setFill(QColor::fromRgba(look.outLamps[k]));
        // An empty optional leaves that output cell's current alignment as it was.
        if (look.outAlign[k])
            m_outputs->setAlignment(i, *look.outAlign[k]);
    }
    m_inputCaption->show();
    m_inputs->show();
    setTextIfChanged(m_inputCaption, look.inputCaption);
    // The input heading and strip are always shown, but the output half appears only when
    // look.outputShown is set.
    m_outputCaption->setVisible(look.outputShown);
    m_outputs->setVisible(look.outputShown);
    setTextIfChanged(m_outputCaption, look.outputCaption);
    m_link->setSource(linkPicture);
    setTextIfChanged(m_temp, look.temp);
    setTextIfChanged(m_setTemp, look.setTemp);
    if (!unchanged)
        m_overlay->tileChanged();
}

// No overlay hides and stops it. A flashing overlay is started, and any other overlay is held
// steady.
void TileView::showAlarm(const Annunciation &annunciation)
{
    if (!annunciation.overlay) {
        m_overlay->hide();
        m_overlay->stop();
    } else {
        m_overlay->show();
        if (annunciation.flashing)
            m_overlay->start();
        else
            m_overlay->hold();
    }
    // isVisibleTo(this) checks the icon's own flag relative to the tile, so the comparison is
    // correct even while the tile itself is hidden. The overlay is told only when the icon's
    // visibility actually flips.
    if (annunciation.icon != m_alarmIcon->isVisibleTo(this)) {
        m_alarmIcon->setVisible(annunciation.icon);
        m_overlay->tileChanged(); // the overlay's picture of the tile shows the icon
    }
}

// Empties every text and hides the strips, link, unit signs, overlay and icon. Resetting m_applied
// makes the next apply() count as a new look.
void TileView::clear()
{
    m_plus->hide();
    m_logo->show();
    for (QLabel *text : {m_name, m_model, m_serial, m_inDate, m_tempCaption, m_setTempCaption,
                         m_temp, m_setTemp, m_inputCaption, m_outputCaption})
        setTextIfChanged(text, QString());
    for (int i = 1; i <= 5; ++i) {
        setTextIfChanged(m_inputs->label(i), QString());
        setTextIfChanged(m_outputs->label(i), QString());
    }
    m_inputCaption->hide();
    m_inputs->hide();
    m_outputCaption->hide();
    m_outputs->hide();
    m_link->hide();
    // The unit signs belong to a value; an empty tile shows its logo alone.
    m_tempUnit->hide();
    m_setTempUnit->hide();
    m_overlay->hide();
    m_overlay->stop();
    m_alarmIcon->hide(); // the icon belongs to the controller that was shown here
    m_applied.reset();
    m_filled = false;
}

// Only the column width and the four pixel sizes that layOutChildren() reads are compared. They
// are stored before layOutChildren() runs, because that function fits the name and value fonts
// from them.
void TileView::applyUnits(const app::LayoutUnits &units)
{
    // Every refresh lays the screens out again; with the same units the tile stays as it is
    // (its texts' fit follows a new look, which apply() reports itself).
    if (m_column != units.C || m_namePixels != units.c15 || m_labelPixels != units.c22 ||
        m_shortValuePixels != units.c16 || m_longValuePixels != units.c20)
        m_overlay->tileChanged();
    m_column = units.C;
    m_namePixels = units.c15;
    m_labelPixels = units.c22;
    m_shortValuePixels = units.c16;
    m_longValuePixels = units.c20;
    widgets::setPixelFont(m_model, units.c22);
    widgets::setPixelFont(m_tempUnit, units.c22);
    widgets::setPixelFont(m_setTempUnit, units.c22);
    widgets::setPixelFont(m_inputCaption, units.c35 + 3);
    widgets::setPixelFont(m_outputCaption, units.c35 + 3);
    m_inputs->setCaptionFont(units.c45);
    m_outputs->setCaptionFont(units.c45);
    // Serial number and registration date keep a small size of their own.
    widgets::setPixelFont(m_serial, qMax(11, units.c45));
    widgets::setPixelFont(m_inDate, qMax(11, units.c45));
    layOutChildren();
}

void TileView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOutChildren();
    m_overlay->tileChanged();
}

// Example with a 610 x 240 tile: bar 60, pad 7, icons 54 x 54 (link at x 549, alarm icon at x
// 488), serial box 160 wide ending at x 481. The name fills the space between the model text and
// the serial box, and shrinks to 0 rather than going negative.
void TileView::layOutChildren()
{
    const int w = width();
    const int h = height();
    const int bar = h / 4;
    const int pad = qMax(4, w / 80);

    // Name bar; the link and alarm icons are square, as high as the bar allows.
    m_nameBar->setGeometry(0, 0, w, bar);
    const int icon = qMax(0, bar - 6);
    m_link->setGeometry(w - pad - icon, 3, icon, icon);
    m_alarmIcon->setGeometry(w - 2 * pad - 2 * icon, 3, icon, icon);
    const int serialWidth = w * 160 / 610;
    const int serialRight = w - 2 * pad - 2 * icon - pad;
    m_serialBox->setGeometry(serialRight - serialWidth, 0, serialWidth, bar);
    m_serial->setGeometry(0, 0, serialWidth, bar / 2);
    m_inDate->setGeometry(0, bar / 2, serialWidth, bar - bar / 2);
    // An empty model takes no width, so the name then starts at 2 * pad.
    const int modelWidth = m_model->text().isEmpty()
                               ? 0
                               : m_model->fontMetrics().horizontalAdvance(m_model->text()) + pad;
    m_model->setGeometry(pad, 0, modelWidth, bar - 4);
    const int nameLeft = pad + modelWidth + pad;
    const int nameWidth = qMax(0, serialRight - serialWidth - nameLeft);
    m_name->setGeometry(nameLeft, 0, nameWidth, bar);
    widgets::fitPixelFont(m_name, m_namePixels, m_labelPixels, nameWidth);

    // Body: the right-hand panel is a third of the tile wide.
    const int bodyTop = bar;
    const int bodyHeight = h - bar;
    // This third must match the panel rectangle drawn in paintEvent, whose left edge is also
    // width() - width() / 3.
    const int rightWidth = w / 3;
    const int clientWidth = w - rightWidth;
    m_client->setGeometry(0, bodyTop, clientWidth, bodyHeight);
    m_right->setGeometry(clientWidth, bodyTop, rightWidth, bodyHeight);

    // Value and set-point lines: half the area each; caption C/5 wide, unit C/20 wide.
    const int line = bodyHeight / 2;
    const int captionWidth = m_column / 5;
    const int unitWidth = m_column / 20;
    // With clientWidth 407 and C 640: caption 128, unit 32 and value 233. The unit label is given
    // unitWidth + pad (39), so the line ends exactly at 407.
    const int valueWidth = qMax(0, clientWidth - pad - captionWidth - unitWidth - pad);
    const struct {
        QLabel *caption, *value, *unit;
        int top;
    } lines[] = {{m_tempCaption, m_temp, m_tempUnit, 0},
                 {m_setTempCaption, m_setTemp, m_setTempUnit, line}};
    for (const auto &l : lines) {
        l.caption->setGeometry(pad, l.top, captionWidth, line);
        l.value->setGeometry(pad + captionWidth, l.top, valueWidth, line);
        l.unit->setGeometry(pad + captionWidth + valueWidth, l.top, unitWidth + pad, line);
        widgets::fitPixelFont(l.caption, m_labelPixels, m_labelPixels / 2, captionWidth);
        // Values of five characters or more ("-12.5", "SENSOR ERROR") use the smaller size.
        widgets::fitPixelFont(l.value,
                              l.value->text().size() < 5 ? m_shortValuePixels : m_longValuePixels,
                              m_longValuePixels / 2, valueWidth);
    }
    // The logo sits in proportion to the body; for 407 x 180, this gives x 10, y 105, size 162 x
    // 64.
    m_logo->setGeometry(int(clientWidth / 40.0), int(bodyHeight / 1.7), int(clientWidth / 2.5),
                        int(bodyHeight / 2.8));

    // Inputs in the upper half, outputs in the lower; headings a third of their half.
    const int half = bodyHeight / 2;
    const int heading = half / 3;
    m_inputCaption->setGeometry(0, 0, rightWidth, heading);
    m_inputs->setGeometry(0, heading, rightWidth, half - heading);
    m_outputCaption->setGeometry(0, half, rightWidth, heading);
    m_outputs->setGeometry(0, half + heading, rightWidth, bodyHeight - half - heading);

    // The overlay and the placeholder both cover the whole tile, so they follow every resize.
    m_overlay->setGeometry(rect());
    m_plus->setGeometry(rect());
}

// Draws the face, then the top-quarter name bar and the right-third panel with the same divisions
// that layOutChildren() uses.
void TileView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(TileFace));
    painter.fillRect(0, 0, width(), height() / 4, QColor::fromRgba(NameBarFill));
    const int bar = height() / 4;
    painter.fillRect(width() - width() / 3, bar, width() / 3, height() - bar,
                     QColor::fromRgba(RightPanelFill));
    QPen border(m_borderColour, m_borderWidth);
    border.setJoinStyle(Qt::MiterJoin);
    painter.setPen(border);
    painter.setBrush(Qt::NoBrush);
    // A pen is stroked centred on the path, so insetting by half its width keeps the whole stroke
    // inside the widget; the 10-pixel hover border, for example, is drawn on a rectangle inset by
    // 5.
    const qreal inset = m_borderWidth / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    // The marker is drawn after the border, so it lies over it. Its width is height / 30, but
    // never less than 4.
    if (m_marked) {
        const int width = qMax(4, height() / 30);
        painter.setPen(
            QPen(QColor(0xFF, 0xC0, 0x00), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawRect(
            QRectF(rect()).adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0));
    }
}

// Returns early on the same value, so no repaint or overlay refresh is made when nothing changes.
void TileView::setMarked(bool marked)
{
    if (marked == m_marked)
        return;
    m_marked = marked;
    m_overlay->tileChanged();
    update();
}

void TileView::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press keeps it from propagating to the parent widget.
    event->accept();
}

void TileView::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a left-button release inside the tile counts, so dragging off the tile before releasing
    // cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked(m_tile);
}

// The overlay's picture includes the border, so it is refreshed with every hover change.
void TileView::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_borderColour = QColor::fromRgba(0xFFFFFF00);
    m_borderWidth = 10;
    update();
    m_overlay->tileChanged();
}

void TileView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_borderColour = QColor::fromRgba(0xFFFFFFFF);
    m_borderWidth = 1;
    update();
    m_overlay->tileChanged();
}

} // namespace dashboard
