// Moving between screens: back and home from every screen, the detail screen's edit mode, the
// quit questions, the settings entries, the bars that come with the dashboard, hover looks, texts
// that fit their bars on the narrow start window and on a full-HD window.
#include "ConsoleFixture.h"
#include "app/TarvineApplication.h"
#include "dashboard/ConnectivityWatch.h"
#include "data/Connection.h"
#include "navigation/MainTitleBar.h"
#include "navigation/Navigation.h"
#include "widgets/HoverFeedback.h"
#include "widgets/Pictures.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

using testing::ConsoleFixture;

// init() gives each test a fresh console over a new temporary folder. Tests that need screens
// built on first use make their own fixture and folder instead.
class NavigationTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void backAndHome_data();
    void backAndHome();
    void backControlsOfTheScreens_data();
    void backControlsOfTheScreens();
    void detailEditModeIsLeftThroughTheDetailScreen();
    void quitQuestions_data();
    void quitQuestions();
    void settingsEntries();
    void registrationIsForAdministratorsOnly_data();
    void registrationIsForAdministratorsOnly();
    void barsComeWithTheDashboard();
    void barsBuiltLateShowWhatTheyWereGiven();
    void titleBarBuiltLateShowsTheCounts();
    void signOutReturnsToTheSignInScreen_data();
    void signOutReturnsToTheSignInScreen();
    void escalationSettingIsStoredForTheOwner();
    void hoverLooks();
    void textsFitTheirBoxes_data();
    void textsFitTheirBoxes();

private:
    // Valid only between init() and cleanup(), while m_f holds a fixture.
    navigation::Navigation &nav() { return m_f->console().navigation(); }
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<ConsoleFixture> m_f;
};

void NavigationTest::initTestCase()
{
    app::applyConsoleLook(*qApp);
    // The quit rows close the main window, and without this the closing would end the test run.
    QApplication::setQuitOnLastWindowClosed(false);
}

void NavigationTest::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_f = std::make_unique<ConsoleFixture>(m_folder->path());
}

void NavigationTest::cleanup()
{
    // The console is destroyed first, before the temporary folder it works in is removed.
    m_f.reset();
    m_folder.reset();
}

void NavigationTest::backAndHome_data()
{
    // The columns are the screen shown, where Navigation's back leads and where the home picture
    // leads. A back of "?" means back asks the quit question once and leaves the screen as it is.
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("back"); // "?" : the quit question
    QTest::addColumn<QString>("home");
    const QString quit = QStringLiteral("?");
    QTest::newRow("sign-up") << "TabItemJoin"
                             << "TabItemLogin"
                             << "TabItemLogin";
    QTest::newRow("device registration") << "TabItemConnect"
                                         << "TabItemManage"
                                         << "TabItemManage";
    QTest::newRow("registration title") << "TabItemConnect2"
                                        << "TabItemManage"
                                        << "TabItemManage";
    QTest::newRow("staff") << "TabItemMember"
                           << "TabItemManage"
                           << "TabItemManage";
    QTest::newRow("detail") << "TabItemDetailPC"
                            << "TabItemMain"
                            << "TabItemMain";
    QTest::newRow("settings") << "TabItemManage"
                              << "TabItemMain"
                              << "TabItemMain";
    QTest::newRow("alarm list") << "TabItemAlarm"
                                << "TabItemMain"
                                << "TabItemMain";
    QTest::newRow("graph page") << "TabItemGraph"
                                << "TabItemDetailPC"
                                << "TabItemDetailPC";
    // On these four screens, back asks to quit and home leaves the screen unchanged.
    QTest::newRow("sign-in") << "TabItemLogin" << quit << "TabItemLogin";
    QTest::newRow("dashboard") << "TabItemMain" << quit << "TabItemMain";
    QTest::newRow("landscape graph") << "TabItemGraph2" << quit << "TabItemGraph2";
    QTest::newRow("unused detail page") << "TabItemDetail" << quit << "TabItemDetail";
}

