/*
 * Builds the blue title bar from a title, a hidden notice of late data, a red count of
 * unacknowledged alarms, one clickable count per fleet status kind and five pictures, and turns
 * clicks into signals: the alarm pictures and the unacknowledged count emit alarmListRequested,
 * the settings picture settingsRequested, each count statusCountClicked with its own kind.
 * setFleetStatus and setOverdueNotice rewrite texts and hide the entries with nothing to show.
 * setAlarmsExist copies one of two hidden source pictures into the visible alarm picture.
 * applyLayout sizes the bar, its pictures and fonts from layout units; the constructor applies it
 * once for a fixed start size.
 */
#include "navigation/MainTitleBar.h"

#include "app/LayoutUnits.h"
#include "widgets/ClickableLabel.h"
#include "widgets/HoverFeedback.h"
#include "widgets/Pictures.h"
#include "widgets/PixelFont.h"

#include <QHBoxLayout>
#include <QLabel>

namespace navigation {

using widgets::ClickableLabel;
namespace Pictures = widgets::Pictures;
using widgets::setPixelFont;

MainTitleBar::MainTitleBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("RectangleMain"));
    // The rules are scoped by object name, so only this frame and the labels inside it take the
    // colours.
    setStyleSheet(QStringLiteral("#RectangleMain { background-color: #2F5FC4; }"
                                 "#RectangleMain QLabel { color: white; }"));
    // The title does nothing when clicked (TextMainClick).
    auto *title =
        new ClickableLabel(QStringLiteral("TextMain"), QStringLiteral("현황정보시스템"), this);
    title->setCursor(Qt::ArrowCursor);
    m_title = title;
    m_overdue = new QLabel(this);
    m_overdue->setObjectName(QStringLiteral("TextOverdue"));
    m_overdue->setStyleSheet(
        QStringLiteral("background-color: #E0A000; border-radius: 4px; padding: 2px 8px;"));
    m_overdue->hide();

    m_unacknowledged = new ClickableLabel(QStringLiteral("TextUnacknowledged"), this);
    m_unacknowledged->setStyleSheet(
        QStringLiteral("background-color: #D02020; border-radius: 4px; padding: 2px 8px;"));
    connect(m_unacknowledged, &ClickableLabel::clicked, this, &MainTitleBar::alarmListRequested);
    // The names are indexed by kind in the same order as the captions in setFleetStatus; a list
    // longer than KindCount fails to compile.
    const std::array<const char *, app::FleetStatus::KindCount> countNames = {
        "TextStatusAlarm", "TextStatusLost", "TextStatusOff", "TextStatusStandby"};
    for (std::size_t k = 0; k < m_counts.size(); ++k) {
        m_counts[k] = new ClickableLabel(QString::fromLatin1(countNames[k]), this);
        // The kind is captured by value, so each count's lambda emits its own kind rather than the
        // loop's last one.
        const auto kind = app::FleetStatus::Kind(k);
        connect(m_counts[k], &ClickableLabel::clicked, this,
                [this, kind] { emit statusCountClicked(kind); });
    }
    // Applied once with a default status so the texts and visibility are set before any status is
    // given.
    setFleetStatus({});

    // Starts with the quiet picture, matching m_alarmsExist being false.
    m_alarm = picture(QStringLiteral("ImageAlarm"), Pictures::alarmQuiet());
    m_raised = picture(QStringLiteral("ImageAlarmO"), Pictures::alarmRaised());
    m_quiet = picture(QStringLiteral("ImageAlarmX"), Pictures::alarmQuiet());
    ClickableLabel *list = picture(QStringLiteral("Image_Mouse"), Pictures::alarmList());
    m_manage = picture(QStringLiteral("ImageManage"), Pictures::settings());
    // ImageAlarmO and ImageAlarmX are the picture sources of ImageAlarm.
    m_raised->hide();
    m_quiet->hide();
    // Administrators only; nobody is signed in yet.
    m_manage->hide();
    for (ClickableLabel *image : {m_alarm, m_raised, m_quiet, list})
        connect(image, &ClickableLabel::clicked, this, &MainTitleBar::alarmListRequested);
    connect(m_manage, &ClickableLabel::clicked, this, &MainTitleBar::settingsRequested);
    // m_pictures holds every label made by picture(), the settings picture included, so both the
    // hover look and applyLayout's sizing reach all five.
    for (ClickableLabel *image : m_pictures)
        widgets::attachHover(image, widgets::HoverLook::Image);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 0, 16, 0);
    layout->setSpacing(14);
    layout->addWidget(m_title);
    layout->addWidget(m_overdue);
    layout->addStretch(1);
    layout->addWidget(m_unacknowledged);
    for (ClickableLabel *count : m_counts)
        layout->addWidget(count);
    for (ClickableLabel *image : {m_alarm, m_raised, m_quiet, list, m_manage})
        layout->addWidget(image);
    // A layout for a 450 by 855 client size, kept until applyLayout is called with the window's
    // own units.
    applyLayout(app::LayoutUnits::fromClientSize(450, 855));
}

