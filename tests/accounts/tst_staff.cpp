// Staff accounts of an owner: the list, new rows, the save batch, deletion after the question,
// and the two ID checks.
#include "ConsoleFixture.h"
#include "accounts/Accounts.h"
#include "accounts/StaffAccounts.h"
#include "app/TarvineApplication.h"
#include "data/DatabaseError.h"

#include <QLineEdit>
#include <QToolButton>

using testing::ConsoleFixture;

class StaffTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void loadShowsEveryStaffRowReadably();
    void newRowsAreSavedAsStaffOfThisOwner();
    void emptiedIdCellIsSkipped();
    void saveWithNothingToWriteSaysSoInKorean();
    void idTakenInTheDatabase_data();
    void idTakenInTheDatabase();
    void idTakenByAnotherRowOnScreen();
    void saveChecksRowsTypedWithoutLeavingTheCell_data();
    void saveChecksRowsTypedWithoutLeavingTheCell();
    void databaseRefusesASecondAccountWithOneId();
    void aQuestionOnTopDoesNotLeaveTheCell();
    void deleteAsksFirst();
    void quotesAreSavedAsTyped();

private:
    QLineEdit *edit(const QString &column, int row);
    void leave(QLineEdit *edit, const QString &typed);
    QString staffRows();

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<ConsoleFixture> m_f;
    qint64 m_master = 0;
};

void StaffTest::initTestCase()
{
    app::applyConsoleLook(*qApp);
    QApplication::setQuitOnLastWindowClosed(false);
}

// Owner ADMIN1 with staff S1 and S2; another owner OTHER with its staff OTHERSTAFF. The
// administrator opens the staff screen from the settings screen.
void StaffTest::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_f = std::make_unique<ConsoleFixture>(m_folder->path());
    m_master =
        m_f->createOwner(QStringLiteral("ADMIN1"), QStringLiteral("a"), QStringLiteral("회사"));
    m_f->addStaff(m_master, QStringLiteral("S1"), QStringLiteral("p1"), QStringLiteral("김일"));
    m_f->addStaff(m_master, QStringLiteral("S2"), QStringLiteral("p2"), QStringLiteral("이이"));
    const qint64 other =
        m_f->createOwner(QStringLiteral("OTHER"), QStringLiteral("o"), QStringLiteral("타사"));
    m_f->addStaff(other, QStringLiteral("OTHERSTAFF"), QStringLiteral("o"), QStringLiteral("박"));
    m_f->window().signIn().LoginMasterID = qint32(m_master);
    m_f->window().signIn().IsStaffUser = false;
    m_f->window().activate(app::Page::Manage);
    m_f->click(QStringLiteral("TextMember"));
    QCOMPARE(m_f->activeScreen(), QStringLiteral("TabItemMember"));
}

void StaffTest::cleanup()
{
    m_f.reset();
    m_folder.reset();
}

QLineEdit *StaffTest::edit(const QString &column, int row)
{
    return m_f->control<QLineEdit>(QStringLiteral("DEditM") + column + QString::number(row));
}

// The operator enters the ID cell, types and leaves it.
void StaffTest::leave(QLineEdit *idEdit, const QString &typed)
{
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(idEdit, &in);
    idEdit->setText(typed);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(idEdit, &out);
}

// This owner's staff rows in the database: "LoginID/Password/Name/Position/IsUsable" by UserID.
QString StaffTest::staffRows()
{
    return m_f
        ->scalar(
            QStringLiteral("Select group_concat(R, ' | ') as V from (Select LoginID || '/' || "
                           "Password || '/' || Name || '/' || Position || '/' || IsUsable as R "
                           "from MasterUser Where MasterID = %1 And UserID <> MasterID "
                           "Order By UserID)")
                .arg(m_master))
        .toString();
}

