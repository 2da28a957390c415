#pragma once

#include <QObject>

namespace app {
class Shell;
}

namespace detail {

class DetailScreen;

// The platform's on-screen keyboard over the detail screen: while it is up for one of the ten
// input and output name editors, the device panel and the limits row make room for it.
class DetailKeyboard : public QObject {
    Q_OBJECT
public:
    DetailKeyboard(app::Shell &shell, DetailScreen &screen);

    void FormVirtualKeyboardShown();
    void FormVirtualKeyboardHidden();

private:
    bool nameEditorFocused() const;
    void showPanels(bool visible);

    app::Shell &m_shell;
    DetailScreen &m_screen;
};

} // namespace detail
