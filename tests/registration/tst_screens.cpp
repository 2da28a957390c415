// The registration screens in the console: the entry from the settings screen, the moves of their
// titles and back controls, the Wi-Fi settings in Env.ini, and texts that fit their rows.
#include "RegistrationFixture.h"

#include "app/TarvineApplication.h"
#include "data/Connection.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using testing::RegistrationFixture;

namespace {

// Returns the whole file as UTF-8 text, or an empty string when it cannot be opened, so a missing
// Env.ini never equals the expected ini text.
QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class ScreensTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void entryClosesTheDatabase();
    void moves_data();
    void moves();
    void wifiSaveWritesEnvIniAndTheNextStartReadsIt_data();
    void wifiSaveWritesEnvIniAndTheNextStartReadsIt();
    void refusedWriteIsLoggedWithoutTheMessage();
    void technicalScreen();
    void textsFitTheirRows_data();
    void textsFitTheirRows();

private:
    QString iniPath() const { return QDir(m_folder->path()).filePath("Env.ini"); }
    // Both are rebuilt in init and released in cleanup, so every test function gets a fresh folder
    // and window; cleanup drops the fixture before the folder whose path it was built on.
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<RegistrationFixture> m_f;
};

void ScreensTest::initTestCase()
{
    app::applyConsoleLook(*qApp);
    // Windows are destroyed between test functions, so the application must not quit when the last
    // one closes.
    QApplication::setQuitOnLastWindowClosed(false);
}

void ScreensTest::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_f =
        std::make_unique<RegistrationFixture>(m_folder->path(), "Office", testing::refusingPort());
}

void ScreensTest::cleanup()
{
    m_f.reset();
    m_folder.reset();
}

void ScreensTest::entryClosesTheDatabase()
{
    // The database is opened first so that the test can see entering registration close it;
    // afterwards the Wi-Fi name field is shown and no message has been raised.
    m_f->window().UniConnection1().open();
    m_f->enterRegistration();
    QVERIFY(!m_f->window().UniConnection1().connected());
    QVERIFY(m_f->control("EdtWifiID2")->isVisible());
    QVERIFY(m_f->dialogs().messages.isEmpty());
}

void ScreensTest::moves_data()
{
    // Each row names the page activated first, the control clicked on it and the object name of
    // the page that must be active afterwards.
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("target");
    QTest::newRow("title opens the technical screen") << "TabItemConnect2"
                                                      << "TextConnectTitle"
                                                      << "TabItemConnect";
    QTest::newRow("돌아가기") << "TabItemConnect2"
                              << "TextConnectBack"
                              << "TabItemManage";
    QTest::newRow("back image of the technical screen") << "TabItemConnect"
                                                        << "ImageConnectBack"
                                                        << "TabItemManage";
}

void ScreensTest::moves()
{
    QFETCH(QString, screen);
    QFETCH(QString, control);
    m_f->enterRegistration();
    m_f->window().activate(testing::page(screen));
    m_f->click(control);
    QTEST(m_f->window().activePage()->objectName(), "target");
    // No question may be asked on the way: every move happens without a confirmation.
    QVERIFY(m_f->dialogs().questions.isEmpty());
}

void ScreensTest::wifiSaveWritesEnvIniAndTheNextStartReadsIt_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("저장") << "TextConnect2";
    QTest::newRow("Save of the technical screen") << "ButtonWifiSave";
}

void ScreensTest::wifiSaveWritesEnvIniAndTheNextStartReadsIt()
{
    QFETCH(QString, button);
    m_f->enterRegistration();
    // A non-ASCII name with a space and a password holding '=' and a space are written to the ini
    // unquoted, as the expected text shows.
    m_f->control<QLineEdit>("EdtWifiID2")->setText("냉동창고 AP");
    m_f->control<QLineEdit>("EdtWifiPW2")->setText("p=w 1");
    // AlarmNotifyOn is saved as G in the [Alarm] section, here G=0.
    m_f->window().signIn().AlarmNotifyOn = 0;
    // The technical screen's Save button is only reached on the Connect page, so that page is
    // activated first; "TextConnect2" is clicked on the page the entry opened.
    if (button == u"ButtonWifiSave")
        m_f->window().activate(app::Page::Connect);
    m_f->click(button);
    QCOMPARE(m_f->dialogs().messages, QStringList{"저장되었습니다"});
    QCOMPARE(readAll(iniPath()), QString("[Wifi]\nID=냉동창고 AP\nPW=p=w 1\n\n[Alarm]\nG=0\n"));

    // A new fixture on the same folder stands for the next start: the fields must show the values
    // read back from Env.ini.
    m_f.reset();
    m_f =
        std::make_unique<RegistrationFixture>(m_folder->path(), "Office", testing::refusingPort());
    QCOMPARE(m_f->control<QLineEdit>("EdtWifiID2")->text(), QString("냉동창고 AP"));
    QCOMPARE(m_f->control<QLineEdit>("EdtWifiPW2")->text(), QString("p=w 1"));
}

