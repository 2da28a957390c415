// The whole console as it starts: every screen built in, the narrow sign-in window on top.
#include "TestDoubles.h"
#include "app/TarvineApplication.h"
#include "app/TfTarvine.h"
#include "app/console/Console.h"
#include "history/History.h"
#include "history/HistoryTable.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

class ConsoleTest : public QObject {
    Q_OBJECT

private slots:
    void startsAsTheNarrowSignInWindow();
    void historyTableSitsInTheHistoryArea();
};

void ConsoleTest::startsAsTheNarrowSignInWindow()
{
    QTemporaryDir dir;
    testing::TestServices test(dir.path());
    app::Console console(std::move(test.services));
    app::TfTarvine &window = console.window();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(window.size(), QSize(450, 855));
    QVERIFY(window.isActive("TabItemLogin"));
    QVERIFY(window.fields().Reflog);
    QVERIFY(window.findChild<QLineEdit *>("EditID")->isVisible());
    QVERIFY(!window.findChild<QWidget *>("Rectangletop")->isVisible());
    QVERIFY(!window.findChild<QWidget *>("RectangleMain")->isVisible());
    QTRY_VERIFY(!window.findChild<QLabel *>("TextServer")->text().isEmpty());
}

void ConsoleTest::historyTableSitsInTheHistoryArea()
{
    QTemporaryDir dir;
    testing::TestServices test(dir.path());
    app::Console console(std::move(test.services));
    QTableView *grid = console.historyTable().StringGrid2();
    QVERIFY(console.history().tableArea()->isAncestorOf(grid));
    QVERIFY(console.window().page("TabItemDetailPC")->isAncestorOf(grid));
}

int main(int argc, char **argv)
{
    app::TarvineApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    ConsoleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_console.moc"
