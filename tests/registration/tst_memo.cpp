// The technical screen's memo shows the console's log, whenever the screen was built.
#include "ShellFixture.h"
#include "app/TarvineApplication.h"
#include "registration/Registration.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

class MemoTest : public QObject {
    Q_OBJECT
private slots:
    void memoShowsTheLinesLoggedBeforeAndAfterItWasBuilt();
};

// The memo must already hold the line logged before the Registration object existed, then follow
// later appends, so it is filled from the shell's log when it is built and kept in step
// afterwards.
void MemoTest::memoShowsTheLinesLoggedBeforeAndAfterItWasBuilt()
{
    QTemporaryDir dir;
    testing::ShellFixture f(dir.path());
    f.shell().appendLog(QStringLiteral("FTP : before"));
    registration::Registration registration(f.shell());
    auto *memo = f.control<QPlainTextEdit>(QStringLiteral("Memo1"));
    QVERIFY(memo);
    QVERIFY(f.shell().page(app::Page::Connect)->isAncestorOf(memo));
    QCOMPARE(memo->toPlainText(), QStringLiteral("FTP : before"));

    // An empty entry still becomes its own line: it is the blank line between "FTP : before" and
    // "after" in the expected text.
    f.shell().appendLog(QString());
    f.shell().appendLog(QStringLiteral("after"));
    QCOMPARE(memo->toPlainText(), QStringLiteral("FTP : before\n\nafter"));

    // Only the latest lines are kept, the newest last.
    for (int n = 0; n < app::Shell::LogLines; ++n)
        f.shell().appendLog(QString::number(n));
    // After LogLines more appends every earlier line is gone: exactly LogLines blocks remain, the
    // first "0" and the last LogLines - 1.
    QCOMPARE(memo->blockCount(), app::Shell::LogLines);
    QCOMPARE(memo->toPlainText().section(u'\n', 0, 0), QStringLiteral("0"));
    QCOMPARE(memo->toPlainText().section(u'\n', -1), QString::number(app::Shell::LogLines - 1));
}

int main(int argc, char **argv)
{
    app::TarvineApplication application(argc, argv);
    MemoTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_memo.moc"