void ScreensTest::refusedWriteIsLoggedWithoutTheMessage()
{
    // With a directory at Env.ini's path the write fails: no confirmation is shown, and some log
    // line must contain the "HE : Unable to write to" text.
    QVERIFY(QDir().mkpath(iniPath())); // a folder where the file should be
    m_f->enterRegistration();
    m_f->click("TextConnect2");
    QVERIFY(m_f->dialogs().messages.isEmpty());
    QVERIFY(!m_f->log().filter("HE : Unable to write to").isEmpty());
}

void ScreensTest::technicalScreen()
{
    m_f->enterRegistration();
    m_f->click("TextConnectTitle");
    QWidget *page = m_f->window().page(app::Page::Connect);
    auto *memo = m_f->control<QPlainTextEdit>("Memo1");
    QVERIFY(page->isAncestorOf(memo));
    QVERIFY(memo->isVisible());
    // The memo must take more than a third of the page's height, and both test buttons stay
    // hidden.
    QVERIFY(memo->height() > page->height() / 3);
    QVERIFY(!m_f->control("ButtonTEST")->isVisible());
    QVERIFY(!m_f->control("ButtonTEST2")->isVisible());

    // "Wifi Info Send" starts a registration as "단말기 등록하기" does.
    m_f->control<QLineEdit>("EdtWifiID2")->setText("abc");
    m_f->control<QLineEdit>("EdtWifiPW2")->setText("12345678");
    m_f->click("BtnConnect");
    QVERIFY(m_f->log().contains("연결된 Wifi 정보 : Office"));
    QVERIFY(m_f->log().contains("Wifi Info Send 버튼을 다시 눌러주세요"));
}

void ScreensTest::textsFitTheirRows_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("screen");
    // Each registration screen is checked at a narrow portrait size and a wide landscape size,
    // four rows in all.
    for (const QString screen : {"TabItemConnect2", "TabItemConnect"}) {
        QTest::addRow("%s at 450 x 855", qPrintable(screen)) << QSize(450, 855) << screen;
        QTest::addRow("%s at 1920 x 1080", qPrintable(screen)) << QSize(1920, 1080) << screen;
    }
}

void ScreensTest::textsFitTheirRows()
{
    QFETCH(QSize, size);
    QFETCH(QString, screen);
    m_f->enterRegistration();
    m_f->window().activate(testing::page(screen));
    m_f->window().resize(size);
    // A resize may be applied later by the window system, so measuring waits until the window
    // really has the asked size.
    QTRY_COMPARE(m_f->window().size(), size);
    QWidget *page = m_f->window().page(testing::page(screen));
    int checked = 0;
    // Only visible, named labels, line edits and push buttons are checked; labels with empty text
    // are skipped.
    for (QWidget *control : page->findChildren<QWidget *>()) {
        if (!control->isVisible() || control->objectName().isEmpty() ||
            !(qobject_cast<QLabel *>(control) || qobject_cast<QLineEdit *>(control) ||
              qobject_cast<QPushButton *>(control)))
            continue;
        if (auto *label = qobject_cast<QLabel *>(control); label && label->text().isEmpty())
            continue;
        // The font's line height must fit in the control's height, and for controls other than
        // line edits, whose text is typed input of any length, the text's width must fit in its
        // width.
        QVERIFY2(control->fontMetrics().height() <= control->height(),
                 qPrintable(control->objectName()));
        if (!qobject_cast<QLineEdit *>(control))
            QVERIFY2(control->fontMetrics().horizontalAdvance(
                         control->property("text").toString()) <= control->width(),
                     qPrintable(control->objectName()));
        // Geometry is in the parent's coordinates, so it is shifted by the parent's offset within
        // the page before being compared with the page's rectangle.
        QVERIFY2(page->rect().contains(control->geometry().translated(
                     control->parentWidget()->mapTo(page, QPoint()))),
                 qPrintable(control->objectName()));
        ++checked;
    }
    // At least six controls must have been checked, so a page that shows nothing cannot pass.
    QVERIFY(checked >= 6);
}

QTEST_MAIN(ScreensTest)
#include "tst_screens.moc"
