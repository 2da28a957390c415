#pragma once

#include "app/FleetStatus.h"

#include <QFrame>
#include <array>
#include <vector>

namespace app {
struct LayoutUnits;
}

namespace widgets {
class ClickableLabel;
}

class QLabel;

namespace navigation {

// The dashboard's title bar RectangleMain: the title "현황정보시스템", the alarm entry ImageAlarm
// (showing the picture of ImageAlarmO when alarm records exist, of ImageAlarmX otherwise),
// Image_Mouse beside it, and the settings entry ImageManage (administrators only). Between the
// title and the pictures, the strip of counts over all of the owner's controllers.
class MainTitleBar : public QFrame {
    Q_OBJECT
public:
    explicit MainTitleBar(QWidget *parent = nullptr);

    // The dashboard refresh tells whether the owner has alarm records.
    void setAlarmsExist(bool exist);
    bool alarmsExist() const { return m_alarmsExist; }
    // The settings entry is for administrators only.
    void setSettingsVisible(bool visible);

    // The strip over all of the owner's controllers: "미확인 경보 N건" and the counts
    // "경보 n", "연결끊김 n", "OFF n", "사용대기 n", each hidden at zero.
    void setFleetStatus(const app::FleetStatus &status);
    widgets::ClickableLabel *countText(app::FleetStatus::Kind kind) const
    {
        return m_counts[std::size_t(kind)];
    }

    // The notice of late data beside the title (hidden while empty).
    void setOverdueNotice(const QString &notice);
    QLabel *overdueText() const { return m_overdue; }

    void applyLayout(const app::LayoutUnits &units);

signals:
    // One of the alarm images was clicked: the alarm list should open.
    void alarmListRequested();
    // ImageManage was clicked.
    void settingsRequested();
    // A count of the strip was clicked: its first controller should be shown.
    void statusCountClicked(app::FleetStatus::Kind kind);

private:
    widgets::ClickableLabel *picture(const QString &name, const QPixmap &pixmap);

    QWidget *m_title;
    QLabel *m_overdue;
    widgets::ClickableLabel *m_alarm;
    widgets::ClickableLabel *m_raised;
    widgets::ClickableLabel *m_quiet;
    widgets::ClickableLabel *m_manage;
    widgets::ClickableLabel *m_unacknowledged;
    std::array<widgets::ClickableLabel *, app::FleetStatus::KindCount> m_counts{};
    std::vector<widgets::ClickableLabel *> m_pictures;
    bool m_alarmsExist = false;
};

} // namespace navigation