void StaffTest::loadShowsEveryStaffRowReadably()
{
    QCOMPARE(edit("1", 0)->text(), QStringLiteral("S1"));
    QCOMPARE(edit("2", 0)->text(), QStringLiteral("p1"));
    QCOMPARE(edit("3", 0)->text(), QStringLiteral("김일"));
    QCOMPARE(edit("1", 1)->text(), QStringLiteral("S2"));
    QVERIFY(!edit("1", 2)); // neither the administrator nor another owner's staff
    QVERIFY(m_f->control<QToolButton>(QStringLiteral("DButtonM41")));
    QVERIFY(m_f->control(QStringLiteral("DRectangleBACK")));
    QCOMPARE(m_f->console().accounts().staff().MemberUserIDs().size(), std::size_t(2));
    m_f->click(QStringLiteral("TextNew"));
    QTest::qWait(1); // new rows are shown from the event loop
    if (const QByteArray dir = qgetenv("TARVINE_SCREENSHOT_DIR"); !dir.isEmpty())
        m_f->window().grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/staff.png"));

    // Dark text on a light cell in every column.
    for (const QString column : {"1", "2", "3"}) {
        const QImage cell = edit(column, 1)->grab().toImage();
        int dark = 0;
        for (int y = 0; y < cell.height(); ++y)
            for (int x = 0; x < cell.width(); ++x)
                dark += QColor(cell.pixel(x, y)).lightness() < 100;
        QVERIFY2(dark > 20, qPrintable(column));
        QVERIFY(QColor(cell.pixel(1, 1)).lightness() > 200);
    }
    QVERIFY(m_f->control(QStringLiteral("DRectanglePM2"))); // the new row
    QVERIFY(m_f->control(QStringLiteral("DRectangleBACK")));
}

void StaffTest::newRowsAreSavedAsStaffOfThisOwner()
{
    m_f->click(QStringLiteral("TextNew"));
    m_f->click(QStringLiteral("TextNew"));
    // The loaded rows stay; the new rows follow them, without a delete button.
    QCOMPARE(edit("1", 1)->text(), QStringLiteral("S2"));
    QVERIFY(edit("1", 3));
    QVERIFY(!m_f->control(QStringLiteral("DButtonM42")));
    QVERIFY(m_f->control(QStringLiteral("DRectanglePM2")));
    QCOMPARE(m_f->console().accounts().staff().MemberUserIDs(),
             (std::vector<qint64>{m_f->console().accounts().staff().MemberUserIDs()[0],
                                  m_f->console().accounts().staff().MemberUserIDs()[1], 0, 0}));
    edit("1", 2)->setText(QStringLiteral("NEW1"));
    edit("2", 2)->setText(QStringLiteral("np"));
    edit("3", 2)->setText(QStringLiteral("신입"));
    edit("3", 1)->setText(QStringLiteral("이이수정"));
    // Row 3 stays without an ID and is not written.

    m_f->click(QStringLiteral("TextMemberSave"));
    QCOMPARE(m_f->dialogs().messages, QStringList{QStringLiteral("저장되었습니다")});
    QCOMPARE(staffRows(),
             QStringLiteral("S1/p1/김일/직원/0 | S2/p2/이이수정/직원/0 | NEW1/np/신입/직원/0"));
    // Reloaded: the new account now has its delete button.
    QCOMPARE(edit("1", 2)->text(), QStringLiteral("NEW1"));
    QVERIFY(m_f->control(QStringLiteral("DButtonM42")));
    QVERIFY(!edit("1", 3));
}

void StaffTest::emptiedIdCellIsSkipped()
{
    edit("1", 0)->clear();
    edit("3", 0)->setText(QStringLiteral("바뀐이름"));
    m_f->click(QStringLiteral("TextMemberSave"));
    QCOMPARE(m_f->dialogs().messages, QStringList{QStringLiteral("저장되었습니다")});
    QCOMPARE(staffRows(), QStringLiteral("S1/p1/김일/직원/0 | S2/p2/이이/직원/0"));
    QCOMPARE(edit("1", 0)->text(), QStringLiteral("S1"));
}

