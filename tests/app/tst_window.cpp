// The main window on a bare X server (a virtual screen without a window manager, as `make run`
// gives on a machine without a display): after sign-in it fills the screen's available area, so
// the dashboard is laid out for the screen and not for the narrow sign-in window.
#include "ConsoleFixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void signedInWindowFillsTheAvailableArea();
};

void WindowTest::initTestCase()
{
    // On the offscreen platform "maximised" already means the whole screen, which proves nothing.
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"),
             "run on an X server without a window manager (scripts/with-virtual-screen)");
}

void WindowTest::signedInWindowFillsTheAvailableArea()
{
    QTemporaryDir folder;
    testing::ConsoleFixture f(folder.path());
    f.createOwner(QStringLiteral("demo"), QStringLiteral("demo"), QStringLiteral("데모"));
    QTRY_COMPARE(f.window().size(), QSize(450, 855));

    f.signIn(QStringLiteral("demo"), QStringLiteral("demo"));
    QCOMPARE(f.activeScreen(), QStringLiteral("TabItemMain"));
    const QRect available = f.window().screen()->availableGeometry();
    QTRY_COMPARE(f.window().geometry(), available);

    // Entering the dashboard again (back from another screen) keeps it so.
    f.window().activate(app::Page::Login);
    f.window().activate(app::Page::Main);
    QTest::qWait(200);
    QCOMPARE(f.window().geometry(), available);
}

QTEST_MAIN(WindowTest)
#include "tst_window.moc"
