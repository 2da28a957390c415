// The wait overlay, the layout units and the real message boxes under the console's own
// application object.
#include "app/Dialogs.h"
#include "app/LayoutUnits.h"
#include "app/TarvineApplication.h"
#include "app/WaitDialog.h"
#include "data/EmbeddedDatabase.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class ConventionsTest : public QObject {
    Q_OBJECT

private slots:
    void overlayCoversTheWindowAndBlocksInput();
    void showTwiceKeepsOneOverlayWithTheSecondMessage();
    void hideWithoutOverlayDoesNothing();
    void clickOnTheBoxHidesTheOverlay();
    void unitsFollowTheClientArea_data();
    void unitsFollowTheClientArea();
    void boxesCarryTheConsolesTitle();
    void cancelledSaveDialogKeepsTheDatabaseLocks();
    void qtsOwnButtonsSpeakKorean();
};

void ConventionsTest::overlayCoversTheWindowAndBlocksInput()
{
    QWidget window;
    window.resize(450, 855);
    auto *button = new QPushButton("under", &window);
    button->setGeometry(10, 10, 100, 40);
    int clicks = 0;
    connect(button, &QPushButton::clicked, [&] { ++clicks; });
    window.show();

    app::WaitDialog wait(&window);
    wait.Show();
    QCOMPARE(wait.message(), QString("Please wait."));
    auto *overlay = window.findChild<app::WaitOverlay *>();
    QVERIFY(overlay);
    QCOMPARE(overlay->geometry(), window.rect());
    QCOMPARE(overlay->box()->size(), QSize(299, 126));
    QTest::mouseClick(window.childAt(30, 30), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(clicks, 0);
    wait.Hide();
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks, 1);
}

void ConventionsTest::showTwiceKeepsOneOverlayWithTheSecondMessage()
{
    QWidget window;
    app::WaitDialog wait(&window);
    wait.Show("first");
    wait.Show("second");
    QCOMPARE(window.findChildren<app::WaitOverlay *>().size(), 1);
    QCOMPARE(wait.message(), QString("second"));
    wait.Show(); // an empty message keeps the text
    QCOMPARE(wait.message(), QString("second"));
}

void ConventionsTest::hideWithoutOverlayDoesNothing()
{
    QWidget window;
    app::WaitDialog wait(&window);
    wait.Hide();
    wait.Hide();
    QVERIFY(!wait.isShown());
    QVERIFY(window.findChildren<app::WaitOverlay *>().isEmpty());
}

void ConventionsTest::clickOnTheBoxHidesTheOverlay()
{
    QWidget window;
    window.resize(450, 855);
    window.show();
    app::WaitDialog wait(&window);
    wait.Show("x");
    auto *overlay = window.findChild<app::WaitOverlay *>();
    QTest::mouseClick(overlay->box(), Qt::LeftButton, {}, QPoint(280, 10));
    QVERIFY(!wait.isShown());
}

void ConventionsTest::unitsFollowTheClientArea_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QList<int>>("expected"); // C, c15, c16, c20, c22, c35, c45, u15, u22, bar

    QTest::newRow("1920x1080") << QSize(1920, 1080)
                               << QList<int>{640, 43, 40, 32, 29, 18, 14, 128, 87, 50};
    QTest::newRow("sign-in window")
        << QSize(450, 855) << QList<int>{150, 10, 9, 8, 7, 4, 3, 30, 20, 40};
    // 1350 / 15 = 90 exactly; 450 / 20 = 22.5 rounds to the even 22.
    QTest::newRow("halves to even")
        << QSize(1350, 756) << QList<int>{450, 30, 28, 22, 20, 13, 10, 90, 61, 35};
}

void ConventionsTest::unitsFollowTheClientArea()
{
    QFETCH(QSize, client);
    QFETCH(QList<int>, expected);
    const auto u = app::LayoutUnits::fromClientSize(client.width(), client.height());
    const QList<int> actual{u.C,   u.c15, u.c16, u.c20, u.c22,
                            u.c35, u.c45, u.u15, u.u22, u.barHeight};
    QCOMPARE(actual, expected);
}

// The real boxes, not the test double: their title is the console's caption, never the
// program's file name.
void ConventionsTest::boxesCarryTheConsolesTitle()
{
    app::QtDialogs dialogs;
    QStringList titles;
    const auto answer = [&titles] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box)
            return;
        titles << box->windowTitle();
        box->close();
    };
    QTimer::singleShot(0, answer);
    dialogs.showMessage(QStringLiteral("저장되었습니다"));
    QTimer::singleShot(0, answer);
    dialogs.confirm(QStringLiteral("종료하시겠습니까?"), app::Dialogs::Icon::Warning);
    QCOMPARE(titles,
             (QStringList{QStringLiteral("Vantrel PC 버전"), QStringLiteral("Vantrel PC 버전")}));
}

