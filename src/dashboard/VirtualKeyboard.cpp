/*
 * Watches the platform input method's visibility. When the keyboard comes up while the detail page
 * is active and one of the ten name editors has focus, it hides the device panel and the high/low
 * row. When the keyboard goes down while that page is active, it shows them again.
 */
#include "dashboard/VirtualKeyboard.h"

#include "app/TfTarvine.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QLayout>

namespace dashboard {

namespace {

const QString DetailPage = QStringLiteral("TabItemDetailPC");

// The ten names, EditDetailIn1 to EditDetailIn5 and EditDetailOut1 to EditDetailOut5, are built
// once on first use. A null widget counts as no match.
bool isNameEditor(const QWidget *widget)
{
    static const QStringList names = [] {
        QStringList list;
        for (int i = 1; i <= 5; ++i)
            list << QStringLiteral("EditDetailIn%1").arg(i)
                 << QStringLiteral("EditDetailOut%1").arg(i);
        return list;
    }();
    return widget && names.contains(widget->objectName());
}

// A named widget, or every widget of a named layout.
void setNamedVisible(QWidget &window, const QString &name, bool visible)
{
    // A widget with that name is looked up before a layout. For a layout, only its direct widget
    // items are toggled; nested layouts are left alone.
    if (auto *widget = window.findChild<QWidget *>(name)) {
        widget->setVisible(visible);
        return;
    }
    if (auto *layout = window.findChild<QLayout *>(name)) {
        for (int i = 0; i < layout->count(); ++i) {
            if (QWidget *item = layout->itemAt(i)->widget())
                item->setVisible(visible);
        }
    }
}

} // namespace

VirtualKeyboard::VirtualKeyboard(app::TfTarvine &window) : QObject(&window), m_window(window)
{
    // Without an input method, nothing is connected and neither handler is ever called from here.
    if (QInputMethod *input = QGuiApplication::inputMethod()) {
        connect(input, &QInputMethod::visibleChanged, this, [this, input] {
            if (input->isVisible())
                FormVirtualKeyboardShown();
            else
                FormVirtualKeyboardHidden();
        });
    }
}

void VirtualKeyboard::FormVirtualKeyboardShown()
{
    if (m_window.isActive(DetailPage) && isNameEditor(m_window.focusWidget()))
        showDetailPanels(false);
}

void VirtualKeyboard::FormVirtualKeyboardHidden()
{
    if (m_window.isActive(DetailPage))
        showDetailPanels(true);
}

void VirtualKeyboard::showDetailPanels(bool visible)
{
    setNamedVisible(m_window, QStringLiteral("RectangleDetailDevice"), visible);
    setNamedVisible(m_window, QStringLiteral("LayoutDetailHighLow"), visible);
}

} // namespace dashboard
