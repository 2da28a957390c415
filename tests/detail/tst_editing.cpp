/*
 * Tests edit mode of the detail screen through DetailFixture. The Editing helper opens controller
 * 1 and clicks the change text; the tests then type into the screen's line editors and trigger the
 * checks, by calling DetailEditing's enter and exit handlers or by sending focus events. Each edit
 * ends with save, which queues the answer, clicks the save text and runs the deferred save.
 * Results come from ControllerInfo columns, the T rows of ControllerCommand, AuditLog and the
 * labels shown after the save. Some tests make a write fail, by renaming columns or by holding a
 * write lock on a second connection, and then expect the database, the labels and edit mode
 * unchanged.
 */
#include "DetailFixture.h"

#include "app/ConsoleError.h"
#include "app/WaitDialog.h"
#include "data/AuditTrail.h"
#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "data/Query.h"

#include "detail/DetailEditing.h"
#include "detail/DetailKeyboard.h"
#include "detail/DetailLoad.h"
#include "detail/DetailState.h"
#include "navigation/Navigation.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

using detail::testing::ControllerSetup;
using detail::testing::DetailFixture;

namespace {

// A fixture with controller 1 of the default setup open in edit mode.
struct Editing {
    // The fixture is built before the constructor body runs, so the controller can be added to it
    // there.
    DetailFixture f;
    int id = 0;
    // Adds the controller, opens tile 1 and clicks the change text, leaving the screen in edit
    // mode.
    explicit Editing(const ControllerSetup &setup = {})
    {
        id = f.addController(setup);
        f.open(1);
        f.click(f.screen().titleBar().change().text);
    }
    detail::DetailScreen &s() { return f.screen(); }
    detail::DetailEditing &editing() { return f.detail().editing(); }
    // The name is pasted into the SELECT, so expressions such as IFNULL(...) or typeof(...) work
    // as well as column names.
    QVariant column(const QString &name)
    {
        return f.scalar(QStringLiteral("SELECT %1 FROM ControllerInfo WHERE ControllerID = %2")
                            .arg(name)
                            .arg(id));
    }
    // T rows are set-point commands, as opposed to the P rows of power and defrost.
    qint64 setPointCommands()
    {
        return f
            .scalar(QStringLiteral("SELECT COUNT(*) FROM ControllerCommand WHERE Command = "
                                   "'T'"))
            .toLongLong();
    }
    // Takes the SetTemp of the newest T row, the one with the highest No.
    QVariant sentSetPoint()
    {
        return f.scalar(QStringLiteral("SELECT SetTemp FROM ControllerCommand WHERE Command = 'T' "
                                       "ORDER BY No DESC LIMIT 1"));
    }
    // The answer is queued before the click because the click asks the save question. The deferred
    // save of names and limits only runs in runDeferred.
    void save(bool yes = true)
    {
        f.dialogs().answers.push_back(yes);
        f.click(s().titleBar().save().text);
        f.runDeferred();
    }
};

} // namespace

// Edit mode of the detail screen: the toggle, the focus checks, the set-point steps and the save.
class EditingTest : public QObject {
    Q_OBJECT

private slots:
    void toggleShowsTheEditorsAndBack()
    {
        Editing e;
        detail::DetailScreen &s = e.s();
        QVERIFY(e.f.detail().isEditing());
        // In edit mode the change text turns into the cancel caption and the save button appears;
        // leaving edit mode puts the exit caption on the save text.
        QCOMPARE(s.titleBar().change().text->text(), QStringLiteral("취소"));
        QCOMPARE(s.titleBar().save().text->text(), QStringLiteral("저장"));
        QVERIFY(s.titleBar().save().rectangle->isVisible());
        QVERIFY(s.device().name().editor->isVisible() && !s.device().name().editor->isReadOnly());
        QVERIFY(s.inOut().outputs()[0].name.editor->isVisible() &&
                s.setPoint().setTemp().editor->isVisible());
        QVERIFY(s.setPoint().ImageDetailPlus()->isEnabled() &&
                s.setPoint().ImageDetailPower()->isEnabled());
        QVERIFY(s.setPoint().defrost().rectangle->isEnabled() &&
                s.setPoint().defrost().text->isEnabled());
        e.f.click(s.titleBar().change().text);
        QVERIFY(!e.f.detail().isEditing());
        QCOMPARE(s.titleBar().save().text->text(), QStringLiteral("상세정보창 나가기"));
        QVERIFY(s.device().name().editor->isHidden() && s.device().name().editor->isReadOnly());
        // Outside edit mode the set-point steps and the defrost button are disabled.
        QVERIFY(!s.setPoint().ImageDetailMinus()->isEnabled() &&
                !s.setPoint().defrost().rectangle->isEnabled());
    }

