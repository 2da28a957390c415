#pragma once

#include <QObject>
#include <vector>

class QLineEdit;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace app {
struct LayoutUnits;
}

namespace widgets {
class ClickableLabel;
}

namespace accounts {

// The staff screen TabItemMember: the title line with back and save, the header of four cells,
// the list ListBoxMember and the button "신규". The list holds one row per staff account (cells
// DRectangleM1..4 + r with the edits DEditM1..3 + r and the delete button DButtonM4 + r), new rows
// (DRectanglePM + r for the password, no delete button), and ends with the filler DRectangleBACK.
// It only shows rows; the staff accounts decide what goes in them.
class StaffScreen : public QObject {
    Q_OBJECT
public:
    explicit StaffScreen(QWidget *page);

    struct Row {
        QWidget *item = nullptr;
        QLineEdit *id = nullptr;
        QLineEdit *password = nullptr;
        QLineEdit *name = nullptr;
        QToolButton *remove = nullptr; // loaded rows only
    };

    widgets::ClickableLabel *TextMemberBack() const { return m_back; }
    widgets::ClickableLabel *TextMemberSave() const { return m_save; }
    widgets::ClickableLabel *TextNew() const { return m_new; }
    QScrollArea *ListBoxMember() const { return m_list; }

    // Items of the list, the filler included.
    int itemCount() const { return int(m_items.size()); }
    bool endsWithFiller() const;
    const Row &row(int position) const { return m_items.at(position); }

    void clear();
    // Appends a row of a loaded account (with its delete button) at the next position.
    Row addLoadedRow(const QString &loginId, const QString &password, const QString &name);
    // Replaces the last item (the filler) by a blank row; appends when there is none.
    Row replaceLastWithNewRow();
    void addFiller();

    void applyLayout(const app::LayoutUnits &units);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Appends a list item with the ID, password and name cells of the next position.
    Row addRow(const QString &passwordCell, const QString &loginId, const QString &password,
               const QString &name, int fontPixels);
    QWidget *cell(QWidget *item, const QString &name);
    QLineEdit *cellEdit(QWidget *cell, const QString &name, const QString &text, int fontPixels);
    void removeLast();
    void updateFillerHeight();

    QWidget *m_titleLine;
    QWidget *m_title;
    QWidget *m_backRectangle;
    QWidget *m_saveRectangle;
    widgets::ClickableLabel *m_back;
    widgets::ClickableLabel *m_save;
    std::vector<QWidget *> m_headerCells;
    QScrollArea *m_list;
    QWidget *m_listContent;
    QVBoxLayout *m_rows;
    QWidget *m_newRectangle;
    widgets::ClickableLabel *m_new;
    std::vector<Row> m_items;
    int m_loadedFont = 15;
};

} // namespace accounts
