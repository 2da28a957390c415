/*
 * Hides the device panel and the high/low limit layout while the on-screen keyboard is up over an
 * input or output name editor, and shows them again when the keyboard goes away. The constructor
 * follows the platform input method's visibility changes; both handlers act only while the detail
 * page is active.
 */
#include "detail/DetailKeyboard.h"

#include "app/Shell.h"
#include "detail/DetailParts.h"
#include "detail/DetailScreen.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QLineEdit>

namespace detail {

namespace {

constexpr app::Page DetailPage = app::Page::DetailPC;

} // namespace

DetailKeyboard::DetailKeyboard(app::Shell &shell, DetailScreen &screen)
    : QObject(&screen), m_shell(shell), m_screen(screen)
{
    // Without an input method, neither handler is ever connected.
    if (QInputMethod *input = QGuiApplication::inputMethod()) {
        connect(input, &QInputMethod::visibleChanged, this, [this, input] {
            if (input->isVisible())
                FormVirtualKeyboardShown();
            else
                FormVirtualKeyboardHidden();
        });
    }
}

bool DetailKeyboard::nameEditorFocused() const
{
    const QWidget *focused = m_screen.focusWidget();
    for (const auto *cells : {&m_screen.inOut().inputs(), &m_screen.inOut().outputs()}) {
        for (const DetailCell &cell : *cells) {
            if (focused == cell.name.editor)
                return true;
        }
    }
    return false;
}

void DetailKeyboard::FormVirtualKeyboardShown()
{
    // Only a focused input or output name editor hides the panels; the keyboard for any other
    // editor leaves them visible.
    if (m_shell.isActive(DetailPage) && nameEditorFocused())
        showPanels(false);
}

void DetailKeyboard::FormVirtualKeyboardHidden()
{
    // Hiding the keyboard restores the panels on the detail page whichever editor had the focus,
    // so showing them twice is harmless.
    if (m_shell.isActive(DetailPage))
        showPanels(true);
}

void DetailKeyboard::showPanels(bool visible)
{
    m_screen.device().RectangleDetailDevice()->setVisible(visible);
    m_screen.setPoint().LayoutDetailHighLow()->setVisible(visible);
}

} // namespace detail
