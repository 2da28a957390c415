#include "widgets/HoverFeedback.h"

#include "widgets/Pictures.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>

namespace widgets {

namespace {

constexpr const char *ImageButtons[] = {
    "ImageManage",      "ImageAlarm",       "ImageAlarmO",     "ImageAlarmX",
    "Image_Mouse",      "ImageMainNext",    "ImageMainPrior",  "Image6",
    "ImageAlarmDetail", "ImageAlarmOff",    "ImageAlarmOn",    "ImageX0",
    "ImageX1",          "ImageGraph",       "ImageDetailPlus", "ImageDetailMinus",
    "ImageDetailPower", "ImageDetailAlarm", "ImageX",
};

constexpr const char *TextButtons[] = {
    "TextConnectBack",
    "TextConnect1",
    "TextConnect2",
    "TextConnect3",
    "TextConnect4",
    "TextMemberBack",
    "TextMemberSave",
    "TextNew",
    "TextManageBack",
    "TextMember",
    "TextManage1",
    "TextAlarm",
    "Text5",
    "Text6",
    "TextAlarmDelete",
    "TextDetailChange",
    "TextDetailSaveButton",
};

constexpr const char *BackImages[] = {"ImageConnectBack", "ImageJoinBack"};

constexpr qreal HoverOpacity = 0.7;

// Watches one control and gives it its look while the mouse is over it.
class HoverFilter : public QObject {
public:
    HoverFilter(QWidget *control, HoverLook look) : QObject(control), m_look(look)
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool entered = event->type() == QEvent::Enter;
        if (!entered && event->type() != QEvent::Leave)
            return false;
        auto *control = qobject_cast<QWidget *>(watched);
        if (!control)
            return false;
        switch (m_look) {
        case HoverLook::Image:
            HoverFeedback::setOpacity(control, entered ? HoverOpacity : 1.0);
            break;
        case HoverLook::ParentRectangle:
            HoverFeedback::setOpacity(control->parentWidget(), entered ? HoverOpacity : 1.0);
            break;
        case HoverLook::BackPicture:
            if (auto *image = qobject_cast<QLabel *>(control)) {
                const QSize size = image->pixmap().isNull() ? image->size() : image->pixmap().size();
                image->setPixmap(Pictures::back(entered).scaled(size, Qt::KeepAspectRatio,
                                                                Qt::SmoothTransformation));
            }
            break;
        }
        return false;
    }

private:
    HoverLook m_look;
};

} // namespace

void attachHover(QWidget *control, HoverLook look)
{
    if (control)
        new HoverFilter(control, look);
}

HoverFeedback::HoverFeedback(QWidget *window, QLabel *normalBack, QLabel *hoveredBack)
    : QObject(window), m_window(window), m_normalBack(normalBack), m_hoveredBack(hoveredBack)
{
}

void HoverFeedback::bind()
{
    for (const char *name : ImageButtons)
        attach(name, Look::Image);
    for (const char *name : TextButtons)
        attach(name, Look::ParentRectangle);
    for (const char *name : BackImages)
        attach(name, Look::BackPicture);
}

void HoverFeedback::attach(const char *name, Look look)
{
    QWidget *control = m_window->findChild<QWidget *>(QString::fromLatin1(name));
    if (!control || m_looks.count(control))
        return;
    m_looks.emplace(control, look);
    control->installEventFilter(this);
    connect(control, &QObject::destroyed, this, [this](QObject *gone) { m_looks.erase(gone); });
}

void HoverFeedback::setOpacity(QWidget *control, qreal opacity)
{
    if (!control)
        return;
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(control->graphicsEffect());
    if (!effect) {
        if (control->graphicsEffect())
            return; // the control has an effect of its own; leave it alone
        effect = new QGraphicsOpacityEffect(control);
        control->setGraphicsEffect(effect);
    }
    effect->setOpacity(opacity);
}

qreal HoverFeedback::opacity(const QWidget *control)
{
    const auto *effect =
        control ? qobject_cast<QGraphicsOpacityEffect *>(control->graphicsEffect()) : nullptr;
    return effect ? effect->opacity() : 1.0;
}

bool HoverFeedback::eventFilter(QObject *watched, QEvent *event)
{
    const bool entered = event->type() == QEvent::Enter;
    if (!entered && event->type() != QEvent::Leave)
        return false;
    const auto found = m_looks.find(watched);
    auto *control = qobject_cast<QWidget *>(watched);
    if (found == m_looks.end() || !control)
        return false;
    switch (found->second) {
    case Look::Image:
        setOpacity(control, entered ? HoverOpacity : 1.0);
        break;
    case Look::ParentRectangle:
        setOpacity(control->parentWidget(), entered ? HoverOpacity : 1.0);
        break;
    case Look::BackPicture:
        if (auto *image = qobject_cast<QLabel *>(control))
            image->setPixmap((entered ? m_hoveredBack : m_normalBack)->pixmap());
        break;
    }
    return false;
}

} // namespace widgets
