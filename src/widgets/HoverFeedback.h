#pragma once

#include <QObject>
#include <QPointer>
#include <map>

class QLabel;
class QWidget;

namespace widgets {

// The hover look of the console's image and text buttons, attached by objectName to whichever of
// the named controls exist when bind() runs (every screen has been built by then):
//  - image buttons turn to opacity 0.7 under the mouse and back to 1.0 when it leaves;
//  - text buttons do the same to their parent rectangle;
//  - the back images show the picture of ImageBack2 under the mouse and that of ImageBack1 after.
// The hover look a screen gives one of its own controls; the look lives as long as the control.
enum class HoverLook {
    Image,           // opacity 0.7 under the mouse, 1.0 after
    ParentRectangle, // the same on the caption's parent rectangle (text buttons)
    BackPicture,     // the back arrow's hovered picture under the mouse, the normal one after
};
void attachHover(QWidget *control, HoverLook look);

class HoverFeedback : public QObject {
    Q_OBJECT
public:
    HoverFeedback(QWidget *window, QLabel *normalBack, QLabel *hoveredBack);

    void bind();

    // Opacity of a control through its opacity effect (1.0 when it has none).
    static void setOpacity(QWidget *control, qreal opacity);
    static qreal opacity(const QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Look { Image, ParentRectangle, BackPicture };
    void attach(const char *name, Look look);

    QWidget *m_window;
    QLabel *m_normalBack;
    QLabel *m_hoveredBack;
    std::map<QObject *, Look> m_looks;
};

} // namespace widgets
