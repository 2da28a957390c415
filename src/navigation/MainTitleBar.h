#pragma once

#include <QFrame>
#include <vector>

namespace app {
struct LayoutUnits;
}

namespace widgets {
class ClickableLabel;
}

namespace navigation {


// The dashboard's title bar RectangleMain: the title "현황정보시스템", the alarm entry ImageAlarm
// (its picture is copied from the hidden sources ImageAlarmO / ImageAlarmX by the dashboard
// refresh), Image_Mouse beside it, and the settings entry ImageManage (administrators only).
// The dashboard connects the alarm images' clicked() by objectName.
class MainTitleBar : public QFrame {
    Q_OBJECT
public:
    explicit MainTitleBar(QWidget *parent = nullptr);

    widgets::ClickableLabel *ImageManage() const { return m_manage; }
    void applyLayout(const app::LayoutUnits &units);

private:
    widgets::ClickableLabel *picture(const QString &name, const QPixmap &pixmap);

    QWidget *m_title;
    widgets::ClickableLabel *m_manage;
    std::vector<widgets::ClickableLabel *> m_pictures;
};

} // namespace navigation
