/*
 * Builds the wait overlay: a gray, see-through layer the size of the window with a centred white
 * box that holds a turning arc and a word-wrapped message, plus an action button added on request.
 * WaitDialog creates the overlay only when Show is called, tracks it through a QPointer and hands
 * it to deleteLater on Hide. Each Show after a Hide therefore starts from a fresh overlay reading
 * "Please wait." unless a message is given. A mouse release on the box or a click on the action
 * button hides it, and keys are swallowed while it has focus.
 */
#include "app/WaitDialog.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace app {

namespace {

// A turning arc, the busy indicator of the wait box.
class BusySpinner : public QWidget {
public:
    explicit BusySpinner(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("WaitSpinner"));
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] {
            // Each 80 ms tick adds 30 degrees, so the angle cycles through 0..330 and a full turn
            // takes 12 ticks, about 0.96 s.
            m_angle = (m_angle + 30) % 360;
            update();
        });
        timer->start(80);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The ring is inset 4 px so the 5 px pen is not clipped at the widget's edge.
        const QRectF ring = QRectF(rect()).adjusted(4, 4, -4, -4);
        painter.setPen(QPen(QColor(0xE0, 0xE0, 0xE0), 5));
        painter.drawEllipse(ring);
        painter.setPen(QPen(QColor(0x1E, 0x88, 0xE5), 5, Qt::SolidLine, Qt::RoundCap));
        // Qt arc angles are in sixteenths of a degree and count counter-clockwise, so the negated
        // angle turns the 100-degree arc clockwise.
        painter.drawArc(ring, -m_angle * 16, 100 * 16);
    }

private:
    int m_angle = 0;
};

} // namespace

WaitOverlay::WaitOverlay(QWidget *window) : QWidget(window)
{
    setObjectName(QStringLiteral("TWaitDialog"));
    // paintEvent fills the whole overlay with the translucent gray, so no system background is
    // drawn and the window shows through.
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);

    m_box = new QWidget(this);
    m_box->setObjectName(QStringLiteral("WaitBox"));
    m_box->setFixedSize(299, 126);
    m_box->setAttribute(Qt::WA_StyledBackground);
    m_box->setStyleSheet(QStringLiteral("#WaitBox { background: white; border-radius: 5px; }"));
    // The filter turns a mouse release on the box into boxClicked.
    m_box->installEventFilter(this);

    auto *spinner = new BusySpinner(m_box);
    spinner->setGeometry(24, 40, 50, 50);

    m_label = new QLabel(QStringLiteral("Please wait."), m_box);
    m_label->setObjectName(QStringLiteral("WaitMessage"));
    m_label->setGeometry(88, 32, 201, 65);
    m_label->setWordWrap(true);
    m_label->setStyleSheet(QStringLiteral("color: #222; font-size: 15px;"));
    // Clicks on the message fall through to the box, so they count as clicks on the box.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QPushButton *WaitOverlay::actionButton(const QString &caption)
{
    if (!m_action) {
        constexpr int ButtonRow = 40;
        // Only on the first call does the box grow by a 40 px row, with the button placed in it 16
        // px from the right edge: a 299×126 box becomes 299×166 and the button lands at (203,
        // 126). Later calls only change the caption.
        m_box->setFixedHeight(m_box->height() + ButtonRow);
        m_action = new QPushButton(m_box);
        m_action->setObjectName(QStringLiteral("WaitAction"));
        m_action->setCursor(Qt::PointingHandCursor);
        m_action->setGeometry(m_box->width() - 96, m_box->height() - ButtonRow, 80, 30);
        m_action->show();
    }
    m_action->setText(caption);
    return m_action;
}

void WaitOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor gray(Qt::gray);
    gray.setAlphaF(0.8f);
    painter.fillRect(rect(), gray);
    // The box is re-centred on every paint, so it stays centred after a resize: in a 1000×700
    // window a 299×126 box goes to (350, 287).
    m_box->move((width() - m_box->width()) / 2, (height() - m_box->height()) / 2);
}

bool WaitOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box && event->type() == QEvent::MouseButtonRelease) {
        emit boxClicked();
        // Returning true consumes the release, so nothing else handles it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void WaitOverlay::keyPressEvent(QKeyEvent *event)
{
    event->accept(); // keys must not reach the controls below
}

WaitDialog::~WaitDialog()
{
    // Any overlay still shown is hidden and handed to deleteLater along with the dialog.
    Hide();
}

void WaitDialog::Show(const QString &message)
{
    if (!m_overlay) {
        m_overlay = new WaitOverlay(m_window);
        // The overlay is the connection's context, so the connection ends when the overlay is
        // deleted.
        QObject::connect(m_overlay, &WaitOverlay::boxClicked, m_overlay, [this] { Hide(); });
    }
    fitToWindow();
    // An empty message keeps the text the label already shows.
    if (!message.isEmpty())
        m_overlay->label()->setText(message);
    m_overlay->raise();
    m_overlay->show();
    // With focus on the overlay, keyPressEvent receives the keys and swallows them.
    m_overlay->setFocus();
}

void WaitDialog::fitToWindow()
{
    if (!m_overlay)
        return;
    m_overlay->setGeometry(m_window->rect());
    m_overlay->box()->move((m_overlay->width() - m_overlay->box()->width()) / 2,
                           (m_overlay->height() - m_overlay->box()->height()) / 2);
}

void WaitDialog::Hide()
{
    if (!m_overlay)
        return;
    m_overlay->hide();
    // Hide runs inside handlers of the overlay's own signals, where deleting the overlay at once
    // would destroy the object still emitting. Clearing the pointer makes isShown false
    // immediately.
    m_overlay->deleteLater();
    m_overlay.clear();
}

void WaitDialog::offerAction(const QString &caption, std::function<void()> action)
{
    if (!m_overlay)
        return;
    QPushButton *button = m_overlay->actionButton(caption);
    button->disconnect(); // one action at a time: the one offered last
    QObject::connect(button, &QPushButton::clicked, m_overlay, [this, action = std::move(action)] {
        Hide(); // the overlay is deleted later, so this call may run on
        action();
    });
    fitToWindow();
}

QString WaitDialog::message() const
{
    // Empty when no overlay is shown.
    return m_overlay ? m_overlay->label()->text() : QString();
}

} // namespace app
