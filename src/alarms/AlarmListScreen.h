#pragma once

#include <QObject>
#include <QPointer>

class QLabel;
class QWidget;

namespace app {
struct LayoutUnits;
}

namespace widgets {
class ClickableLabel;
class RoundedRectangle;
} // namespace widgets

namespace alarms {

class AlarmListBox;
class AlarmRows;

// The controls of TabItemAlarm: the grey background Rectangle6, the title line
// RectangleAlarmTitle with the back arrow ImageAlarmDetail, the title "경보목록", the settings
// picture Image6 and the bulk button "일괄삭제", and the list ListBox1 under it.
// The controls go with the screen object (the list reads rows its owner keeps), or with the
// page when the window goes first.
class AlarmListScreen : public QObject {
    Q_OBJECT
public:
    AlarmListScreen(QWidget *page, const AlarmRows &rows);
    ~AlarmListScreen() override;

    widgets::ClickableLabel *ImageAlarmDetail() const { return m_back; }
    widgets::ClickableLabel *Image6() const { return m_settings; }
    widgets::ClickableLabel *TextAlarmDelete() const { return m_bulk; }
    AlarmListBox *ListBox1() const { return m_list; }

    void applyLayout(const app::LayoutUnits &units);

private:
    QPointer<QWidget> m_background;
    QWidget *m_title;
    QLabel *m_titleText;
    widgets::ClickableLabel *m_back;
    widgets::ClickableLabel *m_settings;
    widgets::RoundedRectangle *m_bulkRectangle;
    widgets::ClickableLabel *m_bulk;
    AlarmListBox *m_list;
};

} // namespace alarms
