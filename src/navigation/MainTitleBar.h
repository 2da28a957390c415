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
// (showing the picture of ImageAlarmO when alarm records exist, of ImageAlarmX otherwise),
// Image_Mouse beside it, and the settings entry ImageManage (administrators only).
class MainTitleBar : public QFrame {
    Q_OBJECT
public:
    explicit MainTitleBar(QWidget *parent = nullptr);

    // The dashboard refresh tells whether the owner has alarm records.
    void setAlarmsExist(bool exist);
    bool alarmsExist() const { return m_alarmsExist; }
    // The settings entry is for administrators only.
    void setSettingsVisible(bool visible);

    void applyLayout(const app::LayoutUnits &units);

signals:
    // One of the alarm images was clicked: the alarm list should open.
    void alarmListRequested();
    // ImageManage was clicked.
    void settingsRequested();

private:
    widgets::ClickableLabel *picture(const QString &name, const QPixmap &pixmap);

    QWidget *m_title;
    widgets::ClickableLabel *m_alarm;
    widgets::ClickableLabel *m_raised;
    widgets::ClickableLabel *m_quiet;
    widgets::ClickableLabel *m_manage;
    std::vector<widgets::ClickableLabel *> m_pictures;
    bool m_alarmsExist = false;
};

} // namespace navigation