    void aSwitchedOffControllerKeepsItsSettings()
    {
        ControllerSetup setup;
        setup.power = false;
        Editing e(setup);
        detail::DetailScreen &s = e.s();
        // A switched-off controller shows OFF in place of its temperature.
        QCOMPARE(s.setPoint().TextDetailTemp()->text(), QStringLiteral("OFF"));
        for (QWidget *locked : std::initializer_list<QWidget *>{
                 s.setPoint().setTemp().editor, s.device().name().editor,
                 s.setPoint().ImageDetailPlus(), s.setPoint().ImageDetailMinus(),
                 s.setPoint().defrost().text, s.setPoint().high().editor, s.setPoint().low().editor,
                 s.inOut().outputs()[0].name.editor})
            QVERIFY2(!locked->isEnabled(), qPrintable(locked->objectName()));
        // The captions, the input names and the power picture stay usable while the controller is
        // off.
        for (QWidget *usable : std::initializer_list<QWidget *>{
                 s.setPoint().tempCaption().editor, s.setPoint().setTempCaption().editor,
                 s.inOut().inputs()[0].name.editor, s.setPoint().ImageDetailPower()})
            QVERIFY2(usable->isEnabled(), qPrintable(usable->objectName()));
        // The save writes what the usable editors hold, and no set point.
        s.setPoint().tempCaption().editor->setText(QStringLiteral("실내"));
        s.inOut().inputs()[0].name.editor->setText(QStringLiteral("문"));
        e.save();
        QVERIFY(!e.f.detail().isEditing());
        // With no set point changed, the save asks only the plain question.
        QCOMPARE(e.f.dialogs().questions, QStringList{QStringLiteral("저장하시겠습니까?")});
        QCOMPARE(e.column("TempName").toString(), QStringLiteral("실내"));
        QCOMPARE(e.column("In1").toString(), QStringLiteral("문"));
        // The name editor was locked, so the stored name stays as it was.
        QCOMPARE(e.column("ControllerName").toString(), QStringLiteral("냉동창고1"));
        QCOMPARE(e.setPointCommands(), 0);
        QCOMPARE(s.setPoint().tempCaption().label->text(), QStringLiteral("실내"));
    }

