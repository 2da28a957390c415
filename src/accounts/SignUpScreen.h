#pragma once

#include <QObject>
#include <vector>

class QLabel;
class QLineEdit;
class QWidget;

namespace app {
struct LayoutUnits;
}

namespace widgets {
class ClickableLabel;
class RoundedRectangle;
} // namespace widgets

namespace accounts {

class Backdrop;

// The controls of the sign-up screen TabItemJoin over its background ImageJoinBackGround: the
// header ImageJoin with the back image ImageJoinBack, the notice, and the form LayoutJoin (side
// margins H / 10, height H / 2, four field rows and the button a fifth of it each, every label
// half of its row).
class SignUpScreen : public QObject {
    Q_OBJECT
public:
    explicit SignUpScreen(QWidget *page);

    QLineEdit *EditJoinID() const { return m_fields[0]; }
    QLineEdit *EditJoinPW() const { return m_fields[1]; }
    QLineEdit *EditJoinPW2() const { return m_fields[2]; }
    QLineEdit *EditJoinCompany() const { return m_fields[3]; }
    widgets::ClickableLabel *TextJoinAdd() const { return m_add; }
    widgets::ClickableLabel *ImageJoinBack() const { return m_back; }
    // The back image at rest (a hover look may have left the hovered picture).
    void showNormalBack();

    void applyLayout(const app::LayoutUnits &units);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeControls();
    int headerHeight() const;
    int formHeight() const;
    int labelHeight() const;

    Backdrop *m_backdrop;
    widgets::RoundedRectangle *m_header;
    widgets::ClickableLabel *m_back;
    QLabel *m_title;
    QLabel *m_warning;
    QWidget *m_form;
    std::vector<QLabel *> m_labels;
    std::vector<QLineEdit *> m_fields;
    widgets::RoundedRectangle *m_addRectangle;
    widgets::ClickableLabel *m_add;
    int m_unitH = 855;
};

} // namespace accounts
