#pragma once

#include <QObject>

namespace app {
class TfTarvine;
}

namespace dashboard {

// The platform's on-screen keyboard over the detail screen: while it is up for one of the ten
// input and output name editors, the device panel and the limits row make room for it.
// The controls are found by name, so nothing happens while the detail screen lacks them.
class VirtualKeyboard : public QObject {
    Q_OBJECT
public:
    explicit VirtualKeyboard(app::TfTarvine &window);

    void FormVirtualKeyboardShown();
    void FormVirtualKeyboardHidden();

private:
    void showDetailPanels(bool visible);

    app::TfTarvine &m_window;
};

} // namespace dashboard