void NavigationTest::backAndHome()
{
    QFETCH(QString, screen);
    QFETCH(QString, back);
    QFETCH(QString, home);

    m_f->window().activate(testing::page(screen));
    // BackClick is called directly, so each row checks Navigation's rule for that screen, whatever
    // back control the screen shows.
    nav().BackClick();
    if (back == u"?") {
        QCOMPARE(m_f->dialogs().questions, QStringList{QStringLiteral("종료하시겠습니까?")});
        QCOMPARE(m_f->activeScreen(), screen);
    } else {
        QCOMPARE(m_f->dialogs().questions, QStringList());
        QCOMPARE(m_f->activeScreen(), back);
    }

    // Activated again because back may have moved away from it.
    m_f->window().activate(testing::page(screen));
    m_f->click(QStringLiteral("Image_Home")); // home never asks
    QCOMPARE(m_f->activeScreen(), home);
    // The only question allowed is the one the back step already asked; home adds none, and the
    // window is still shown.
    QVERIFY(m_f->dialogs().questions.size() <= 1);
    QVERIFY(m_f->window().isVisible());
}

void NavigationTest::backControlsOfTheScreens_data()
{
    // These rows use back controls on the screens themselves: the settings and staff captions and
    // the sign-up picture. Each leads where Navigation's back leads for that screen, and none asks
    // anything.
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("target");
    QTest::newRow("돌아가기 of settings") << "TabItemManage"
                                          << "TextManageBack"
                                          << "TabItemMain";
    QTest::newRow("돌아가기 of staff") << "TabItemMember"
                                       << "TextMemberBack"
                                       << "TabItemManage";
    QTest::newRow("back image of sign-up") << "TabItemJoin"
                                           << "ImageJoinBack"
                                           << "TabItemLogin";
}

void NavigationTest::backControlsOfTheScreens()
{
    QFETCH(QString, screen);
    QFETCH(QString, control);
    QFETCH(QString, target);
    m_f->window().activate(testing::page(screen));
    m_f->click(control);
    QCOMPARE(m_f->activeScreen(), target);
    QCOMPARE(m_f->dialogs().questions, QStringList());
}

// In edit mode the detail screen answers back and home itself; out of it, it is left as any other.
void NavigationTest::detailEditModeIsLeftThroughTheDetailScreen()
{
    bool editing = true;
    // The lambda reads `editing` by reference, so setting it false later takes the detail screen
    // out of edit mode without registering again.
    nav().setDetailEditing([&editing] { return editing; });
    QSignalSpy saveRequested(&nav(), &navigation::Navigation::detailSaveRequested);
    QSignalSpy cancelRequested(&nav(), &navigation::Navigation::detailEditCancelRequested);
    m_f->window().activate(app::Page::DetailPC);

    // In edit mode, back asks for a save and stays on the screen. Home asks for a cancel yet still
    // goes to the dashboard.
    nav().BackClick();
    QCOMPARE(saveRequested.size(), 1);
    QCOMPARE(m_f->activeScreen(), QStringLiteral("TabItemDetailPC"));

    m_f->click(QStringLiteral("Image_Home"));
    QCOMPARE(cancelRequested.size(), 1);
    QCOMPARE(m_f->activeScreen(), QStringLiteral("TabItemMain"));

    // Out of edit mode, back goes to the dashboard and neither request is sent again, so both
    // counts stay at 1.
    editing = false;
    m_f->window().activate(app::Page::DetailPC);
    nav().BackClick();
    QCOMPARE(m_f->activeScreen(), QStringLiteral("TabItemMain"));
    QCOMPARE(saveRequested.size(), 1);
    QCOMPARE(cancelRequested.size(), 1);
}

void NavigationTest::quitQuestions_data()
{
    // The columns are the queued answers to the two quit questions, the number of questions
    // expected and whether the window ends closed. In the "No" row the second answer is never
    // used, because a No to the first question ends the asking.
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("closed");
    QTest::newRow("No") << QList<bool>{false, true} << 1 << false;
    QTest::newRow("Yes, then No") << QList<bool>{true, false} << 2 << false;
    QTest::newRow("Yes, then Yes") << QList<bool>{true, true} << 2 << true;
}

void NavigationTest::quitQuestions()
{
    QFETCH(QList<bool>, answers);
    QFETCH(int, questions);
    QFETCH(bool, closed);
    m_f->dialogs().answers.assign(answers.begin(), answers.end());
    nav().BackClick(); // on the sign-in screen
    const QStringList asked{QStringLiteral("종료하시겠습니까?"),
                            QStringLiteral("Vantrel PC모니터링 프로그램을 종료하시겠습니까?")};
    // Only the first `questions` entries are expected. A Yes to the first question brings the
    // second, and only a second Yes closes the window.
    QCOMPARE(m_f->dialogs().questions, asked.mid(0, questions));
    QCOMPARE(m_f->window().isVisible(), !closed);
}

