#pragma once

#include "TestDoubles.h"
#include "app/TfTarvine.h"
#include "console/Console.h"

#include <QTemporaryDir>
#include <QTest>
#include <QVariant>
#include <functional>
#include <memory>

namespace testing {

// The page of a screen named in a test's data table; a name that is no page ends the run.
app::Page page(const QString &name);

// The whole console on a temporary folder (Env.ini, embedded database), shown offscreen, with
// helpers to seed accounts and phone registrations and to read rows back.
class ConsoleFixture {
public:
    // Whether every screen is built at once (tests find controls of screens not yet shown) or,
    // as in the program, each when first needed.
    enum class Screens { AllBuilt, BuiltOnFirstUse };

    // databasePath: empty for <tmp>/Tarvine.db. `adjust` may change the services (endpoints,
    // doubles) before the console takes them.
    explicit ConsoleFixture(const QString &folder, const QString &databasePath = {},
                            const std::function<void(TestServices &)> &adjust = {},
                            Screens screens = Screens::AllBuilt);
    ~ConsoleFixture();

    console::Console &console() { return *m_console; }
    app::TfTarvine &window() { return m_console->window(); }
    ScriptedDialogs &dialogs() { return *m_dialogs; }

    template <class T = QWidget> T *control(const QString &name)
    {
        return window().findChild<T *>(name);
    }
    void click(const QString &name);
    QString activeScreen();

    // Seeding and reading the database through the console's own connection.
    qint64 createOwner(const QString &loginId, const QString &password, const QString &name);
    qint64 addStaff(qint64 masterId, const QString &loginId, const QString &password,
                    const QString &name);
    void addPhone(const QString &loginId, const QString &token, int daysAgo);
    void run(const QString &statement);
    QVariant scalar(const QString &statement);

    // Types ID and password and presses "로그인"; returns when the deferred sign-in has finished.
    void signIn(const QString &id, const QString &password, bool autoLogin = false);

private:
    std::unique_ptr<console::Console> m_console;
    ScriptedDialogs *m_dialogs = nullptr;
};

} // namespace testing
