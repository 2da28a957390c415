#pragma once

#include "detail/DetailParts.h"
#include "widgets/Lamp.h"
#include "widgets/RoundedRectangle.h"

#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QTableWidget;

namespace app {
struct LayoutUnits;
}

namespace detail {

// An editable field: the label shown in read mode and the editor of edit mode. What is stored
// lives in the detail state; the field only shows it.
struct DetailField {
    QLabel *label = nullptr;
    QLineEdit *editor = nullptr;
};

// One input or output cell: LayoutDetailInK / LayoutDetailOutK with its lamp, fixed caption and
// name field.
struct DetailCell {
    QWidget *layout = nullptr;
    widgets::Lamp *lamp = nullptr;
    QLabel *caption = nullptr;
    DetailField name;
    int place = 2; // 0 far left .. 4 far right: the model's arrangement of its outputs
};

// The detail page TabItemDetailPC: every control of the upper half under its objectName, the
// alarm grid, the password panel and the empty history area of the lower half. It lays itself out
// from the layout units and its own size; the handlers fill it.
class DetailScreen : public QWidget {
    Q_OBJECT
public:
    explicit DetailScreen(QWidget *page);

    // Upper-left panel.
    QLabel *TextDetailTitle;
    widgets::RoundedRectangle *RectangleDetailDevice;
    QLabel *TextDetailModel;
    DetailField name; // TextEditDetailName / EditDetailName
    DetailImage *ImageGraph;
    QLabel *Text_Title1, *Text_Title2;
    widgets::TextButton change; // RectangleDetailChange / TextDetailChange
    widgets::TextButton save;   // RectangleDetailSaveButton / TextDetailSaveButton
    QLineEdit *EditDetailFlag;
    DetailImage *ImageAlarmOn, *ImageAlarmOff, *ImageX0, *ImageX1;
    DetailField tempCaption; // TextEditDetailTemp / EditDetailTemp
    QLabel *TextDetailTemp;
    QLabel *TextDetailReportTime; // the time of the controller's last report
    DetailField setTempCaption;   // TextEditDetailSetTemp / EditDetailSetTemp
    DetailField setTemp;          // TextDetailSetTemp / TextDetailSetTempEdit
    QWidget *LayoutDetailSetTemp;
    DetailImage *ImageDetailPlus, *ImageDetailMinus, *ImageDetailPower;
    widgets::TextButton defrost; // RectangleDefrost / TextDefrost
    QWidget *LayoutDetailHighLow;
    QLabel *TextDetailHigh, *TextDetailLow;
    DetailField high; // TextEditDetailHigh / EditDetailHigh
    DetailField low;  // TextEditDetailLow / EditDetailLow
    QWidget *LayoutDetailInOut;
    widgets::RoundedRectangle *RectangleDetailIn;
    QLabel *TextDetailIn;
    QWidget *LayoutDetailInClient, *LayoutDetailOutClient;
    std::array<DetailCell, 5> inputs, outputs;
    QLabel *TextDetailOut;
    widgets::RoundedRectangle *RectangleModelDetail;
    QLabel *TextModelDetail;
    DetailImage *ButtonDeviceDelete, *ImageDetailAlarm, *ImageX;
    QLabel *Text_DetailRight1, *Text_DetailRight2, *Text_DetailRight3;

    // Upper-right panel: the alarm history.
    QTableWidget *StringGrid1;

    // The password panel of standby and removal.
    widgets::RoundedRectangle *RectanglePW;
    QWidget *Rectangle2;
    QLabel *TextPW1, *TextPW2;
    QLineEdit *EditPW2;
    widgets::TextButton pwButton; // ButtonPW

    // The lower half, laid out here and filled by the history screens.
    QWidget *historyArea;

    // The inputs box is hidden for an input count outside 1..5; the panel is then lower.
    void setInputBoxShown(bool shown);
    // The password panel's height as the operation asks for it, as a share of the page height
    // plus the editor (standby, release) or a fixed height plus the editor (removal).
    void setPasswordPanelHeight(double pageShare, int extra);

    void applyUnits(const app::LayoutUnits &units);
    void layOutChildren();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildCells(std::array<DetailCell, 5> &cells, const char *kind, const QString &caption,
                    QWidget *row);
    void layOutStrip(std::array<DetailCell, 5> &cells, QWidget *row, int lampHeight);

    bool m_inputBoxShown = true;
    double m_pwShare = 0.0;
    int m_pwExtra = 150;
    int m_textPixels = 29, m_ioPixels = 18, m_titlePixels = 43, m_valuePixels = 43;
};

} // namespace detail
