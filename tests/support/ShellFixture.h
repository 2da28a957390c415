#pragma once

#include "TestDoubles.h"
#include "app/TfTarvine.h"

#include <QWidget>
#include <memory>

namespace testing {

// The bare main window as the shell of one screen, every seam a double, documents and embedded
// database in `folder`: a screen's test builds its subsystem on it without the rest of the
// console.
class ShellFixture {
public:
    explicit ShellFixture(const QString &folder);

    app::TfTarvine &shell() { return *m_window; }
    ScriptedDialogs &dialogs() { return *m_dialogs; }
    template <class T = QWidget> T *control(const QString &name)
    {
        return m_window->findChild<T *>(name);
    }

private:
    ScriptedDialogs *m_dialogs = nullptr;
    std::unique_ptr<app::TfTarvine> m_window;
};

} // namespace testing
