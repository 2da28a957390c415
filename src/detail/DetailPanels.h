#pragma once

#include "detail/DetailParts.h"

#include <QObject>
#include <QRect>

class QLabel;
class QLineEdit;
class QTableWidget;

namespace widgets {
class ClickableLabel;
}

namespace detail {

// The panels of the detail screen. Each builds its controls as children of the screen (or of its
// own box) under their objectNames, sets their fonts from the screen's text sizes and lays them
// out in the area the screen gives it. The handlers reach the controls they fill through the
// read-only accessors, named after the controls.

// The title bar: the controller's name, the edit toggle, the save button and the hidden flag of
// edit mode.
class DetailTitleBar {
public:
    explicit DetailTitleBar(QWidget *screen);

    QLabel *TextDetailTitle() const { return m_title; }
    const widgets::TextButton &change() const { return m_change; }
    const widgets::TextButton &save() const { return m_save; }
    QLineEdit *EditDetailFlag() const { return m_flag; }

    void applyFonts(const DetailFonts &fonts);
    // Lays the bar out across the screen's width; `height` is the bar's own.
    void layOut(int width, int height, int margin, const DetailFonts &fonts);

private:
    QLabel *m_title;
    widgets::TextButton m_change; // RectangleDetailChange / TextDetailChange
    widgets::TextButton m_save;   // RectangleDetailSaveButton / TextDetailSaveButton
    QLineEdit *m_flag;
};

// The device line: the model with the name, the serial number and the registration date.
class DetailDeviceLine {
public:
    explicit DetailDeviceLine(QWidget *screen);

    widgets::RoundedRectangle *RectangleDetailDevice() const { return m_box; }
    QLabel *TextDetailModel() const { return m_model; }
    const DetailField &name() const { return m_name; } // TextEditDetailName / EditDetailName
    widgets::ClickableLabel *ImageGraph() const { return m_graph; }
    QLabel *Text_Title1() const { return m_serial; }
    QLabel *Text_Title2() const { return m_registered; }

    void applyFonts(const DetailFonts &fonts);
    void layOut(const QRect &box, int margin, const DetailFonts &fonts);

private:
    widgets::RoundedRectangle *m_box;
    QLabel *m_model;
    DetailField m_name;
    widgets::ClickableLabel *m_graph;
    QLabel *m_serial, *m_registered;
};

// The values and the set point: current temperature with the time of the last report, the set
// point with its plus and minus buttons, power and defrost, and the two alarm limits.
class DetailSetPointPanel {
public:
    explicit DetailSetPointPanel(QWidget *screen);

    const DetailField &tempCaption() const { return m_tempCaption; } // TextEditDetailTemp
    QLabel *TextDetailTemp() const { return m_temp; }
    QLabel *TextDetailReportTime() const { return m_reportTime; }
    const DetailField &setTempCaption() const { return m_setTempCaption; }
    const DetailField &setTemp() const { return m_setTemp; } // TextDetailSetTemp
    widgets::ClickableLabel *ImageDetailPlus() const { return m_plus; }
    widgets::ClickableLabel *ImageDetailMinus() const { return m_minus; }
    widgets::ClickableLabel *ImageDetailPower() const { return m_power; }
    const widgets::TextButton &defrost() const { return m_defrost; } // RectangleDefrost
    QWidget *LayoutDetailHighLow() const { return m_limits; }
    const DetailField &high() const { return m_high; } // TextEditDetailHigh / EditDetailHigh
    const DetailField &low() const { return m_low; }   // TextEditDetailLow / EditDetailLow

    void applyFonts(const DetailFonts &fonts);
    // `values` is the row of the temperatures, `buttons` the row of the buttons and limits.
    void layOut(const QRect &values, const QRect &buttons, int margin, const DetailFonts &fonts);

private:
    DetailField m_tempCaption;
    QLabel *m_temp;
    QLabel *m_reportTime;
    DetailField m_setTempCaption;
    DetailField m_setTemp;
    QWidget *m_buttons;
    widgets::ClickableLabel *m_plus, *m_minus, *m_power;
    widgets::TextButton m_defrost;
    QWidget *m_limits;
    QLabel *m_highCaption, *m_lowCaption;
    DetailField m_high, m_low;
};

// The inputs and outputs: a box of five cells each, and the model's operating state over the
// outputs. The inputs box is hidden for an input count outside 1..5.
class DetailInOutPanel {
public:
    explicit DetailInOutPanel(QWidget *screen);