void NavigationTest::settingsEntries()
{
    // IsStaffUser false makes the user an administrator for the settings entry.
    m_f->window().signIn().IsStaffUser = false;
    m_f->window().activate(app::Page::Main);
    // Shown by hand because nobody has signed in, and the picture stays hidden until someone does;
    // the test only needs the click to reach settings.
    m_f->control(QStringLiteral("ImageManage"))->show();
    m_f->click(QStringLiteral("ImageManage"));
    QCOMPARE(m_f->activeScreen(), QStringLiteral("TabItemManage"));
    // The title click does nothing.
    m_f->window().activate(app::Page::Main);
    m_f->click(QStringLiteral("TextMain"));
    QCOMPARE(m_f->activeScreen(), QStringLiteral("TabItemMain"));
    QCOMPARE(m_f->dialogs().messages, QStringList());
}

void NavigationTest::registrationIsForAdministratorsOnly_data()
{
    // Staff gets the administrators-only message, stays on settings and keeps the open connection.
    // An administrator reaches the registration title screen, and the connection is then not
    // connected.
    QTest::addColumn<bool>("staff");
    QTest::newRow("staff") << true;
    QTest::newRow("administrator") << false;
}

void NavigationTest::registrationIsForAdministratorsOnly()
{
    QFETCH(bool, staff);
    m_f->window().signIn().IsStaffUser = staff;
    // Opened first, so the row can tell whether entering registration closes it.
    m_f->window().UniConnection1().open();
    m_f->window().activate(app::Page::Manage);
    m_f->click(QStringLiteral("TextManage1"));
    QCOMPARE(m_f->dialogs().messages,
             staff ? QStringList{QStringLiteral("관리자만 가능한 기능입니다")} : QStringList());
    QCOMPARE(m_f->activeScreen(),
             staff ? QStringLiteral("TabItemManage") : QStringLiteral("TabItemConnect2"));
    QCOMPARE(m_f->window().UniConnection1().connected(), staff);
}

void NavigationTest::barsComeWithTheDashboard()
{
    // The default fixture builds both bars before the dashboard shows, hidden, with their controls
    // already in place.
    QWidget *top = m_f->control(QStringLiteral("Rectangletop"));
    QWidget *title = m_f->control(QStringLiteral("RectangleMain"));
    QVERIFY(!top->isVisible());
    QVERIFY(!title->isVisible());
    for (const char *name : {"Image_Home", "Text_UserID", "Text_Timer", "Text_Update"})
        QVERIFY2(top->findChild<QWidget *>(QString::fromLatin1(name)), name);
    for (const char *name :
         {"ImageManage", "ImageAlarm", "ImageAlarmO", "ImageAlarmX", "Image_Mouse"})
        QVERIFY2(title->findChild<QWidget *>(QString::fromLatin1(name)), name);

    m_f->window().activate(app::Page::Main);
    QVERIFY(top->isVisible());
    QVERIFY(title->isVisible());
    // ImageAlarmO only holds a picture that other images take by source, so it stays hidden even
    // though its bar shows.
    QVERIFY(m_f->control(QStringLiteral("ImageAlarmO"))->isHidden()); // picture sources
    m_f->window().activate(app::Page::Manage);
    QVERIFY(top->isVisible()); // the bars stay once shown
}

