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
    HistoryChart *Chart1() const { return m_Chart1; }
    widgets::RoundedRectangle *RectangleGraphSaveTime() const { return m_RectangleGraphSaveTime; }
    std::array<QLabel *, 5> saveTimeTitle() const
    {
        return m_saveTimeTitle;
    } // TextGraphSaveTimeTitle1..5
    std::array<QLabel *, 5> saveTimeValue() const
    {
        return m_saveTimeValue;
    } // TextGraphSaveTimeValue1..5
    widgets::ClickableLabel *ImageGraphPlus() const { return m_ImageGraphPlus; }
    widgets::ClickableLabel *ImageGraphMinus() const { return m_ImageGraphMinus; }
    widgets::ClickableLabel *TextGraphExpand() const { return m_TextGraphExpand; }
    QLabel *TextGraphDevice() const
    {
        return m_TextGraphDevice;
    } // hidden: the model of the open controller
    QLabel *EditGraphModel() const { return m_EditGraphModel; } // hidden: its device name

    // The period side.
    QDateEdit *DateEditGraph1() const { return m_DateEditGraph1; }
    QTimeEdit *TimeEditGraph1() const { return m_TimeEditGraph1; }
    QDateEdit *DateEditGraph2() const { return m_DateEditGraph2; }
    QTimeEdit *TimeEditGraph2() const { return m_TimeEditGraph2; }
    widgets::ClickableLabel *Image_Left() const { return m_Image_Left; }
    widgets::ClickableLabel *Image_right() const { return m_Image_right; }
    widgets::ClickableLabel *Image_Search() const { return m_Image_Search; }
    QWidget *tableArea() const { return m_tableArea; } // the history table builds itself in here

    // The landscape page.
    HistoryChart *Chart2() const { return m_Chart2; }
    widgets::ClickableLabel *ImageGraph2Plus() const { return m_ImageGraph2Plus; }
    widgets::ClickableLabel *ImageGraph2Minus() const { return m_ImageGraph2Minus; }
    widgets::ClickableLabel *TextGraph2Expand() const { return m_TextGraph2Expand; }
    widgets::ClickableLabel *Text5() const { return m_Text5; } // "그래프 저장", no action
    widgets::ClickableLabel *Text6() const { return m_Text6; } // "세로보기"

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

    HistoryChart *m_Chart1 = nullptr;
    widgets::RoundedRectangle *m_RectangleGraphSaveTime = nullptr;
    std::array<QLabel *, 5> m_saveTimeTitle{};
    std::array<QLabel *, 5> m_saveTimeValue{};
    widgets::ClickableLabel *m_ImageGraphPlus = nullptr;
    widgets::ClickableLabel *m_ImageGraphMinus = nullptr;
    widgets::ClickableLabel *m_TextGraphExpand = nullptr;
    QLabel *m_TextGraphDevice = nullptr;
    QLabel *m_EditGraphModel = nullptr;
    QDateEdit *m_DateEditGraph1 = nullptr;
    QTimeEdit *m_TimeEditGraph1 = nullptr;
    QDateEdit *m_DateEditGraph2 = nullptr;
    QTimeEdit *m_TimeEditGraph2 = nullptr;
    widgets::ClickableLabel *m_Image_Left = nullptr;
    widgets::ClickableLabel *m_Image_right = nullptr;
    widgets::ClickableLabel *m_Image_Search = nullptr;
    QWidget *m_tableArea = nullptr;
    HistoryChart *m_Chart2 = nullptr;
    widgets::ClickableLabel *m_ImageGraph2Plus = nullptr;
    widgets::ClickableLabel *m_ImageGraph2Minus = nullptr;
    widgets::ClickableLabel *m_TextGraph2Expand = nullptr;
    widgets::ClickableLabel *m_Text5 = nullptr;
    widgets::ClickableLabel *m_Text6 = nullptr;
};

} // namespace history
