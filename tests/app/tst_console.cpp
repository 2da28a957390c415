// The whole console as it starts: every screen built in, the narrow sign-in window on top, and
// each screen's share of Env.ini applied.
#include "TestDoubles.h"
#include "app/TarvineApplication.h"
#include "app/TfTarvine.h"
#include "console/Console.h"
#include "history/History.h"
#include "history/HistoryTable.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

namespace {

// A failed open records the failure and returns from this helper only; the calling test goes on.
void writeAll(const QString &path, const QString &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

} // namespace

class ConsoleTest : public QObject {
    Q_OBJECT

private slots:
    // Emplacing replaces the previous test's directory with a new empty one, so Env.ini starts
    // absent.
    void init() { m_dir.emplace(); }
    void startsAsTheNarrowSignInWindow();
    void startupReadsTheFileIntoTheControls_data();
    void startupReadsTheFileIntoTheControls();
    void missingFileLeavesTheDesignState();
    void historyTableSitsInTheHistoryArea();
    void screensAreBuiltWhenFirstNeeded();

private:
    std::optional<QTemporaryDir> m_dir;
};

void ConsoleTest::startsAsTheNarrowSignInWindow()
{
    QTemporaryDir dir;
    // This test's own directory holds no Env.ini.
    testing::TestServices test(dir.path());
    console::Console console(std::move(test.services));
    app::TfTarvine &window = console.window();
    // Clearing the icon first makes the later check prove the window set it.
    QApplication::setWindowIcon(QIcon());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The program's icon follows the first paint.
    QTRY_VERIFY(!QApplication::windowIcon().isNull());

    // The sign-in window's size: 450 wide and 855 high.
    QCOMPARE(window.size(), QSize(450, 855));
    QVERIFY(window.isActive(app::Page::Login));
    QVERIFY(window.fields().Reflog);
    QVERIFY(window.findChild<QLineEdit *>("EditID")->isVisible());
    // The dashboard's bars are not built before the dashboard shows.
    QVERIFY(!window.findChild<QWidget *>("Rectangletop"));
    QVERIFY(!window.findChild<QWidget *>("RectangleMain"));
    // The server text is filled after the window shows, so the check retries until it appears.
    QTRY_VERIFY(!window.findChild<QLabel *>("TextServer")->text().isEmpty());
}

void ConsoleTest::startupReadsTheFileIntoTheControls_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("editId");
    QTest::addColumn<QString>("editPw");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<int>("alarmOn");
    QTest::addColumn<QString>("textAlarm");
    QTest::addColumn<QString>("wifiId");

    const QString on = "경 보 알 림 ON", off = "경 보 알 림 OFF";
    // Y fills the ID and password and ticks the box; G=0 turns the alarm notice off.
    QTest::newRow("auto sign-in")
        << "[Login]\nlogin_Id=demo\nlogin_Password=pw\nlogin_Auto=Y\n[Alarm]\nG=0\n"
        << "demo"
        << "pw" << true << 0 << off << "";
    // With N only the ID is filled; with no [Alarm] section the notice stays on (1).
    QTest::newRow("N fills only the ID")
        << "[Login]\nlogin_Id=demo\nlogin_Password=pw\nlogin_Auto=N\n"
        << "demo"
        << "" << false << 1 << on << "";
    // Only an upper-case Y counts as automatic sign-in.
    QTest::newRow("lower-case y is not Y")
        << "[Login]\nlogin_Id=a\nlogin_Password=pw\nlogin_Auto=y\n"
        << "a"
        << "" << false << 1 << on << "";
    // Y ticks the box even when the stored password is empty.
    QTest::newRow("Y with empty password") << "[Login]\nlogin_Id=a\nlogin_Password=\nlogin_Auto=Y\n"
                                           << "a"
                                           << "" << true << 1 << on << "";
    // A G that is not a number, or is empty, leaves the notice on as 1.
    QTest::newRow("G abc") << "[Alarm]\nG=abc\n"
                           << ""
                           << "" << false << 1 << on << "";
    QTest::newRow("G empty") << "[Alarm]\nG=\n"
                             << ""
                             << "" << false << 1 << on << "";
    // G=2 is kept as 2 and the label still reads ON.
    QTest::newRow("G 2 counts as on") << "[Alarm]\nG=2\n"
                                      << ""
                                      << "" << false << 2 << on << "";
    // A Wifi section alone reaches the joined screen's callback; the sign-in controls keep their
    // empty texts.
    QTest::newRow("only Wifi") << "[Wifi]\nID=냉동창고\nPW=x\n"
                               << ""
                               << "" << false << 1 << on << "냉동창고";
}