    const DetailCells &inputs() const { return m_inputs; }
    const DetailCells &outputs() const { return m_outputs; }
    // Where output `index` sits in the row: 0 far left .. 4 far right.
    void setOutputPlace(std::size_t index, int place) { m_outputs[index].place = place; }
    widgets::RoundedRectangle *RectangleModelDetail() const { return m_modelState; }
    QLabel *TextModelDetail() const { return m_modelStateText; }

    bool inputBoxShown() const { return m_inputBoxShown; }
    void setInputBoxShown(bool shown);

    void applyFonts(const DetailFonts &fonts);
    void layOut(const QRect &box, int margin, const DetailFonts &fonts);

private:
    QWidget *m_box;
    widgets::RoundedRectangle *m_inputBox;
    QLabel *m_inputHeading;
    QWidget *m_inputRow;
    widgets::RoundedRectangle *m_outputBox;
    QLabel *m_outputHeading;
    widgets::RoundedRectangle *m_modelState;
    QLabel *m_modelStateText;
    QWidget *m_outputRow;
    DetailCells m_inputs, m_outputs;
    bool m_inputBoxShown = true;
};

// The command column at the right of the device panel: removal, alarm notification and standby,
// each with its caption below.
class DetailCommandColumn {
public:
    explicit DetailCommandColumn(QWidget *screen);

    widgets::ClickableLabel *ButtonDeviceDelete() const { return m_removal; }
    widgets::ClickableLabel *ImageDetailAlarm() const { return m_notification; }
    widgets::ClickableLabel *ImageX() const { return m_standby; }
    // The hidden picture sources of standby (ImageX0, ImageX1): clicks on them act as on ImageX.
    std::array<widgets::ClickableLabel *, 2> standbySources() const
    {
        return {m_standbyOff, m_standbyOn};
    }

    // The notification button shows the bell of ImageAlarmOn or of ImageAlarmOff.
    void showNotification(bool on);
    // The standby button shows the picture of ImageX1 (on standby) or of ImageX0 (in use).
    void showStandby(bool on);

    void applyFonts(const DetailFonts &fonts);
    // The column `width` wide from (left, top), `height` shared by its three buttons.
    void layOut(int left, int top, int width, int height, int margin);

private:
    widgets::ClickableLabel *m_notificationOn, *m_notificationOff, *m_standbyOff, *m_standbyOn;
    widgets::ClickableLabel *m_removal, *m_notification, *m_standby;
    QLabel *m_removalCaption, *m_standbyCaption, *m_notificationCaption;
};

// The password panel of standby and removal, over everything else.
class DetailPasswordPanel {
public:
    explicit DetailPasswordPanel(QWidget *screen);

    widgets::RoundedRectangle *RectanglePW() const { return m_panel; }
    QLabel *TextPW1() const { return m_title; }
    QLabel *TextPW2() const { return m_prompt; }
    QLineEdit *EditPW2() const { return m_password; }
    const widgets::TextButton &pwButton() const { return m_button; } // ButtonPW

    // The height as the operation asks for it, as a share of the page height plus the editor
    // (standby, release) or a fixed height plus the editor (removal).
    void setHeight(double pageShare, int extra);

    void applyFonts(const DetailFonts &fonts);
    // Centred at a third of the page, but never over the command column between commandLeft and
    // commandRight, whose buttons close it again.
    void layOut(const QSize &page, int margin, int commandLeft, int commandRight,
                const DetailFonts &fonts);

private:
    widgets::RoundedRectangle *m_panel;
    QWidget *m_strip;
    QLabel *m_title, *m_prompt;
    QLineEdit *m_password;
    widgets::TextButton m_button;
    double m_share = 0.0;
    int m_extra = 150;
};

// The alarm history of the controller: three columns of the alarm, then who acknowledged it,
// when and what was done.
QTableWidget *makeAlarmGrid(QWidget *screen);

} // namespace detail
