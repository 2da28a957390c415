#pragma once

#include <QFrame>

namespace app {
struct LayoutUnits;
}

namespace widgets {
class ClickableLabel;
}

namespace navigation {


// The top bar Rectangletop: home image at the left, the signed-in ID, the update notice, and the
// clock at the right end. The connectivity watch writes the clock and the notice by objectName.
class TopBar : public QFrame {
    Q_OBJECT
public:
    explicit TopBar(QWidget *parent = nullptr);

    widgets::ClickableLabel *Image_Home() const { return m_home; }
    void applyLayout(const app::LayoutUnits &units);

private:
    widgets::ClickableLabel *m_home;
    QWidget *m_userId;
    QWidget *m_timer;
    QWidget *m_update;
};

} // namespace navigation