namespace {

QStringList buttonTexts(const QList<QAbstractButton *> &buttons)
{
    QStringList texts;
    for (const QAbstractButton *button : buttons)
        texts << button->text();
    texts.sort();
    return texts;
}

// Another program using the embedded database the way the data server does: it opens the file,
// reads the probe rows and closes it. Returns the count it read, -1 when it failed.
int countSeenByAnotherProgram(const QString &database)
{
    QProcess other;
    other.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import sqlite3, sys\n"
                                "c = sqlite3.connect(sys.argv[1], timeout=5)\n"
                                "print(c.execute('SELECT count(*) FROM Probe').fetchone()[0])\n"
                                "c.close()\n"),
                 database});
    if (!other.waitForFinished(20000) || other.exitCode() != 0)
        return -1;
    bool ok = false;
    const int count = other.readAllStandardOutput().trimmed().toInt(&ok);
    return ok ? count : -1;
}

} // namespace

// A save dialog listing the folder of the embedded database must not open its files: on POSIX
// closing any descriptor of a file drops every lock the process holds on it, SQLite's included.
// Another program closing the database would then believe it is alone and delete -wal and -shm
// under the console, whose later writes no other program ever sees.
void ConventionsTest::cancelledSaveDialogKeepsTheDatabaseLocks()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Tarvine.db"));
    const auto database = data::EmbeddedDatabase::open(path);
    database->exec(QStringLiteral("CREATE TABLE Probe(x INTEGER); INSERT INTO Probe VALUES (1);"));
    QVERIFY(QFile::exists(path + "-wal"));
    QVERIFY(QFile::exists(path + "-shm"));

    // Cancel the dialog only once it has listed the folder (the files the name filter hides are
    // listed too) and its listing has settled.
    bool listed = false;
    const auto cancelWhenListed = [&listed] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto *model = dialog->findChild<QFileSystemModel *>();
        if (model) {
            QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
            loaded.wait(5000);
            QTest::qWait(1000);
            listed = loaded.size() > 0;
        }
        dialog->reject();
    };
    QTimer::singleShot(0, cancelWhenListed);
    app::QtDialogs dialogs;
    const QString chosen = dialogs.saveFileName(QStringLiteral("저장할 위치를 선택하세요"),
                                                folder.filePath(QStringLiteral("history.csv")),
                                                QStringLiteral("CSV 파일 (*.csv)"));
    QVERIFY(listed);
    QVERIFY(chosen.isEmpty());

    QCOMPARE(countSeenByAnotherProgram(path), 1);
    QVERIFY2(QFile::exists(path + "-wal"), "the other program deleted the console's -wal");
    QVERIFY2(QFile::exists(path + "-shm"), "the other program deleted the console's -shm");
    database->exec(QStringLiteral("INSERT INTO Probe VALUES (2);"));
    QCOMPARE(countSeenByAnotherProgram(path), 2);
}

// The application object loads Qt's Korean texts: the standard buttons of the boxes and the save
// dialog are Korean like the console's own texts, and No stays the question's default button.
void ConventionsTest::qtsOwnButtonsSpeakKorean()
{
    app::QtDialogs dialogs;
    QStringList question, message, saveDialog;
    QString questionDefault;

    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        question = buttonTexts(box->buttons());
        questionDefault = box->defaultButton() ? box->defaultButton()->text() : QString();
        box->close();
    });
    QVERIFY(!dialogs.confirm(QStringLiteral("저장하시겠습니까?"), app::Dialogs::Icon::Information));

    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        message = buttonTexts(box->buttons());
        box->close();
    });
    dialogs.showMessage(QStringLiteral("저장되었습니다"));

    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        saveDialog = buttonTexts(dialog->findChild<QDialogButtonBox *>()->buttons());
        dialog->reject();
    });
    const QString chosen = dialogs.saveFileName(QStringLiteral("저장"), QStringLiteral("a.csv"),
                                                QStringLiteral("CSV 파일 (*.csv)"));
    QVERIFY(chosen.isEmpty());

    QCOMPARE(question, (QStringList{QStringLiteral("아니요(&N)"), QStringLiteral("예(&Y)")}));
    QCOMPARE(questionDefault, QStringLiteral("아니요(&N)"));
    QCOMPARE(message, QStringList{QStringLiteral("확인")});
    QCOMPARE(saveDialog, (QStringList{QStringLiteral("저장(&S)"), QStringLiteral("취소")}));
}

// The console's application object, as main() makes it, so the tests see what an operator sees.
int main(int argc, char *argv[])
{
    app::TarvineApplication application(argc, argv);
    ConventionsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_conventions.moc"
