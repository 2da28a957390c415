/*
 * Table-driven checks of the detail screen's rules that need no widget or database: reading and
 * showing numbers, building statement text, recognising defrost models, planning a save, turning a
 * controller row into a reading, limiting names, and building command prompts. Each slot has a
 * _data twin that QtTest runs first to fill named columns row by row. The slot then fetches one
 * row's values and compares them with what the function under test returns. The functions are
 * pure, so rows run in any order and share no state beyond the default locale, which one test sets
 * and restores.
 */
#include "detail/DetailDraft.h"
#include "detail/DetailReading.h"
#include "detail/DetailRules.h"
#include "detail/DetailStatements.h"

#include <QtTest>

using namespace detail;

// Both types must be known to QMetaType so that addColumn and QFETCH can hold them in a QVariant;
// without these the save-decision table cannot be declared.
Q_DECLARE_METATYPE(detail::DetailCommitted)
Q_DECLARE_METATYPE(detail::DetailDraft)

// The widget-free rules and statement builders of the detail screen.
class RulesTest : public QObject {
    Q_OBJECT

private slots:
    void typedNumbers_data()
    {
        // Every row is read with the C locale, so a point is the only decimal separator these rows
        // test.
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value"); // NotANumber when refused
        // An expected NotANumber means readNumber refuses the text; any other value is the exact
        // double it must return.
        QTest::newRow("empty") << "" << NotANumber;
        QTest::newRow("letters") << "abc" << NotANumber;
        // The literal 99999 is refused, while other plain numbers such as "-10.25" pass.
        QTest::newRow("99999 itself") << "99999" << NotANumber;
        QTest::newRow("exponent") << "1e3" << NotANumber;
        // Blanks around the digits are tolerated, so " 5 " reads as 5.
        QTest::newRow("blanks around") << " 5 " << 5.0;
        // Only ASCII digits count; a full-width digit is refused rather than converted.
        QTest::newRow("full-width digit") << QStringLiteral("５") << NotANumber;
        // A group separator is refused even where the locale defines one, so "1,000.5" is not read
        // as 1000.5.
        QTest::newRow("group separator") << "1,000.5" << NotANumber;
        QTest::newRow("infinity") << "inf" << NotANumber;
        QTest::newRow("negative with decimals") << "-10.25" << -10.25;
        // A missing integer part is accepted: ".5" gives 0.5.
        QTest::newRow("leading point") << ".5" << 0.5;
        QTest::newRow("two points") << "1.2.3" << NotANumber;
    }
    void typedNumbers()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(readNumber(text, QLocale::c()), value);
    }

    // The German and French locales use a comma as their decimal separator, while C uses a point,
    // so these rows tell apart text built by the locale from text built with a fixed point.
    void numbersInStatementsUseAPointWhateverTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("C") << "C";
        QTest::newRow("German") << "de_DE";
        QTest::newRow("French") << "fr_FR";
    }
    void numbersInStatementsUseAPointWhateverTheLocale()
    {
        QFETCH(QString, locale);
        // A default-constructed QLocale copies the current default, which is put back after the
        // statement is built.
        const QLocale previous;
        // setDefault changes the locale for the whole process, so any formatting inside detailSave
        // that follows the default would show a comma here.
        QLocale::setDefault(QLocale(locale));
        statements::SavedNames names;
        names.highTemp = 50.0;
        names.lowTemp = -10.0;
        // The lines are joined so that contains() can find each limit whichever line holds it.
        const QString sql = statements::detailSave(7, 3, names).join(QLatin1Char('\n'));
        // The default is restored before the checks, because a failing QVERIFY returns at once and
        // would otherwise leave the locale changed for every later test.
        QLocale::setDefault(previous);
        // The whole number 50 must appear as '50.0', with one decimal, a point and surrounding
        // quotes.
        QVERIFY2(sql.contains(QStringLiteral(", HighTemp = '50.0'")), qPrintable(sql));
        QVERIFY2(sql.contains(QStringLiteral(", LowTemp = '-10.0'")), qPrintable(sql));
        // The final line ties the update to both identifiers, controller first and master second,
        // as passed to detailSave.
        QVERIFY(sql.endsWith(QStringLiteral("Where ControllerID = 7 And MasterID = 3")));
        // The set-point value goes into the command unquoted and with a point, two decimals kept:
        // -20.55.
        QCOMPARE(statements::setPointCommand(7, 3, -20.55).last(),
                 QStringLiteral(", @SetTemp = -20.55"));
        // The locale's own separator is read back as well as the point.
        QCOMPARE(readNumber(QStringLiteral("12,5"), QLocale(locale)),
                 locale == u"C" ? NotANumber : 12.5);
        // A point is read under every locale, so "12.5" gives 12.5 even in de_DE.
        QCOMPARE(readNumber(QStringLiteral("12.5"), QLocale(locale)), 12.5);
        // shownNumber with the C locale adds no group separator: 1234.5 stays "1234.5".
        QCOMPARE(shownNumber(1234.5, QLocale::c()), QStringLiteral("1234.5"));
    }

    void typedNamesCannotEndTheirQuotedValue()
    {
        statements::SavedNames names;
        // The name holds several single quotes followed by a statement terminator and a comment
        // marker; each quote must be doubled so the whole text stays inside one quoted value.
        names.controllerName = QStringLiteral("O'Neil's 냉동'; DROP TABLE Alarm; --");
        names.inputs[4] = QStringLiteral("'");
        const QStringList lines = statements::detailSave(1, 1, names);
        QCOMPARE(lines.at(1),
                 QStringLiteral("Set ControllerName = 'O''Neil''s 냉동''; DROP TABLE Alarm; --'"));
        QCOMPARE(lines.at(8), QStringLiteral(", In5 = ''''"));
        // The token and the title built by pushTitle are quoted the same way inside the standby
        // batch.
        const QStringList push = statements::standbyBatch(
            1, 1, true, {QStringLiteral("t'k"), statements::pushTitle("a'b", "c")});
        QCOMPARE(push.at(1),
                 QStringLiteral("Select 't''k','[a''b] : c','단말기가 사용 대기 되었습니다.', "
                                "GETDATE() from ControllerInfo"));
    }

    // Exactly five model strings count as defrost models; the match is exact, so case or a
    // trailing blank makes it fail.
    void fiveModelsByExactText_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("defrost");
        for (const char *m : {"RZ410", "RZ520", "RZ610", "RZ620", "RZ730"})
            QTest::newRow(m) << QString::fromLatin1(m) << true;
        QTest::newRow("lower case") << "rz410" << false;
        QTest::newRow("trailing blank") << "RZ410 " << false;
        QTest::newRow("other model") << "RC210" << false;
    }
    void fiveModelsByExactText()
    {
        QFETCH(QString, model);
        QFETCH(bool, defrost);
        QCOMPARE(isDefrostModel(model), defrost);
        // When the first flag is true, a defrost model gets one of two defrost texts chosen by the
        // second flag; otherwise the given state name comes back unchanged.
        QCOMPARE(operatingStateText(QStringLiteral("냉동"), model, true, true),
                 defrost ? QStringLiteral("수동제상") : QStringLiteral("냉동"));
        QCOMPARE(operatingStateText(QStringLiteral("냉동"), model, true, false),
                 defrost ? QStringLiteral("제상") : QStringLiteral("냉동"));
        // When the first flag is false, even a defrost model keeps the given state name.
        QCOMPARE(operatingStateText(QStringLiteral("냉동"), model, false, true),
                 QStringLiteral("냉동"));
    }

    // What a save writes, decided from what is stored and what the editors hold.
    void theSaveDecision_data()
    {
        QTest::addColumn<DetailCommitted>("committed");
        QTest::addColumn<DetailDraft>("draft");
        // An empty refusal means the plan was accepted.
        QTest::addColumn<QString>("refusal");
        // Whether the plan writes a ControllerInfo row.
        QTest::addColumn<bool>("update");
        QTest::addColumn<QString>("setPoint"); // the 'T' command's value, empty: none
        // The confirmation text; it is checked only for accepted plans that write something.
        QTest::addColumn<QString>("question");

        // The stored baseline that every row starts from: two inputs and two outputs named, a set
        // point of 4.0.
        DetailCommitted stored;
        stored.stored.controllerName = QStringLiteral("냉동창고1");
        stored.stored.tempName = QStringLiteral("현재온도");
        stored.stored.inputs = {"DI1", "DI2", "", "", ""};
        stored.stored.outputs = {"COMP", "FAN", "", "", ""};
        stored.setPoint = 4.0;
        // A draft whose typed names equal the stored ones; rows copy it and change one thing each.
        DetailDraft unchanged;
        unchanged.typed = stored.stored;
        const QString ask = QStringLiteral("저장하시겠습니까?");

        // Raising only the upper limit writes the row and sends no set-point command.
        DetailDraft limitOnly = unchanged;
        limitOnly.high = 40.0;
        QTest::newRow("limit only: no set point sent")
            << stored << limitOnly << QString() << true << QString() << ask;
        DetailDraft nameOnly = unchanged;
        nameOnly.typed.controllerName = QStringLiteral("새이름");
        QTest::newRow("name only") << stored << nameOnly << QString() << true << QString() << ask;
        // Retyping the stored 4.0 leaves nothing to write, so there is no update, no command and
        // no question.
        DetailDraft sameSetPoint = unchanged;
        sameSetPoint.setPoint = 4.0;
        QTest::newRow("set point typed again unchanged")
            << stored << sameSetPoint << QString() << false << QString() << QString();
        // A new set point sends only the command; the question starts with the change line
        // "4.0=>5.5" and a carriage return.
        DetailDraft newSetPoint = unchanged;
        newSetPoint.setPoint = 5.5;
        QTest::newRow("changed set point") << stored << newSetPoint << QString() << false << "5.5"
                                           << QStringLiteral("설정온도 변경 : 4.0=>5.5\r") + ask;
        // A controller with no stored set point leaves the old side of the change line empty,
        // giving "=>5.5".
        DetailCommitted neverReported = stored;
        neverReported.setPoint.reset();
        QTest::newRow("no stored set point, limit only")
            << neverReported << limitOnly << QString() << true << QString() << ask;
        QTest::newRow("no stored set point, one typed")
            << neverReported << newSetPoint << QString() << false << "5.5"
            << QStringLiteral("설정온도 변경 : =>5.5\r") + ask;
        // 31.0 is above the range's upper bound of 30.0 given at planSave, so the plan is refused
        // and writes nothing.
        DetailDraft outOfRange = unchanged;
        outOfRange.setPoint = 31.0;
        QTest::newRow("set point out of range")
            << stored << outOfRange << QStringLiteral("설정값이 범위를 초과하였습니다") << false
            << QString() << QString();
        // An upper limit of -20 is refused against the lower limit, and the refusal means nothing
        // is written.
        DetailDraft upperBelowLower = unchanged;
        upperBelowLower.high = -20.0;
        QTest::newRow("upper limit below the lower")
            << stored << upperBelowLower
            << QStringLiteral("상한온도는 하한온도보다 낮을 수 없습니다") << false << QString()
            << QString();
        // When powered off, the set point, the limit, the controller name and the output name are
        // ignored; only the temperature caption change is left, so the plan writes the row and
        // sends no command.
        DetailDraft off = newSetPoint;
        off.poweredOn = false;
        off.high = 40.0;
        off.typed.controllerName = QStringLiteral("무시");
        off.typed.outputs[0] = QStringLiteral("무시");
        off.typed.tempName = QStringLiteral("실내");
        QTest::newRow("switched off: captions and inputs only")
            << stored << off << QString() << true << QString() << ask;
        // When powered off and only a set point is typed, nothing the plan may change remains, so
        // it writes nothing and asks nothing.
        DetailDraft offUnchanged = unchanged;
        offUnchanged.poweredOn = false;
        offUnchanged.setPoint = 9.0;
        QTest::newRow("switched off, nothing it may change")
            << stored << offUnchanged << QString() << false << QString() << QString();
        // The stored name is empty and the screen shows the default name; when the draft still
        // shows it, that is not a rename, so the row keeps the empty name while the limit change
        // is written.
        DetailCommitted unnamed = stored;
        unnamed.stored.controllerName.clear();
        unnamed.defaultName = QStringLiteral("단말기11");
        DetailDraft defaultShown = limitOnly;
        defaultShown.typed.controllerName = QStringLiteral("단말기11");
        QTest::newRow("the default name stays unstored")
            << unnamed << defaultShown << QString() << true << QString() << ask;
    }
    void theSaveDecision()
    {
        QFETCH(DetailCommitted, committed);
        QFETCH(DetailDraft, draft);
        QFETCH(bool, update);
        QFETCH(QString, setPoint);
        // Every row uses the same range, from -30 to 30.
        const SavePlan plan = planSave(committed, draft, SetPointRange{-30.0, 30.0});
        QTEST(plan.refusal, "refusal");
        QCOMPARE(plan.update.has_value(), update);
        // sqlNumber shows the planned set point as statement text, for example "5.5"; an empty
        // string means no command.
        QCOMPARE(plan.setPointCommand ? sqlNumber(*plan.setPointCommand) : QString(), setPoint);
        // Refused plans and plans that write nothing are not held to a question.
        if (plan.refusal.isEmpty() && !plan.writesNothing())
            QTEST(plan.question, "question");
        if (!plan.update)
            return;
        // What is written: only what the operator could change, never the default name.
        const statements::SavedNames &row = *plan.update;
        // The name is written only when powered on and different from shownName(), the name the
        // screen shows, which is the default when none is stored; otherwise the stored name,
        // possibly empty, is kept.
        QCOMPARE(row.controllerName,
                 draft.poweredOn && draft.typed.controllerName != committed.shownName()
                     ? draft.typed.controllerName
                     : committed.stored.controllerName);
        // The temperature caption is taken from the draft even when powered off.
        QCOMPARE(row.tempName, draft.typed.tempName);
        QCOMPARE(row.outputs[0],
                 draft.poweredOn ? draft.typed.outputs[0] : committed.stored.outputs[0]);
        // The upper limit comes from the draft only when powered on and typed; otherwise the
        // stored value is kept.
        QCOMPARE(row.highTemp, draft.poweredOn ? draft.high.value_or(committed.stored.highTemp)
                                               : committed.stored.highTemp);
    }

    // A reading of the controller's row: the tiles' rules for the values, the stored set point
    // whatever the controller shows.
    void aReadingShowsTheStoredSetPoint_data()
    {
        QTest::addColumn<bool>("power");
        QTest::addColumn<int>("ageSeconds"); // -1: never reported
        QTest::addColumn<QString>("temperature");
        QTest::addColumn<QString>("setPoint");
        QTest::addColumn<QString>("state");
        // A report 10 seconds old shows the temperature and the stored state name.
        QTest::newRow("live") << true << 10 << "3.5"
                              << "4.0"
                              << "냉동";
        // After an hour of silence the temperature becomes an error text and the state is blank,
        // but the stored set point is still shown.
        QTest::newRow("silent") << true << 3600 << "ER10"
                                << "4.0"
                                << "";
        QTest::newRow("off") << false << 10 << "OFF"
                             << "4.0"
                             << "냉동";
        // A controller that never reported shows no set point, because setPointStored is false.
        QTest::newRow("never reported") << false << -1 << "OFF"
                                        << ""
                                        << "";
    }
    void aReadingShowsTheStoredSetPoint()
    {
        QFETCH(bool, power);
        QFETCH(int, ageSeconds);
        // A fixed current time makes each report's age exactly ageSeconds.
        const QDateTime now(QDate(2026, 12, 13), QTime(8, 0));
        DetailRow row;
        row.row.PowerState = power;
        row.row.Temp = 3.5;
        row.row.SetTemp = 4.0;
        row.row.HighTemp = 50.0;
        row.row.LowTemp = -10.0;
        row.row.DOut[0] = true;
        // Output 1 is on, with this colour; it is lit only in the live row.
        row.row.KColor2[0] = 0x1E90FF;
        row.stateName = QStringLiteral("냉동");
        row.detailCount = 2;
        row.setPointStored = ageSeconds >= 0;
        // When the controller never reported, CheckDate is left unset, which gives an empty
        // reportTime.
        if (ageSeconds >= 0)
            row.row.CheckDate = now.addSecs(-ageSeconds);
        const DetailReading reading = readingOf(row, now);
        QTEST(reading.temperature, "temperature");
        QTEST(reading.storedSetPoint ? shownNumber(*reading.storedSetPoint, QLocale::c())
                                     : QString(),
              "setPoint");
        QTEST(reading.operatingState, "state");
        // A lit lamp gets the colour with a full alpha byte added; off, silent and never-reported
        // rows all show the grey value instead.
        QCOMPARE(reading.outLamps[0], ageSeconds == 10 ? 0xFF1E90FFu : 0xFFD3D3D3u);
        QCOMPARE(reading.reportTime.isEmpty(), ageSeconds < 0);
    }

    void namesTheColumnsCannotHoldAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("refusal");
        // Each Korean syllable here is one QChar, so this name is exactly four characters long and
        // fits a limit of 4.
        QTest::newRow("four characters") << QStringLiteral("냉동기1") << 4 << QString();
        QTest::newRow("five characters")
            << QStringLiteral("냉동기12") << 4 << QStringLiteral("4글자를 넘을 수 없습니다.");
        // Quotes are allowed in names, because the statement builders double them.
        QTest::newRow("quotes") << QStringLiteral("O'Neil \"A\"") << 50 << QString();
        // The length check reports the column's limit in its message, for example 50.
        QTest::newRow("10,000 characters") << QString(10000, QLatin1Char('x')) << 50
                                           << QStringLiteral("50글자를 넘을 수 없습니다.");
        // Tab and line break are refused as control characters whatever the length.
        QTest::newRow("tab") << QStringLiteral("a\tb") << 50
                             << QStringLiteral("이름에 제어 문자를 넣을 수 없습니다.");
        QTest::newRow("line break") << QStringLiteral("a\nb") << 50
                                    << QStringLiteral("이름에 제어 문자를 넣을 수 없습니다.");
        // An empty name is accepted.
        QTest::newRow("empty") << QString() << 20 << QString();
    }
    void namesTheColumnsCannotHoldAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(int, maxLength);
        QFETCH(QString, refusal);
        QCOMPARE(nameRefusal(name, maxLength), refusal);
    }

    void commandQuestionsAndFlags()
    {
        // powerRequest takes the current power state and asks for its opposite: when on, it asks
        // to switch off and requests powerState false.
        QCOMPARE(powerRequest(true).question, QStringLiteral("전원을 종료하시겠습니까?"));
        QCOMPARE(powerRequest(true).powerState, false);
        QCOMPARE(powerRequest(false).question, QStringLiteral("전원을 켜시겠습니까?"));
        QCOMPARE(powerRequest(false).powerState, true);
        // defrostRequest likewise inverts: when not defrosting, it asks to start and requests
        // defrost true.
        QCOMPARE(defrostRequest(false).question(), QStringLiteral("수동 제상을 실행하시겠습니까?"));
        QCOMPARE(defrostRequest(false).defrost, true);
        QCOMPARE(defrostRequest(true).question(), QStringLiteral("제상을 중지하시겠습니까?"));
        QCOMPARE(defrostRequest(true).defrost, false);
        QCOMPARE(defrostRequest(false).sentMessage(),
                 QStringLiteral("수동 제상을 실행 하였습니다.\r시간이 다소 소요될 수 있습니다"));
        QCOMPARE(setPointChangeLine("18.0", "18.5"),
                 QStringLiteral("설정온도 변경 : 18.0=>18.5\r"));
        // An unchanged set point gives no change line at all, not a line with equal sides.
        QCOMPARE(setPointChangeLine("18.0", "18.0"), QString());
    }
};

// QTEST_GUILESS_MAIN builds a QCoreApplication-based main; the moc include is needed because the
// Q_OBJECT class lives in this .cpp.
QTEST_GUILESS_MAIN(RulesTest)
#include "tst_rules.moc"
