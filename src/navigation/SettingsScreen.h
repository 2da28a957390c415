#pragma once

#include <QObject>
#include <vector>

class QWidget;

namespace app {
struct LayoutUnits;
}

namespace widgets {
class ClickableLabel;
struct TextButton;
} // namespace widgets

namespace navigation {

// The settings screen TabItemManage: title line with the back label, and the menu rows:
// controller registration (TextManage1), staff accounts (TextMember), the alarm notification
// switch (TextAlarm, handled by the alarm annunciation, which tells the screen the switch's state)
// the temperature records (TextRecord) and the audit trail (TextAudit).
class SettingsScreen : public QObject {
    Q_OBJECT
public:
    explicit SettingsScreen(QWidget *page);

    widgets::ClickableLabel *TextManageBack() const { return m_back; }
    widgets::ClickableLabel *TextManage1() const { return m_registration; }
    widgets::ClickableLabel *TextMember() const { return m_member; }
    widgets::ClickableLabel *TextAlarm() const { return m_alarm; }
    widgets::ClickableLabel *TextRecord() const { return m_record; }
    widgets::ClickableLabel *TextAudit() const { return m_audit; }
    widgets::ClickableLabel *TextEscalation() const { return m_escalation; }
    widgets::ClickableLabel *TextLogout() const { return m_logout; }

    // TextEscalation: the caption of the escalation time the alarms keep.
    void showEscalation(const QString &caption);

    // TextAlarm: "경 보 알 림 ON" or "경 보 알 림 OFF".
    void showAlarmNotify(bool on);

    void applyLayout(const app::LayoutUnits &units);

private:
    QWidget *m_page;
    QWidget *m_titleLine;
    QWidget *m_title;
    QWidget *m_backRectangle;
    widgets::ClickableLabel *m_back;
    widgets::ClickableLabel *m_registration;
    widgets::ClickableLabel *m_member;
    widgets::ClickableLabel *m_alarm;
    widgets::ClickableLabel *m_record;
    widgets::ClickableLabel *m_audit;
    widgets::ClickableLabel *m_escalation;
    widgets::ClickableLabel *m_logout;
    std::vector<QWidget *> m_menuRows;
};

} // namespace navigation