// The bars are built when the dashboard first shows; what was given to them before (the ID typed
// at sign-in, the clock, the update notice, the dashboard's counts) shows in them once built.
void NavigationTest::barsBuiltLateShowWhatTheyWereGiven()
{
    QTemporaryDir folder;
    // BuiltOnFirstUse leaves the bars unbuilt until the dashboard first shows, so the clock tick
    // and the update notice below reach Navigation before any bar exists.
    ConsoleFixture f(folder.path(), {}, {}, ConsoleFixture::Screens::BuiltOnFirstUse);
    navigation::Navigation &navigation = f.console().navigation();
    f.createOwner(QStringLiteral("owner"), QStringLiteral("pw"), QStringLiteral("사장"));
    QVERIFY(!f.control(QStringLiteral("Rectangletop")));
    QVERIFY(!f.control(QStringLiteral("RectangleMain")));
    QSignalSpy clock(&f.console().watch(), &dashboard::ConnectivityWatch::clockChanged);
    // One tick emits the clock text once, and that text is what the built bar must show.
    f.console().watch().Timer_CheckTimer();
    QCOMPARE(clock.size(), 1);
    navigation.setUpdateNoticeVisible(true);

    f.signIn(QStringLiteral("owner"), QStringLiteral("pw"));
    QCOMPARE(f.activeScreen(), QStringLiteral("TabItemMain"));
    QVERIFY(f.control(QStringLiteral("Rectangletop"))->isVisible());
    QVERIFY(f.control(QStringLiteral("RectangleMain"))->isVisible());
    QCOMPARE(f.control<QLabel>(QStringLiteral("Text_UserID"))->text(), QStringLiteral("owner"));
    QCOMPARE(f.control<QLabel>(QStringLiteral("Text_Timer"))->text(), clock.at(0).at(0).toString());
    QVERIFY(f.control(QStringLiteral("Text_Update"))->isVisible());
    QVERIFY(f.control(QStringLiteral("ImageManage"))->isVisible()); // an administrator
    // Sized for the maximised window, not for the narrow start window they were made for.
    QCOMPARE(f.control(QStringLiteral("Rectangletop"))->height(), f.window().units().barHeight);
    // Exactly one top bar: showing the dashboard built it once and not again.
    QCOMPARE(f.window().findChildren<QWidget *>(QStringLiteral("Rectangletop")).size(), 1);
}

void NavigationTest::titleBarBuiltLateShowsTheCounts()
{
    QTemporaryDir folder;
    ConsoleFixture f(folder.path(), {}, {}, ConsoleFixture::Screens::BuiltOnFirstUse);
    navigation::Navigation &navigation = f.console().navigation();
    app::FleetStatus status;
    status.unacknowledged = 3;
    status.count[app::FleetStatus::Alarm] = 2;
    status.count[app::FleetStatus::Off] = 1;
    // Alarm and Off are set, while Lost and Standby are not. Those two are expected hidden and
    // appear as "-" in the list below.
    navigation.setFleetStatus(status);
    navigation.setAlarmsExist(true);
    navigation.setOverdueNotice(QStringLiteral("늦은 자료 1대"));
    QVERIFY(!navigation.hasBars());

    // Calling titleBar() makes its controls findable, although hasBars() was false and the sign-in
    // screen is still up.
    const navigation::MainTitleBar &title = navigation.titleBar();
    QVERIFY(title.isHidden()); // the sign-in screen is still shown
    QVERIFY(title.alarmsExist());
    // The alarm picture is compared pixel for pixel with the raised bell, since alarms were
    // reported as existing.
    QCOMPARE(f.control<QLabel>(QStringLiteral("ImageAlarm"))->pixmap().toImage(),
             widgets::Pictures::alarmRaised().toImage());
    QStringList shown;
    for (const char *name : {"TextUnacknowledged", "TextStatusAlarm", "TextStatusLost",
                             "TextStatusOff", "TextStatusStandby", "TextOverdue"}) {
        auto *text = f.control<QLabel>(QString::fromLatin1(name));
        shown << (text->isHidden() ? QStringLiteral("-") : text->text());
    }
    QCOMPARE(shown, (QStringList{"미확인 경보 3건", "경보 2", "-", "OFF 1", "-", "늦은 자료 1대"}));
    QVERIFY(f.control(QStringLiteral("ImageManage"))->isHidden()); // nobody signed in
}

void NavigationTest::signOutReturnsToTheSignInScreen_data()
{
    QTest::addColumn<bool>("autoLogin");
    QTest::newRow("automatic sign-in keeps the password") << true;
    QTest::newRow("without it the password goes") << false;
}

