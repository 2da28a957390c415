#pragma once

#include "widgets/RoundedRectangle.h"

class QLabel;

namespace widgets {
class ClickableLabel;
}

namespace alarms {

struct AlarmRow;

// The widgets of one alarm row: the grey rectangle DRectangleAL1<i> with the controller name
// DTextAL1<i> and the start time DTextAL2<i> on the upper line, the alarm text DTextAL3<i> in red
// and "~ " with the end time DTextAL4<i> below, and the delete button DButtonAL<i> at the right,
// hidden unless the list shows it. An acknowledged row has a third line DTextAL5<i> with who
// acknowledged it, when and what was done; an unacknowledged active row is marked by a red bar at
// its left edge, and a selected unacknowledged row shows the button "확인" DButtonACK<i> beside
// the delete button. A view shows one row at a time and takes the names of the
// row it shows. The row is drawn opaque, in the colours the grey rectangle at opacity 0.8 has
// over the white list, so scrolling paints nothing beneath it.
class AlarmRowView : public widgets::RoundedRectangle {
    Q_OBJECT
public:
    explicit AlarmRowView(QWidget *parent);

    int row() const { return m_row; }
    void showRow(int row, const AlarmRow &alarm);
    void clearRow() { m_row = -1; }
    void setButtonShown(bool shown);
    void setAckButtonShown(bool shown);
    void setSelected(bool selected);
    void setFontSizes(int sizeA, int sizeB);
    // The upper line is a sixteenth of the list's height, half a row.
    void setUpperLineHeight(int height);

    widgets::ClickableLabel *button() const { return m_button; }
    widgets::ClickableLabel *ackButton() const { return m_ackButton; }
    // Whether the row is marked as an unacknowledged active alarm.
    bool markedUnacknowledged() const { return m_unacknowledged; }

    // The fill of a selected row: the selection colour seen through the row's opacity.
    static QColor selectedFill();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layOutParts();

    int m_row = -1;
    int m_upperLine = 0;
    bool m_selected = false;
    bool m_unacknowledged = false;
    widgets::ClickableLabel *m_button;
    widgets::ClickableLabel *m_ackButton;
    QLabel *m_name;  // DTextAL1
    QLabel *m_start; // DTextAL2, over the name
    QLabel *m_text;  // DTextAL3
    QLabel *m_end;   // DTextAL4, over the alarm text
    QLabel *m_ack;   // DTextAL5, empty while unacknowledged
};

// The trash picture of the delete buttons, painted for a button of this size.
QPixmap trashPicture(int size);

} // namespace alarms
