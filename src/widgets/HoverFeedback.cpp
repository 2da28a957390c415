/*
 * Gives controls a hover look through event filters and sets opacity through a shared opacity
 * effect. attachHover creates a filter owned by the control, so the filter is deleted with it. The
 * filter reacts only to Enter and Leave: it changes the opacity of the control or its parent, or
 * swaps the back picture. It never consumes the event.
 */
#include "widgets/HoverFeedback.h"

#include "widgets/Pictures.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>

namespace widgets {

namespace {

constexpr double HoverOpacity = 0.7;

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
            setOpacity(control, entered ? HoverOpacity : 1.0);
            break;
        case HoverLook::ParentRectangle:
            // A control without a parent changes nothing, since setOpacity ignores null.
            setOpacity(control->parentWidget(), entered ? HoverOpacity : 1.0);
            break;
        case HoverLook::BackPicture:
            if (auto *image = qobject_cast<QLabel *>(control)) {
                // The new picture takes the size of the current one, or the label's own size when
                // it has none, so the arrow keeps its size between the two looks.
                const QSize size =
                    image->pixmap().isNull() ? image->size() : image->pixmap().size();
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

void setOpacity(QWidget *control, double opacity)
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

double opacityOf(const QWidget *control)
{
    const auto *effect =
        control ? qobject_cast<QGraphicsOpacityEffect *>(control->graphicsEffect()) : nullptr;
    // A null control, one without an effect, or one with an effect of another kind reads as fully
    // opaque.
    return effect ? effect->opacity() : 1.0;
}

} // namespace widgets