// Every picture label is recorded in m_pictures here, so pictures must be made before the loops
// over m_pictures in the constructor run.
ClickableLabel *MainTitleBar::picture(const QString &name, const QPixmap &pixmap)
{
    auto *image = new ClickableLabel(name, this);
    image->setPixmap(pixmap);
    image->setScaledContents(true);
    m_pictures.push_back(image);
    return image;
}

void MainTitleBar::setAlarmsExist(bool exist)
{
    m_alarmsExist = exist;
    // The visible picture takes a copy of a hidden source's pixmap instead of swapping widgets, so
    // the layout and connections stay the same.
    m_alarm->setPixmap((exist ? m_raised : m_quiet)->pixmap());
}

void MainTitleBar::setFleetStatus(const app::FleetStatus &status)
{
    m_unacknowledged->setText(QStringLiteral("미확인 경보 ") +
                              QString::number(status.unacknowledged) + QStringLiteral("건"));
    // Hidden at zero or below, so the strip only shows what needs attention.
    m_unacknowledged->setVisible(status.unacknowledged > 0);
    const std::array<QString, app::FleetStatus::KindCount> captions = {
        QStringLiteral("경보 "), QStringLiteral("연결끊김 "), QStringLiteral("OFF "),
        QStringLiteral("사용대기 ")};
    for (std::size_t k = 0; k < m_counts.size(); ++k) {
        // For example a count of 3 for the second kind shows the second caption followed by "3".
        m_counts[k]->setText(captions[k] + QString::number(status.count[k]));
        m_counts[k]->setVisible(status.count[k] > 0);
    }
}

void MainTitleBar::setOverdueNotice(const QString &notice)
{
    m_overdue->setText(notice);
    m_overdue->setVisible(!notice.isEmpty());
}

void MainTitleBar::setSettingsVisible(bool visible)
{
    m_manage->setVisible(visible);
}

void MainTitleBar::applyLayout(const app::LayoutUnits &units)
{
    // One sixteenth of the height, rounded half to even: H = 800 gives 50, H = 840 gives 52.5 and
    // so 52.
    const int height = app::LayoutUnits::roundHalfEven(units.H / 16.0);
    setFixedHeight(height);
    // Pictures are 16 pixels shorter than the bar (50 gives 34), and at least 1 pixel when the bar
    // is 16 or less.
    const int side = qMax(1, height - 16);
    for (ClickableLabel *image : m_pictures)
        image->setFixedSize(side, side);
    setPixelFont(m_title, units.c15, true);
    setPixelFont(m_unacknowledged, units.c22, true);
    setPixelFont(m_overdue, units.c22, true);
    for (ClickableLabel *count : m_counts)
        setPixelFont(count, units.c22, true);
}

} // namespace navigation