void StaffTest::saveWithNothingToWriteSaysSoInKorean()
{
    edit("1", 0)->clear();
    edit("1", 1)->clear();
    m_f->click(QStringLiteral("TextMemberSave"));
    // The query's name goes to the log memo, not into the operator's message.
    QCOMPARE(m_f->dialogs().messages, QStringList{QStringLiteral("실행할 내용이 없습니다.")});
    QCOMPARE(staffRows(), QStringLiteral("S1/p1/김일/직원/0 | S2/p2/이이/직원/0"));
}

void StaffTest::idTakenInTheDatabase_data()
{
    QTest::addColumn<int>("row"); // 0: an existing staff row; 2: a new row
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("after");
    QTest::newRow("another owner's staff, lower case") << 2 << "otherstaff"
                                                       << "이미 가입된 아이디입니다"
                                                       << "";
    QTest::newRow("this owner's administrator") << 2 << "admin1"
                                                << "이미 가입된 아이디입니다"
                                                << "";
    QTest::newRow("renaming a row to a taken ID") << 0 << "OTHER"
                                                  << "이미 가입된 아이디입니다"
                                                  << "S1";
    QTest::newRow("a row keeping its own ID") << 0 << "S1"
                                              << ""
                                              << "S1";
    QTest::newRow("a row changing its own ID's case") << 0 << "s1"
                                                      << ""
                                                      << "s1";
    QTest::newRow("a free ID") << 2 << "FREE"
                               << ""
                               << "FREE";
    QTest::newRow("a quote in the ID") << 2 << "O'X"
                                       << ""
                                       << "O'X";
}

void StaffTest::idTakenInTheDatabase()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, after);
    m_f->click(QStringLiteral("TextNew"));
    leave(edit("1", row), typed);
    QCOMPARE(m_f->dialogs().messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(edit("1", row)->text(), after);
}

void StaffTest::idTakenByAnotherRowOnScreen()
{
    m_f->click(QStringLiteral("TextNew"));
    m_f->click(QStringLiteral("TextNew"));
    leave(edit("1", 2), QStringLiteral("FRESH"));
    QCOMPARE(m_f->dialogs().messages, QStringList());
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(edit("1", 3), &in);
    edit("1", 3)->setText(QStringLiteral("OLD"));
    leave(edit("1", 3), QStringLiteral("fresh"));
    QCOMPARE(m_f->dialogs().messages, QStringList{QStringLiteral("등록중인 아이디입니다")});
    QCOMPARE(edit("1", 3)->text(), QStringLiteral("OLD"));
}

void StaffTest::saveChecksRowsTypedWithoutLeavingTheCell_data()
{
    QTest::addColumn<QStringList>("ids"); // the two new rows' IDs, typed without leaving the cell
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::newRow("another owner's staff in another case") << QStringList{"otherStaff", ""} << "pw"
                                                           << "이미 가입된 아이디입니다";
    QTest::newRow("accented ID in another case") << QStringList{"CAFÉ", ""} << "pw"
                                                 << "이미 가입된 아이디입니다";
    QTest::newRow("two new rows with one ID") << QStringList{"NEWX", "newx"} << "pw"
                                              << "등록중인 아이디입니다";
    QTest::newRow("a loaded row's ID") << QStringList{"s2", ""} << "pw"
                                       << "등록중인 아이디입니다";
    QTest::newRow("pasted line break in the password")
        << QStringList{"NEWY", ""} << "pw\n[Alarm]"
        << "아이디와 비밀번호에는 줄바꿈이나 제어 문자를 쓸 수 없습니다";
}

