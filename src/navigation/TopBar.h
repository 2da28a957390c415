#pragma once

#include <QFrame>

class QLabel;

namespace app {
struct LayoutUnits;
}

namespace widgets {
class ClickableLabel;
}

namespace navigation {

// The top bar Rectangletop: home image at the left, the signed-in ID, the update notice, and the
// clock at the right end. The screens that know these values set them through the setters.
class TopBar : public QFrame {
    Q_OBJECT
public:
    explicit TopBar(QWidget *parent = nullptr);

    widgets::ClickableLabel *Image_Home() const { return m_home; }

    void setUserId(const QString &id);
    void setClock(const QString &text);
    void setUpdateNoticeVisible(bool visible);

    // Height H / 21.6; the clock, the ID and the home image 1/4.7, 1/7.27 and 1/19.2 of the
    // width; texts c22.
    void applyLayout(const app::LayoutUnits &units);

private:
    widgets::ClickableLabel *m_home;
    QLabel *m_userId;
    QLabel *m_timer;
    QLabel *m_update;
};

} // namespace navigation
