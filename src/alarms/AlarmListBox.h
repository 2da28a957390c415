#pragma once

#include <QAbstractScrollArea>
#include <array>

namespace widgets {
class ClickableLabel;
class RoundedRectangle;
} // namespace widgets

namespace alarms {

class AlarmRows;
class AlarmRowView;

// ListBox1: the alarm rows, eight to the height of the list, and under fewer than eight rows one
// grey filler item that fills the rest. Each row on screen is a rectangle DRectangleAL1<i> with
// its texts DTextAL1<i> .. DTextAL4<i> and its delete button DButtonAL<i> (i = row number), but
// only the rows on screen and one either side have widgets: a fixed set of row views is handed
// from row to row as the list scrolls and renamed after the row it shows. So a list of tens of
// thousands of alarms costs a dozen widgets, and scrolling refills only the rows that come in.
class AlarmListBox : public QAbstractScrollArea {
    Q_OBJECT
public:
    AlarmListBox(const AlarmRows &rows, QWidget *parent = nullptr);
    ~AlarmListBox() override;

    // The rows were loaded again: nothing selected, no button shown, back to the top unless the
    // scroll position is kept (as far as the new rows reach).
    void reload(bool keepScrollPosition = false);
    // Rows were added below the others: the list grows where it is, selection and button kept.
    void rowsAppended();
    // Font sizes of the upper left / lower left texts (A) and of the two time texts (B).
    void setFontSizes(int sizeA, int sizeB);
    // The item drawn as selected (the filler counts as an item); -1 for none.
    void setSelectedItem(int item);
    // The row whose delete button is visible; -1 for none.
    void setShownButton(int row);
    // The row whose acknowledgement button "확인" is visible; -1 for none.
    void setShownAckButton(int row);
    // Scrolls so that the row is on screen, with its widgets built.
    void scrollToRow(int row);

    // Items: one per row, and the filler under fewer than eight rows.
    int itemCount() const;
    double rowHeight() const;

signals:
    void itemClicked(int item);
    void deleteClicked(int row);
    void ackClicked(int row);
    // The rows on screen are within a screen of the last row: the owner may add more below.
    void nearEnd();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // One row either side of the screen, at most nine rows on it: twelve views always suffice.
    static constexpr int ViewCount = 12;

    int itemAt(int y) const;
    int rowTop(int row) const; // in content coordinates
    void updateScrollRange();
    void placeRows();
    void placeFiller();

    const AlarmRows &m_rows;
    std::array<AlarmRowView *, ViewCount> m_views{};
    widgets::RoundedRectangle *m_filler = nullptr;
    widgets::ClickableLabel *m_fillerButton = nullptr;
    int m_sizeA = 12;
    int m_sizeB = 12;
    int m_selected = -1;
    int m_shownButton = -1;
    int m_shownAckButton = -1;
    int m_pressed = -1;
};

} // namespace alarms