// "저장" right after typing: no focus-out ran the ID checks, so the save runs them on every row
// it writes, and writes nothing when one fails.
void StaffTest::saveChecksRowsTypedWithoutLeavingTheCell()
{
    QFETCH(QStringList, ids);
    QFETCH(QString, password);
    QFETCH(QString, message);
    m_f->addStaff(m_master + 100, QStringLiteral("café"), QStringLiteral("c"), QStringLiteral("c"));
    m_f->click(QStringLiteral("TextNew"));
    m_f->click(QStringLiteral("TextNew"));
    for (int i = 0; i < 2; ++i) {
        edit("1", 2 + i)->setText(ids[i]);
        edit("2", 2 + i)->setText(password);
    }
    const qint64 before =
        m_f->scalar(QStringLiteral("Select Count(*) as V from MasterUser")).toLongLong();
    m_f->click(QStringLiteral("TextMemberSave"));
    QCOMPARE(m_f->dialogs().messages, QStringList{message});
    QCOMPARE(m_f->scalar(QStringLiteral("Select Count(*) as V from MasterUser")).toLongLong(),
             before);
    QCOMPARE(edit("1", 2)->text(), ids[0]); // the rows stay for the operator to mend
}

// The database's own guard: whatever the screen missed, one sign-in ID (in any letter case)
// belongs to one account.
void StaffTest::databaseRefusesASecondAccountWithOneId()
{
    m_f->addStaff(m_master, QStringLiteral("CAFÉ"), QStringLiteral("x"), QStringLiteral("x"));
    try {
        m_f->addStaff(m_master, QStringLiteral("café"), QStringLiteral("y"), QStringLiteral("y"));
        QFAIL("a second account with the ID was written");
    } catch (const data::DatabaseError &error) {
        QCOMPARE(error.kind(), data::FailureKind::Refused);
    }
}

// A message box or another window takes the focus and gives it back: the operator has not left
// the cell, so no check runs in the middle of it and the text on entering is still the one to
// restore.
void StaffTest::aQuestionOnTopDoesNotLeaveTheCell()
{
    QLineEdit *id = edit("1", 0);
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(id, &in);
    id->setText(QStringLiteral("S2"));
    for (const QEvent::Type type : {QEvent::FocusOut, QEvent::FocusIn}) {
        QFocusEvent away(type, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(id, &away);
    }
    QCOMPARE(m_f->dialogs().messages, QStringList());

    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(id, &out);
    QCOMPARE(m_f->dialogs().messages, QStringList{QStringLiteral("이미 가입된 아이디입니다")});
    QCOMPARE(id->text(), QStringLiteral("S1"));
}

void StaffTest::deleteAsksFirst()
{
    m_f->click(QStringLiteral("DButtonM40"));
    QCOMPARE(m_f->dialogs().questions, QStringList{QStringLiteral("S1 계정을 삭제하시겠습니까?")});
    QCOMPARE(staffRows(), QStringLiteral("S1/p1/김일/직원/0 | S2/p2/이이/직원/0"));
    QCOMPARE(edit("1", 0)->text(), QStringLiteral("S1"));

    m_f->dialogs().answers.push_back(true);
    m_f->click(QStringLiteral("DButtonM40"));
    QCOMPARE(m_f->dialogs().messages, QStringList{QStringLiteral("삭제되었습니다")});
    QCOMPARE(staffRows(), QStringLiteral("S2/p2/이이/직원/0"));
    QCOMPARE(edit("1", 0)->text(), QStringLiteral("S2"));
    QVERIFY(!edit("1", 1));
    QTest::qWait(10); // the clicked row is deleted once control is back in the event loop
}

void StaffTest::quotesAreSavedAsTyped()
{
    m_f->click(QStringLiteral("TextNew"));
    edit("1", 2)->setText(QStringLiteral("O'NEIL"));
    edit("2", 2)->setText(QStringLiteral("p'w"));
    edit("3", 2)->setText(QStringLiteral("Kim's"));
    edit("3", 0)->setText(QStringLiteral("D'Arcy"));
    m_f->click(QStringLiteral("TextMemberSave"));
    QCOMPARE(m_f->dialogs().messages, QStringList{QStringLiteral("저장되었습니다")});
    QCOMPARE(staffRows(),
             QStringLiteral("S1/p1/D'Arcy/직원/0 | S2/p2/이이/직원/0 | O'NEIL/p'w/Kim's/직원/0"));
}

QTEST_MAIN(StaffTest)
#include "tst_staff.moc"
