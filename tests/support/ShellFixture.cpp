/*
 * Builds a bare main window on test services, keeping the scripted dialogs pointer before the
 * move.
 */
#include "ShellFixture.h"

namespace testing {

ShellFixture::ShellFixture(const QString &folder)
{
    TestServices test(folder);
    m_dialogs = test.dialogs;
    m_window = std::make_unique<app::TfTarvine>(std::move(test.services));
}

} // namespace testing
