#pragma once

#include <QObject>
#include <array>

class QDateEdit;
class QLabel;
class QTimeEdit;
class QWidget;

namespace app {
struct LayoutUnits;
}
namespace widgets {
class ClickableLabel;
class RoundedRectangle;
} // namespace widgets

namespace history {

class HistoryChart;

// The controls of the history: in the lower half of the detail screen the run-time row, the zoom
// box and Chart1 on the left, the period pickers and the history table's container on the right;
// on TabItemGraph2 the landscape chart Chart2 with its own zoom box. Only builds and lays out; the
// History facade gives the controls their behaviour.
class HistoryScreen : public QObject {
    Q_OBJECT
public:
    HistoryScreen(QWidget *detailArea, QWidget *landscapePage);

    // The portrait side.
    HistoryChart *Chart1 = nullptr;
    widgets::RoundedRectangle *RectangleGraphSaveTime = nullptr;
    std::array<QLabel *, 5> saveTimeTitle{}; // TextGraphSaveTimeTitle1..5
    std::array<QLabel *, 5> saveTimeValue{}; // TextGraphSaveTimeValue1..5
    widgets::ClickableLabel *ImageGraphPlus = nullptr;
    widgets::ClickableLabel *ImageGraphMinus = nullptr;
    widgets::ClickableLabel *TextGraphExpand = nullptr;
    QLabel *TextGraphDevice = nullptr; // hidden: the model of the open controller
    QLabel *EditGraphModel = nullptr;  // hidden: its device name

    // The period side.
    QDateEdit *DateEditGraph1 = nullptr;
    QTimeEdit *TimeEditGraph1 = nullptr;
    QDateEdit *DateEditGraph2 = nullptr;
    QTimeEdit *TimeEditGraph2 = nullptr;
    widgets::ClickableLabel *Image_Left = nullptr;
    widgets::ClickableLabel *Image_right = nullptr;
    widgets::ClickableLabel *Image_Search = nullptr;
    QWidget *tableArea = nullptr; // the history table builds itself in here

    // The landscape page.
    HistoryChart *Chart2 = nullptr;
    widgets::ClickableLabel *ImageGraph2Plus = nullptr;
    widgets::ClickableLabel *ImageGraph2Minus = nullptr;
    widgets::ClickableLabel *TextGraph2Expand = nullptr;
    widgets::ClickableLabel *Text5 = nullptr; // "그래프 저장", no action
    widgets::ClickableLabel *Text6 = nullptr; // "세로보기"

    void applyUnits(const app::LayoutUnits &units);

private:
    void buildPortrait(QWidget *area);
    void buildLandscape(QWidget *page);

    QWidget *m_graphSide = nullptr;
    QWidget *m_periodSide = nullptr;
    std::array<QLabel *, 4> m_headings{}; // Text_Detail2Top, TextSaveTime, TextGraphDateTime
    QWidget *m_zoomBox = nullptr;
    QWidget *m_zoomBox2 = nullptr;
    QWidget *m_landscapeHeader = nullptr;
    widgets::RoundedRectangle *m_landscapeSave = nullptr;
    widgets::RoundedRectangle *m_landscape = nullptr;
    std::array<widgets::ClickableLabel *, 3> m_pickerImages{};
};

} // namespace history