    void limitEditorChecks_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("message");
        QTest::addColumn<QString>("after");
        // Rows with a message are refused and the committed 50.0 comes back. An empty entry also
        // restores 50.0, but without a message. " 5 " passes the check and stays as typed.
        QTest::newRow("empty") << "" << false << "50.0";
        QTest::newRow("letters") << "abc" << true << "50.0";
        QTest::newRow("99999") << "99999" << true << "50.0";
        QTest::newRow("exponent") << "1e3" << true << "50.0";
        QTest::newRow("blanks around a number") << " 5 " << false << " 5 ";
        QTest::newRow("full-width digit") << QStringLiteral("５") << true << "50.0";
        QTest::newRow("number") << "45" << false << "45";
    }
    void limitEditorChecks()
    {
        QFETCH(QString, typed);
        QFETCH(bool, message);
        QFETCH(QString, after);
        Editing e;
        QLineEdit *high = e.s().setPoint().high().editor;
        // Entering the editor empties it, so the committed value shows only as the prompt.
        e.editing().TextDetailSetTempEditEnter(high);
        QCOMPARE(high->text(), QString()); // the committed value shows as the prompt
        high->setText(typed);
        e.editing().EditDetailHighExit(high);
        QCOMPARE(high->text(), after);
        QCOMPARE(e.f.dialogs().messages,
                 message ? QStringList{QStringLiteral("숫자만 입력해 주세요")} : QStringList());
        // A bad value left in the editor at the save is replaced by the committed one.
        high->setText(typed);
        e.save();
        const double stored = e.column("HighTemp").toDouble();
        // A refused or empty entry stores the committed 50.0; any other entry stores the trimmed
        // number. So " 5 " stores 5.0 and "45" stores 45.0.
        QCOMPARE(stored, message || typed.isEmpty() ? 50.0 : after.trimmed().toDouble());
    }

    void focusMovesRunTheChecks()
    {
        Editing e;
        QLineEdit *high = e.s().setPoint().high().editor;
        // Taking focus with a mouse reason runs the enter handler, which empties the editor.
        high->setFocus(Qt::MouseFocusReason);
        QCOMPARE(high->text(), QString());
        high->setText(QStringLiteral("abc"));
        // Moving focus on to the low editor runs the exit check on the high editor.
        e.s().setPoint().low().editor->setFocus(Qt::TabFocusReason);
        QCOMPARE(e.f.dialogs().messages, QStringList{QStringLiteral("숫자만 입력해 주세요")});
        QCOMPARE(high->text(), QStringLiteral("50.0"));
    }

    void inputAndOutputNamesAreFourCharacters_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        // Four characters are accepted and five refused, whatever the characters are.
        QTest::newRow("four") << QStringLiteral("냉동기1") << false;
        QTest::newRow("five") << QStringLiteral("냉동기12") << true;
    }
    void inputAndOutputNamesAreFourCharacters()
    {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        Editing e;
        QLineEdit *out = e.s().inOut().outputs()[0].name.editor;
        out->setText(typed);
        e.editing().EditDetailIn1Exit(out);
        // A refused name puts back COMP, the shown default of output 1.
        QCOMPARE(out->text(), refused ? QStringLiteral("COMP") : typed);
        QCOMPARE(e.f.dialogs().messages.size(), refused ? 1 : 0);
        // Typed and saved without leaving the editor first: the save refuses it as well.
        out->setText(typed);
        e.save();
        // A refused save leaves Out1 empty in the database and stays in edit mode.
        QCOMPARE(e.column("Out1").toString(), refused ? QString() : typed);
        QCOMPARE(e.f.detail().isEditing(), refused);
    }

    void cancelDropsEverythingTyped()
    {
        Editing e;
        detail::DetailScreen &s = e.s();
        s.device().name().editor->setText(QStringLiteral("새이름"));
        s.inOut().inputs()[1].name.editor->setText(QStringLiteral("문"));
        s.setPoint().tempCaption().editor->setText(QStringLiteral("실내온도"));
        s.setPoint().setTemp().editor->setText(QStringLiteral("5.0"));
        // The change text now acts as cancel and drops what was typed.
        e.f.click(s.titleBar().change().text);
        QCOMPARE(s.titleBar().TextDetailTitle()->text(), QStringLiteral("냉동창고1"));
        QCOMPARE(s.inOut().inputs()[1].name.label->text(), QStringLiteral("DI2"));
        QCOMPARE(s.setPoint().tempCaption().label->text(), QStringLiteral("현재온도"));
        // The set point label keeps the stored 18.0 from the setup.
        QCOMPARE(s.setPoint().setTemp().label->text(), QStringLiteral("18.0"));
        // The next edit starts from what is stored.
        e.f.click(s.titleBar().change().text);
        QCOMPARE(s.inOut().inputs()[1].name.editor->text(), QStringLiteral("DI2"));
        QCOMPARE(s.device().name().editor->text(), QStringLiteral("냉동창고1"));
        QCOMPARE(e.column("ControllerName").toString(), QStringLiteral("냉동창고1"));
        QCOMPARE(e.column("In2").toString(), QStringLiteral("DI2"));
        // A cancel sends no set-point command.
        QCOMPARE(e.setPointCommands(), 0);
    }

    void setPointStepsAndTypedValues()
    {
        Editing e;
        detail::DetailScreen &s = e.s();
        // Each plus step is 0.1, so three clicks take 18.0 to 18.3.
        for (int i = 0; i < 3; ++i)
            e.f.click(s.setPoint().ImageDetailPlus());
        QCOMPARE(s.setPoint().setTemp().editor->text(), QStringLiteral("18.3"));
        QCOMPARE(s.setPoint().setTemp().label->text(), QStringLiteral("18.0")); // not saved yet
        e.save();
        QCOMPARE(e.f.dialogs().questions.last(),
                 QStringLiteral("설정온도 변경 : 18.0=>18.3\r저장하시겠습니까?"));
        QCOMPARE(e.sentSetPoint().toDouble(), 18.3);
        QVERIFY(e.f.dialogs().messages.contains(
            QStringLiteral("온도설정값 변경 요청을 하였습니다.\r시간이 다소 소요될 수 있습니다")));
        QVERIFY(!e.f.detail().isEditing());
        QCOMPARE(s.setPoint().setTemp().label->text(), QStringLiteral("18.3"));

        // A typed 18.55 is sent unrounded; the label shows one decimal.
        e.f.click(s.titleBar().change().text);
        // The enter and exit handlers are called directly, as the focus changes would call them.
        e.editing().TextDetailSetTempEditEnter(s.setPoint().setTemp().editor);
        s.setPoint().setTemp().editor->setText(QStringLiteral("18.55"));
        e.editing().TextDetailSetTempEditExit();
        // The editor shows one decimal, so 18.55 reads 18.6, while the command carries the 18.55
        // that was typed.
        QCOMPARE(s.setPoint().setTemp().editor->text(), QStringLiteral("18.6"));
        e.save();
        QCOMPARE(e.f.dialogs().questions.last(),
                 QStringLiteral("설정온도 변경 : 18.3=>18.6\r저장하시겠습니까?"));
        QCOMPARE(e.sentSetPoint().toDouble(), 18.55);
        // Two T rows in all: one per save that changed the set point.
        QCOMPARE(e.setPointCommands(), 2);
    }

    // The set-point command and the names saved with it go together: when either is refused,
    // nothing is written, the operator reads why, and the edit stays as typed.
    void aFailingSaveWritesNothing_data()
    {
        QTest::addColumn<QString>("refusal"); // what makes the write fail
        QTest::addColumn<QString>("named");   // in the technical text
        QTest::newRow("set-point command")
            << "ALTER TABLE ControllerCommand RENAME COLUMN SetTemp TO SetTempGone"
            << "SetTemp";
        QTest::newRow("names") << "ALTER TABLE ControllerInfo RENAME COLUMN In5 TO In5Gone"
                               << "In5";
        QTest::newRow("audit row") << "ALTER TABLE AuditLog RENAME COLUMN NewValue TO NewValueGone"
                                   << "NewValue";
    }
    void aFailingSaveWritesNothing()
    {
        QFETCH(QString, refusal);
        QFETCH(QString, named);
        Editing e;
        // The column is renamed before anything is typed, so only the save's writes meet it.
        e.f.run(refusal);
        e.s().setPoint().setTemp().editor->setText(QStringLiteral("19"));
        e.s().device().name().editor->setText(QStringLiteral("새이름"));
        e.save();
        QCOMPARE(e.f.dialogs().messages.size(), 1);
        // The operator gets one message without the technical column name; the log keeps the
        // technical text.
        QVERIFY(!e.f.dialogs().messages.first().contains(named));
        QVERIFY(e.f.window().log().toPlainText().contains(named));
        QVERIFY(e.f.detail().isEditing());
        // The typed name stays in the editor so that the operator can retry.
        QCOMPARE(e.s().device().name().editor->text(), QStringLiteral("새이름"));
        QCOMPARE(e.s().titleBar().TextDetailTitle()->text(), QStringLiteral("냉동창고1"));
        QCOMPARE(e.s().setPoint().setTemp().label->text(), QStringLiteral("18.0"));
        QCOMPARE(e.column("ControllerName").toString(), QStringLiteral("냉동창고1"));
        QCOMPARE(e.setPointCommands(), 0);
        QCOMPARE(e.f.scalar(QStringLiteral("SELECT COUNT(*) FROM AuditLog")).toInt(), 0);
        // The wait overlay is gone even though the save failed.
        QVERIFY(!e.f.window().waitDialog().isShown());
    }

    // One audit row per changed value, with the values as the operator read and typed them, by
    // the signed-in account on this computer; unchanged names write none.
    void aSaveRecordsEachChangedValueAsShown()
    {
        Editing e;
        // -22 is recorded as -22.0, and the limit and the name rows carry their caption as Target.
        e.s().setPoint().setTemp().editor->setText(QStringLiteral("-22"));
        e.s().setPoint().high().editor->setText(QStringLiteral("45.5"));
        e.s().device().name().editor->setText(QStringLiteral("새이름"));
        e.save();
        QCOMPARE(e.setPointCommands(), 1);
        const QString id = QString::number(e.id);
        // The rows run SETPOINT, LIMITS, NAMES, oldest first, so the set point is recorded before
        // the limits and the names.
        QCOMPARE(
            e.f.scalar(QStringLiteral("SELECT group_concat(Action || '|' || ControllerID || '|' || "
                                      "Target || '|' || OldValue || '|' || NewValue, ';') FROM "
                                      "(SELECT * FROM AuditLog ORDER BY No)"))
                .toString(),
            QStringList({"SETPOINT|" + id + "||18.0|-22.0", "LIMITS|" + id + "|상한|50.0|45.5",
                         "NAMES|" + id + "|단말기 이름|냉동창고1|새이름"})
                .join(u';'));
        // DISTINCT collapses the rows, so a single value shows every row has the same account and
        // computer.
        QCOMPARE(e.f.scalar(QStringLiteral("SELECT DISTINCT LoginID || '|' || PCName FROM "
                                           "AuditLog"))
                     .toString(),
                 QStringLiteral("admin1|") + data::audit::thisPcName());
    }

    // An unnamed controller shows its positional name; a save of other fields keeps it unnamed.
    void theDefaultNameIsNeverStored()
    {
        ControllerSetup setup;
        // An empty name leaves the controller unnamed.
        setup.name = QString();
        Editing e(setup);
        // Controller 1, unnamed, shows the positional name 단말기1.
        QCOMPARE(e.s().device().name().editor->text(), QStringLiteral("단말기1"));
        e.s().setPoint().high().editor->setText(QStringLiteral("40"));
        e.save();
        // IFNULL would give null for a NULL column, so the expected empty text shows the column
        // holds an empty string.
        QCOMPARE(e.column("IFNULL(ControllerName, 'null')").toString(), QString());
        QCOMPARE(e.column("HighTemp").toDouble(), 40.0);
        QCOMPARE(e.s().titleBar().TextDetailTitle()->text(), QStringLiteral("단말기1"));
        // A name typed over it is stored.
        e.f.click(e.s().titleBar().change().text);
        e.s().device().name().editor->setText(QStringLiteral("창고"));
        e.save();
        QCOMPARE(e.column("ControllerName").toString(), QStringLiteral("창고"));
    }

    // The focus a message box took comes back to the next editor: it is emptied like on any
    // entry, so typing 5 gives 5. The editor whose own box it was keeps its text.
    void anEditorEnteredAsABoxClosesIsEmptied()
    {
        Editing e;
        QLineEdit *high = e.s().setPoint().high().editor;
        QLineEdit *low = e.s().setPoint().low().editor;
        high->setText(QStringLiteral("abc"));
        // Sending FocusOut with a tab reason runs the exit check without moving real focus.
        QFocusEvent highOut(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(high, &highOut);
        QCOMPARE(e.f.dialogs().messages, QStringList{QStringLiteral("숫자만 입력해 주세요")});
        // A focus-in with ActiveWindowFocusReason is what the editor gets when a box closes; the
        // low editor is still emptied.
        QFocusEvent lowIn(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(low, &lowIn);
        QCOMPARE(low->text(), QString());
        // insert appends to the emptied text, so the editor holds 5 and the save stores 5.0.
        low->insert(QStringLiteral("5"));
        e.save();
        QCOMPARE(e.column("LowTemp").toDouble(), 5.0);

        e.f.click(e.s().titleBar().change().text);
        high->setText(QStringLiteral("41"));
        // These two events mimic the high editor's own box taking focus and handing it back; that
        // editor keeps 41.
        QFocusEvent lent(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(high, &lent);
        QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(high, &back);
        QCOMPARE(high->text(), QStringLiteral("41"));
    }

    void setPointRange_data()
    {
        QTest::addColumn<bool>("modelRow");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        // The setup's limits are -30 and 30, and both ends are accepted. Without a Model row the
        // rows show ±99 as the range.
        QTest::newRow("upper end") << true << "30" << true;
        QTest::newRow("lower end") << true << "-30" << true;
        QTest::newRow("above") << true << "30.1" << false;
        QTest::newRow("below") << true << "-30.1" << false;
        QTest::newRow("no model row, 99") << false << "99" << true;
        QTest::newRow("no model row, -99") << false << "-99" << true;
        QTest::newRow("no model row, 99.1") << false << "99.1" << false;
    }
    void setPointRange()
    {
        QFETCH(bool, modelRow);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        ControllerSetup setup;
        setup.modelRow = modelRow;
        Editing e(setup);
        e.s().setPoint().setTemp().editor->setText(typed);
        e.save();
        QCOMPARE(e.setPointCommands(), accepted ? 1 : 0);
        // A set point out of range is refused with a message, and the screen stays in edit mode.
        QCOMPARE(e.f.detail().isEditing(), !accepted);
        QCOMPARE(e.f.dialogs().messages.contains(QStringLiteral("설정값이 범위를 초과하였습니다")),
                 !accepted);
    }

    void unchangedSetPointStillSavesNamesAndLimits()
    {
        Editing e;
        detail::DetailScreen &s = e.s();
        // Quotes in the names check that they are stored exactly as typed.
        s.device().name().editor->setText(QStringLiteral("O'Neil \"냉동\""));
        s.setPoint().high().editor->setText(QStringLiteral("45.5"));
        s.setPoint().low().editor->setText(QStringLiteral("-20"));
        s.inOut().outputs()[2].name.editor->setText(QStringLiteral("제상'"));
        e.save();
        QCOMPARE(e.f.dialogs().questions, QStringList{QStringLiteral("저장하시겠습니까?")});
        QCOMPARE(e.setPointCommands(), 0);
        QCOMPARE(e.column("ControllerName").toString(), QStringLiteral("O'Neil \"냉동\""));
        QCOMPARE(e.column("Out3").toString(), QStringLiteral("제상'"));
        QCOMPARE(e.column("HighTemp").toDouble(), 45.5);
        QCOMPARE(e.column("LowTemp").toDouble(), -20.0);
        // The limit label adds the ℃ sign to the stored value.
        QCOMPARE(s.setPoint().high().label->text(), QStringLiteral("45.5℃"));
        QCOMPARE(s.titleBar().TextDetailTitle()->text(), QStringLiteral("O'Neil \"냉동\""));
        // Entering and leaving edit mode keeps the new name; saving again keeps the new limits.
        e.f.click(s.titleBar().change().text);
        e.f.click(s.titleBar().change().text);
        QCOMPARE(s.titleBar().TextDetailTitle()->text(), QStringLiteral("O'Neil \"냉동\""));
        e.f.click(s.titleBar().change().text);
        e.save();
        QCOMPARE(e.column("HighTemp").toDouble(), 45.5);
    }

    void namesTheDatabaseCannotHoldAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // 10,000 characters exceed the 50-character limit; the control character is refused by its
        // own check.
        QTest::newRow("10,000 characters")
            << QString(10000, QLatin1Char('x')) << QStringLiteral("50글자를 넘을 수 없습니다.");
        QTest::newRow("control character")
            << QStringLiteral("냉동\x01") << QStringLiteral("이름에 제어 문자를 넣을 수 없습니다.");
    }
    void namesTheDatabaseCannotHoldAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        Editing e;
        e.s().device().name().editor->setText(name);
        e.save();
        QCOMPARE(e.f.dialogs().messages, QStringList{message});
        // Both refusals come before the save question, so no question is asked.
        QCOMPARE(e.f.dialogs().questions, QStringList());
        QVERIFY(e.f.detail().isEditing());
        QCOMPARE(e.column("ControllerName").toString(), QStringLiteral("냉동창고1"));
    }

    void aGermanLocaleStillWritesPoints()
    {
        // The default locale is captured first, so it can be put back after the test.
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        {
            Editing e;
            // A decimal comma typed under the German locale is stored as the real 12.5, while the
            // label shows 12,5℃.
            e.s().setPoint().high().editor->setText(QStringLiteral("12,5"));
            e.save();
            QCOMPARE(e.column("typeof(HighTemp)").toString(), QStringLiteral("real"));
            QCOMPARE(e.column("HighTemp").toDouble(), 12.5);
            QCOMPARE(e.column("LowTemp").toDouble(), -10.0);
            QCOMPARE(e.s().setPoint().high().label->text(), QStringLiteral("12,5℃"));
        }
        QLocale::setDefault(previous);
    }

    void backAndHomeInEditMode()
    {
        Editing e;
        navigation::Navigation &nav = e.f.console().navigation();
        e.s().setPoint().low().editor->setText(QStringLiteral("-15"));
        e.f.dialogs().answers.push_back(false);
        // Back while editing asks to save; the queued No keeps edit mode and the detail screen.
        nav.BackClick(); // asks to save; No keeps edit mode
        QCOMPARE(e.f.dialogs().questions, QStringList{QStringLiteral("저장하시겠습니까?")});
        QVERIFY(e.f.detail().isEditing());
        QCOMPARE(e.f.activeScreen(), QStringLiteral("TabItemDetailPC"));
        e.s().device().name().editor->setText(QStringLiteral("버려질이름"));
        // Home leaves edit mode, drops the typed name and opens the dashboard.
        nav.Image_HomeClick(); // leaves edit mode and opens the dashboard
        QVERIFY(!e.f.detail().isEditing());
        QCOMPARE(e.f.activeScreen(), QStringLiteral("TabItemMain"));
        QCOMPARE(e.s().titleBar().TextDetailTitle()->text(), QStringLiteral("냉동창고1"));
    }

    // A save held up by another program's write keeps the window live: the wait overlay's spinner
    // repaints and timers fire while the database makes the save wait, the refresh's follow of
    // the row holds off, and the save ends in the Korean busy message with nothing changed.
    void aSaveHeldUpByAWriterKeepsTheWindowPainting()
    {
        Editing e;
        // A second connection to the same database stands for the other program.
        data::Connection writer(e.f.window().UniConnection1().endpoint());
        data::Query lock(writer, QStringLiteral("Lock"));
        // BEGIN IMMEDIATE takes the write lock at once, so the save's write must wait until the
        // busy time-out.
        lock.add(QStringLiteral("BEGIN IMMEDIATE"));
        lock.execute();
        e.s().device().name().editor->setText(QStringLiteral("새이름"));

        struct PaintCounter : QObject {
            int paints = 0;
            // Counts paint events for the object named WaitSpinner only. Returning false lets
            // every event go on to its receiver.
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                if (event->type() == QEvent::Paint &&
                    watched->objectName() == QLatin1String("WaitSpinner"))
                    ++paints;
                return false;
            }
        } spinner;
        qApp->installEventFilter(&spinner);
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&] { ++ticks; });
        // A 10 ms timer counts how often the event loop runs timers during the wait.
        timer.start(10);
        // The refresh ticks while the save waits (well inside the lock's 5 s), not before.
        QTimer *refresh = e.f.window().findChild<QTimer *>(QStringLiteral("TimerTempCheck"));
        // The refresh runs at 50 ms but only starts 1 s in, so it ticks during the wait.
        refresh->setInterval(50);
        QTimer::singleShot(1000, refresh, qOverload<>(&QTimer::start));
        QSignalSpy followed(&e.f.detail().load(), &detail::DetailLoad::followed);
        e.save();
        refresh->stop();
        timer.stop();
        qApp->removeEventFilter(&spinner);

        // The busy time-out is 5 s: the spinner turns every 80 ms, the timer fires every 10 ms.
        QVERIFY2(spinner.paints >= 20, qPrintable(QString::number(spinner.paints)));
        QVERIFY2(ticks >= 200, qPrintable(QString::number(ticks)));
        // No follow of the row may happen while the save is held.
        QCOMPARE(followed.count(), 0);
        // The expected text is built from a Busy DatabaseError with operatorMessageOf, the same
        // way the console builds it.
        QCOMPARE(e.f.dialogs().messages, QStringList{app::operatorMessageOf(data::DatabaseError(
                                             QString(), data::FailureKind::Busy))});
        QVERIFY(e.f.detail().isEditing());
        QCOMPARE(e.s().titleBar().TextDetailTitle()->text(), QStringLiteral("냉동창고1"));
        QCOMPARE(e.column("ControllerName").toString(), QStringLiteral("냉동창고1"));
        QVERIFY(!e.f.window().waitDialog().isShown());
        // The rollback releases the lock so the fixture can close its database.
        lock.clear();
        lock.add(QStringLiteral("ROLLBACK"));
        lock.execute();
    }

    void onScreenKeyboardMakesRoomForTheNameEditors()
    {
        Editing e;
        detail::DetailKeyboard &keyboard = e.f.detail().keyboard();
        detail::DetailScreen &s = e.s();
        // Both panels are hidden to make room and shown again once the keyboard goes.
        const auto panelsShown = [&] {
            return !s.device().RectangleDetailDevice()->isHidden() &&
                   !s.setPoint().LayoutDetailHighLow()->isHidden();
        };
        s.setPoint().setTempCaption().editor->setFocus();
        // With a caption editor focused, the keyboard leaves the panels in place.
        keyboard.FormVirtualKeyboardShown();
        QVERIFY(panelsShown()); // not a name editor
        // With an output name editor focused, the keyboard hides the panels.
        s.inOut().outputs()[4].name.editor->setFocus();
        keyboard.FormVirtualKeyboardShown();
        QVERIFY(!panelsShown());
        keyboard.FormVirtualKeyboardHidden();
        QVERIFY(panelsShown());
        // On the main page the keyboard leaves the detail panels as they are.
        e.f.window().activate(app::Page::Main);
        keyboard.FormVirtualKeyboardShown();
        QVERIFY(panelsShown()); // not the detail screen
    }
};

// Runs each private slot of EditingTest, feeding the _data rows in turn.
QTEST_MAIN(EditingTest)
#include "tst_editing.moc"
