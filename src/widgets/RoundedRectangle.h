#pragma once

#include <QColor>
#include <QWidget>

class QHBoxLayout;

namespace widgets {

// A filled rectangle with an optional border and rounded corners, the parent of a text button or
// of a list cell. A negative radius rounds the ends fully (half the height), so a button keeps its
// pill shape at any height the layout gives it.
class RoundedRectangle : public QWidget {
    Q_OBJECT
public:
    explicit RoundedRectangle(const QString &name, QWidget *parent = nullptr);

    void setFill(QColor fill);
    QColor fill() const { return m_fill; }
    void setBorder(QColor color, qreal width);
    void setRadius(qreal radius);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill = Qt::white;
    QColor m_border = Qt::transparent;
    qreal m_borderWidth = 0;
    qreal m_radius = 0;
};

class ClickableLabel;

// A text button: a rounded rectangle with a centred caption filling it. Hover looks act on the
// caption's parent rectangle.
struct TextButton {
    RoundedRectangle *rectangle;
    ClickableLabel *text;
};
TextButton makeTextButton(const QString &rectangleName, const QString &textName,
                          const QString &caption, QWidget *parent);

// The heading line of a settings sub-screen: a "돌아가기" button (Rectangle{screen}Back with
// Text{screen}Back) and the title (Text{screen}Title) stretched beside it. Further controls of the
// heading are added to `line`.
struct ScreenHeading {
    ClickableLabel *back;
    QHBoxLayout *line;
};
ScreenHeading makeScreenHeading(const QString &screen, const QString &title, QWidget *page);

} // namespace widgets