void ConsoleTest::startupReadsTheFileIntoTheControls()
{
    QFETCH(QString, content);
    // The file is written before the services are built, so the console reads it at start-up.
    writeAll(QDir(m_dir->path()).filePath("Env.ini"), content);

    testing::TestServices test(m_dir->path());
    console::Console console(std::move(test.services));
    app::TfTarvine &window = console.window();
    // The registration screen's share: what a joined screen is given.
    QString wifiId = QStringLiteral("<not applied>");
    window.joinSettings(
        [&wifiId](const app::EnvSettings::Values &values) { wifiId = values.wifiId; });
    window.FormShow();

    QTEST(window.findChild<QLineEdit *>("EditID")->text(), "editId");
    QTEST(window.findChild<QLineEdit *>("EditPW")->text(), "editPw");
    QTEST(window.findChild<QCheckBox *>("CheckBoxLoginAuto")->isChecked(), "ticked");
    QTEST(int(window.signIn().AlarmNotifyOn), "alarmOn");
    window.activate(app::Page::Manage); // the settings screen is built when first shown
    QTEST(window.findChild<QLabel *>("TextAlarm")->text(), "textAlarm");
    QTEST(wifiId, "wifiId");
}

// Without Env.ini the callback is never called, the controls keep their design texts, and reading
// creates no file.
void ConsoleTest::missingFileLeavesTheDesignState()
{
    testing::TestServices test(m_dir->path());
    console::Console console(std::move(test.services));
    app::TfTarvine &window = console.window();
    bool applied = false;
    window.joinSettings([&applied](const app::EnvSettings::Values &) { applied = true; });
    window.FormShow();
    QVERIFY(!applied);
    window.activate(app::Page::Manage);
    QCOMPARE(window.findChild<QLabel *>("TextAlarm")->text(), QString("경 보 알 림 ON"));
    QCOMPARE(window.signIn().AlarmNotifyOn, 1);
    QVERIFY(!QFile::exists(QDir(m_dir->path()).filePath("Env.ini")));
}

void ConsoleTest::historyTableSitsInTheHistoryArea()
{
    QTemporaryDir dir;
    testing::TestServices test(dir.path());
    console::Console console(std::move(test.services));
    // The history table's grid must be placed both in the history screen's table area and in the
    // DetailPC page.
    QTableView *grid = console.historyTable().StringGrid2();
    QVERIFY(console.history().tableArea()->isAncestorOf(grid));
    QVERIFY(console.window().page(app::Page::DetailPC)->isAncestorOf(grid));
}

void ConsoleTest::screensAreBuiltWhenFirstNeeded()
{
    writeAll(QDir(m_dir->path()).filePath("Env.ini"), "[Wifi]\nID=냉동창고\nPW=x\n");
    testing::TestServices test(m_dir->path());
    console::Console console(std::move(test.services));
    app::TfTarvine &window = console.window();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The sign-in shows before the other screens are built.
    for (const char *control : {"TextMain1Name", "StringGrid2", "EdtWifiID2", "TextRecordBack",
                                "EditJoinID", "TextManageBack", "TextMemberBack"})
        QVERIFY2(!window.findChild<QObject *>(control), control);

    // Screens built by a click on their entry answer their back controls.
    const auto click = [&window](const char *control) {
        // A failed check returns from this lambda only; the test goes on to its next step.
        auto *widget = window.findChild<QWidget *>(control);
        QVERIFY2(widget, control);
        QTest::mouseClick(widget, Qt::LeftButton);
    };
    click("TextJoin");
    QVERIFY(window.isActive(app::Page::Join));
    click("ImageJoinBack");
    QVERIFY(window.isActive(app::Page::Login));
    window.activate(app::Page::Manage);
    click("TextMember");
    QVERIFY(window.isActive(app::Page::Member));
    click("TextMemberBack");
    QVERIFY(window.isActive(app::Page::Manage));

    // A screen built after the start-up gets its share of Env.ini like the others did.
    window.activate(app::Page::Connect2);
    auto *wifi = window.findChild<QLineEdit *>("EdtWifiID2");
    QVERIFY(wifi);
    QCOMPARE(wifi->text(), QStringLiteral("냉동창고"));
    QVERIFY(window.page(app::Page::Connect2)->isAncestorOf(wifi));

    // Each page builds its own screen, once.
    window.activate(app::Page::Graph);
    QVERIFY(window.page(app::Page::DetailPC)->isAncestorOf(console.historyTable().StringGrid2()));
    window.activate(app::Page::Record);
    // A single control of each name shows a page built its screen once, even after being shown
    // again.
    QCOMPARE(window.findChildren<QWidget *>("TextRecordBack").size(), 1);
    window.activate(app::Page::Main);
    QCOMPARE(window.findChildren<QWidget *>("TextMain1Name").size(), 1);
    QVERIFY(window.findChild<QWidget *>("Rectangletop")->isVisible());
    QVERIFY(window.findChild<QWidget *>("RectangleMain")->isVisible());
    window.activate(app::Page::Login);
    // Leaving and returning to Main must not build its bars a second time.
    window.activate(app::Page::Main);
    QCOMPARE(window.findChildren<QWidget *>("Rectangletop").size(), 1);
}

int main(int argc, char **argv)
{
    app::TarvineApplication application(argc, argv);
    // The console's own application object replaces the usual test main; not quitting on the last
    // closed window keeps the loop alive between tests whose windows close.
    application.setQuitOnLastWindowClosed(false);
    ConsoleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_console.moc"
