#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace app {

class WaitOverlay;

// TWaitDialog: a layer over the whole window (gray at 0.8) with a white box holding a busy spinner
// and a message. While it is shown the controls below cannot be used; a click on the box hides
// it. At most one exists: Show while shown only replaces the message, Hide without one does
// nothing.
class WaitDialog {
public:
    explicit WaitDialog(QWidget *window) : m_window(window) {}
    ~WaitDialog();

    void Show(const QString &message = QString());
    void Hide();
    // Adds a button with `caption` to the box of the overlay shown; its click hides the overlay,
    // then runs `action`. The button goes with the overlay. Nothing without an overlay.
    void offerAction(const QString &caption, std::function<void()> action);
    void fitToWindow(); // after the window was resized; nothing without an overlay

    bool isShown() const { return !m_overlay.isNull(); }
    QString message() const;

private:
    QWidget *m_window;
    QPointer<WaitOverlay> m_overlay;
};

// The overlay widget itself; public so tests can click its box.
class WaitOverlay : public QWidget {
    Q_OBJECT
public:
    explicit WaitOverlay(QWidget *window);

    QWidget *box() const { return m_box; }
    QLabel *label() const { return m_label; }
    // The box's button, made and shown on the first call.
    QPushButton *actionButton(const QString &caption);

signals:
    void boxClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *m_box;
    QLabel *m_label;
    QPushButton *m_action = nullptr;
};

} // namespace app