void NavigationTest::signOutReturnsToTheSignInScreen()
{
    // The ID stays in its field either way; the password stays only with automatic sign-in.
    QFETCH(bool, autoLogin);
    m_f->createOwner(QStringLiteral("owner"), QStringLiteral("pw"), QStringLiteral("사장"));
    m_f->signIn(QStringLiteral("owner"), QStringLiteral("pw"), autoLogin);
    QCOMPARE(m_f->activeScreen(), QStringLiteral("TabItemMain"));
    QVERIFY(m_f->window().signIn().LoginMasterID > 0);
    m_f->window().activate(app::Page::Manage);
    m_f->click(QStringLiteral("TextLogout"));
    QCOMPARE(m_f->activeScreen(), QStringLiteral("TabItemLogin"));
    QVERIFY(!m_f->control(QStringLiteral("RectangleMain"))->isVisible());
    QVERIFY(!m_f->control(QStringLiteral("Rectangletop"))->isVisible());
    // Signing out clears the signed-in master ID to 0 and marks the user as staff again.
    QCOMPARE(m_f->window().signIn().LoginMasterID, 0);
    QVERIFY(m_f->window().signIn().IsStaffUser);
    QCOMPARE(m_f->control<QLineEdit>(QStringLiteral("EditPW"))->text(),
             autoLogin ? QStringLiteral("pw") : QString());
    QCOMPARE(m_f->control<QLineEdit>(QStringLiteral("EditID"))->text(), QStringLiteral("owner"));
}

void NavigationTest::escalationSettingIsStoredForTheOwner()
{
    const qint64 owner =
        m_f->createOwner(QStringLiteral("owner"), QStringLiteral("pw"), QStringLiteral("사장"));
    // A staff member of the same owner signs in later to read the stored setting.
    m_f->addStaff(owner, QStringLiteral("clerk"), QStringLiteral("pw"), QStringLiteral("직원"));
    m_f->signIn(QStringLiteral("owner"), QStringLiteral("pw"));
    m_f->window().activate(app::Page::Manage);
    auto text = [this] { return m_f->control<QLabel>(QStringLiteral("TextEscalation"))->text(); };
    QCOMPARE(text(), QStringLiteral("경보 미확인 알림 OFF"));
    // Two clicks from OFF reach 15 minutes. The value is stored in AlarmSetting under the owner's
    // MasterID, and the query below reads it back.
    m_f->click(QStringLiteral("TextEscalation"));
    m_f->click(QStringLiteral("TextEscalation"));
    QCOMPARE(text(), QStringLiteral("경보 미확인 알림 15분"));
    QCOMPARE(
        m_f->scalar(QStringLiteral("Select UnackMinutes as V From AlarmSetting Where MasterID = ") +
                    QString::number(owner))
            .toInt(),
        15);

    // Signed in again, as staff: the stored setting shows, and staff cannot change it.
    m_f->click(QStringLiteral("TextLogout"));
    // The escalation text already shows the stored value before the settings screen is activated
    // again.
    m_f->signIn(QStringLiteral("clerk"), QStringLiteral("pw"));
    QCOMPARE(text(), QStringLiteral("경보 미확인 알림 15분"));
    m_f->window().activate(app::Page::Manage);
    m_f->click(QStringLiteral("TextEscalation"));
    QCOMPARE(m_f->dialogs().messages.last(), QStringLiteral("관리자만 가능한 기능입니다"));
    QCOMPARE(text(), QStringLiteral("경보 미확인 알림 15분"));
}

void NavigationTest::hoverLooks()
{
    // Enter and Leave are sent straight to the control, so no real mouse movement is involved.
    const auto hover = [](QWidget *control, bool inside) {
        QEvent event(inside ? QEvent::Enter : QEvent::Leave);
        QApplication::sendEvent(control, &event);
    };
    using widgets::opacityOf;
    // Image buttons of the bars, the settings screen and the dashboard.
    for (const char *name :
         {"ImageManage", "ImageAlarm", "Image_Mouse", "ImageMainNext", "ImageMainPrior"}) {
        QWidget *image = m_f->control(QString::fromLatin1(name));
        hover(image, true);
        // Image buttons fade themselves to 0.7 under the mouse and return to 1.0.
        QVERIFY2(opacityOf(image) == 0.7, name);
        hover(image, false);
        QVERIFY2(opacityOf(image) == 1.0, name);
    }
    // Text buttons: their rectangle.
    for (const char *name : {"TextMember", "TextManageBack", "TextAlarm", "TextMemberSave"}) {
        QWidget *text = m_f->control(QString::fromLatin1(name));
        hover(text, true);
        // A text button fades its parent rectangle, the whole button, while the caption itself
        // stays at 1.0.
        QVERIFY2(opacityOf(text->parentWidget()) == 0.7, name);
        QVERIFY2(opacityOf(text) == 1.0, name);
        hover(text, false);
        QVERIFY2(opacityOf(text->parentWidget()) == 1.0, name);
    }

    auto *joinBack = m_f->control<QLabel>(QStringLiteral("ImageJoinBack"));
    const QSize size = joinBack->pixmap().size();
    // The sign-up back image swaps its pixmap instead of fading. The expected picture is
    // Pictures::back at the label's pixmap size from before the hover, kept in proportion and
    // smoothly scaled, and the shown pixmap must match it pixel for pixel.
    const auto picture = [size](bool hovered) {
        return widgets::Pictures::back(hovered)
            .scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            .toImage();
    };
    hover(joinBack, true);
    QCOMPARE(joinBack->pixmap().toImage(), picture(true));
    hover(joinBack, false);
    QCOMPARE(joinBack->pixmap().toImage(), picture(false));
}

