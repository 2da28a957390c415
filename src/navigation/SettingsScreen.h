#pragma once

#include <QObject>
#include <vector>

class QWidget;

namespace app {
struct LayoutUnits;
}

namespace navigation {

class ClickableLabel;
struct TextButton;

// The settings screen TabItemManage: title line with the back label, and three menu rows:
// controller registration (TextManage1), staff accounts (TextMember) and the alarm notification
// switch (TextAlarm, handled by the alarm annunciation).
class SettingsScreen : public QObject {
    Q_OBJECT
public:
    explicit SettingsScreen(QWidget *page);

    ClickableLabel *TextManageBack() const { return m_back; }
    ClickableLabel *TextManage1() const { return m_registration; }
    ClickableLabel *TextMember() const { return m_member; }
    ClickableLabel *TextAlarm() const { return m_alarm; }

    void applyLayout(const app::LayoutUnits &units);

private:
    QWidget *m_page;
    QWidget *m_titleLine;
    QWidget *m_title;
    QWidget *m_backRectangle;
    ClickableLabel *m_back;
    ClickableLabel *m_registration;
    ClickableLabel *m_member;
    ClickableLabel *m_alarm;
    std::vector<QWidget *> m_menuRows;
};

} // namespace navigation
