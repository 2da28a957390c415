#pragma once

#include <QObject>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTextDocument;
class QWidget;

namespace app {
struct LayoutUnits;
}

namespace widgets {
class ClickableLabel;
}

namespace registration {

// A screen's rows: a title line H/16 high, rows H/10 high, labels in u22 and the send button in
// u15; the rows keep a margin on both sides so the fields do not stretch across a wide window.
// A text never outgrows its control: its size shrinks to the control's height and, for captions,
// to its width, whenever the control is resized.
class ScreenRows : public QObject {
    Q_OBJECT
public:
    explicit ScreenRows(QWidget *page);

    void addTitle(QWidget *line, std::vector<QWidget *> texts);
    // The back button of the title line, W/5 wide.
    void setBackButton(QWidget *rectangle) { m_backButton = rectangle; }
    void addRow(QWidget *row);
    void addLabel(QWidget *text);
    void setSendButton(QWidget *text);
    void apply(const app::LayoutUnits &units);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QWidget *text);
    void setTextSize(QWidget *text, int pixels, bool bold);
    static void fit(QWidget *text);

    QWidget *m_title = nullptr;
    QWidget *m_backButton = nullptr;
    std::vector<QWidget *> m_titleTexts;
    std::vector<QWidget *> m_rows;
    std::vector<QWidget *> m_labels;
    QWidget *m_send = nullptr;
};

// The operator's registration screen TabItemConnect2: the title "단말기 등록" (opens the technical
// screen), "돌아가기", the Wi-Fi name and password to give the controller, "저장" and
// "단말기 등록하기".
class ConnectScreen : public QObject {
    Q_OBJECT
public:
    explicit ConnectScreen(QWidget *page);

    widgets::ClickableLabel *TextConnectTitle() const { return m_title; }
    widgets::ClickableLabel *TextConnectBack() const { return m_back; }
    widgets::ClickableLabel *TextConnect1() const { return m_wifiName; }
    widgets::ClickableLabel *TextConnect2() const { return m_save; }
    widgets::ClickableLabel *TextConnect3() const { return m_send; }
    widgets::ClickableLabel *TextConnect4() const { return m_wifiSettings; }
    widgets::ClickableLabel *TextWifiName() const { return m_nameLabel; }
    QLineEdit *EdtWifiID2() const { return m_name; }
    QLineEdit *EdtWifiPW2() const { return m_password; }

    void applyLayout(const app::LayoutUnits &units) { m_rows->apply(units); }

private:
    ScreenRows *m_rows;
    widgets::ClickableLabel *m_title;
    widgets::ClickableLabel *m_back;
    widgets::ClickableLabel *m_wifiName;
    widgets::ClickableLabel *m_save;
    widgets::ClickableLabel *m_send;
    widgets::ClickableLabel *m_wifiSettings;
    widgets::ClickableLabel *m_nameLabel;
    QLineEdit *m_name;
    QLineEdit *m_password;
};

// The technical screen TabItemConnect: the same actions as buttons, two editors no step reads,
// the hidden link-test buttons, and the log memo Memo1 filling the rest of the screen.
class DeviceScreen : public QObject {
    Q_OBJECT
public:
    // The memo Memo1 shows `log`, which its owner keeps.
    DeviceScreen(QWidget *page, QTextDocument &log);

    widgets::ClickableLabel *ImageConnectBack() const { return m_back; }
    QPushButton *ButtonWifiName() const { return m_wifiName; }
    QPushButton *ButtonWifiSave() const { return m_save; }
    QPushButton *BtnConnect() const { return m_send; }
    QPushButton *ButtonWifiSet() const { return m_wifiSettings; }
    QPushButton *ButtonTEST() const { return m_test; }
    QPushButton *ButtonTEST2() const { return m_test2; }

    // The back arrow at rest (it shows the hovered picture while the mouse is over it).
    void showRestingBack();
    void applyLayout(const app::LayoutUnits &units);

private:
    ScreenRows *m_rows;
    widgets::ClickableLabel *m_back;
    QPushButton *m_wifiName;
    QPushButton *m_save;
    QPushButton *m_send;
    QPushButton *m_wifiSettings;
    QPushButton *m_test;
    QPushButton *m_test2;
    QPlainTextEdit *m_memo;
};

} // namespace registration