void NavigationTest::textsFitTheirBoxes_data()
{
    // The start window's size and a full-HD size; the layout units follow the window width.
    QTest::addColumn<QSize>("size");
    QTest::newRow("start window") << QSize(450, 855);
    QTest::newRow("full HD") << QSize(1920, 1080);
}

void NavigationTest::textsFitTheirBoxes()
{
    QFETCH(QSize, size);
    const qint64 owner =
        m_f->createOwner(QStringLiteral("BOSS"), QStringLiteral("pw"), QStringLiteral("회사"));
    m_f->addStaff(owner, QStringLiteral("worker"), QStringLiteral("pw"), QStringLiteral("직원"));
    // Set directly instead of signing in, so the later staff screen works for this owner.
    m_f->window().signIn().LoginMasterID = qint32(owner);
    // Leaving the maximised state lets resize() take the exact size. processEvents runs the new
    // layout, after which units().W must equal the window width.
    m_f->window().setWindowState(Qt::WindowNoState);
    m_f->window().resize(size);
    QApplication::processEvents();
    QCOMPARE(m_f->window().units().W, size.width());

    // A text fits when one line of its font, by QFontMetrics height, is no taller than the widget.
    // Events are processed first, so the latest layout and fonts apply.
    const auto checkFits = [this](const QStringList &names) {
        QApplication::processEvents();
        for (const QString &name : names) {
            QWidget *text = m_f->control(name);
            QVERIFY2(text, qPrintable(name));
            const int line = QFontMetrics(text->font()).height();
            const int room = text->height();
            QVERIFY2(line <= room, qPrintable(QStringLiteral("%1: a %2-pixel line in %3 pixels")
                                                  .arg(name)
                                                  .arg(line)
                                                  .arg(room)));
        }
    };
    checkFits({QStringLiteral("TextJoin"), QStringLiteral("EditID")});
    QWidget *showPassword = m_f->control(QStringLiteral("CheckBoxPassword"));
    // The show-password check box must get at least the width that its text and box ask for.
    QVERIFY(showPassword->sizeHint().width() <= showPassword->width());
    const auto top = [this](const char *name) {
        QWidget *control = m_f->control(QString::fromLatin1(name));
        return control->mapTo(&m_f->window(), QPoint(0, 0)).y();
    };
    QWidget *join = m_f->control(QStringLiteral("RectangleJoin"));
    // Tops are measured relative to the window: the notice text must start at or below the join
    // button's bottom edge.
    QVERIFY2(top("TextNote") >= top("RectangleJoin") + join->height(),
             "the notices stay under the buttons");

    m_f->window().activate(app::Page::Join);
    checkFits({QStringLiteral("TextJoinID"), QStringLiteral("TextJoinCompany")});

    m_f->window().activate(app::Page::Manage);
    checkFits({QStringLiteral("TextManageBack"), QStringLiteral("TextManageTitle"),
               QStringLiteral("TextManage1"), QStringLiteral("TextAlarm")});

    // The staff screen is reached through its settings entry rather than activated directly.
    m_f->click(QStringLiteral("TextMember"));
    QCOMPARE(m_f->activeScreen(), QStringLiteral("TabItemMember"));
    checkFits({QStringLiteral("TextMemberBack"), QStringLiteral("TextMemberTitle"),
               QStringLiteral("TextMemberSave"), QStringLiteral("RectangleMember1"),
               QStringLiteral("TextNew"), QStringLiteral("DEditM10")});
}

QTEST_MAIN(NavigationTest)
#include "tst_navigation.moc"
