#pragma once

#include <QLabel>

namespace widgets {

// A text or picture that acts as a button: it emits clicked() when the left button is released
// over it, and hovered(true/false) when the mouse enters or leaves. The console's one click
// mechanism: a screen exposes its clickable labels and the composition root connects them.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(const QString &name, QWidget *parent = nullptr);
    ClickableLabel(const QString &name, const QString &text, QWidget *parent = nullptr);

signals:
    void clicked();
    void hovered(bool inside);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool m_pressed = false;
};

} // namespace widgets
