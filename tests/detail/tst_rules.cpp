#include "detail/DetailRules.h"
#include "detail/DetailStatements.h"

#include <QtTest>

using namespace detail;

// The widget-free rules and statement builders of the detail screen.
class RulesTest : public QObject {
    Q_OBJECT

private slots:
    void typedNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value"); // NotANumber when refused
        QTest::newRow("empty") << "" << NotANumber;
        QTest::newRow("letters") << "abc" << NotANumber;
        QTest::newRow("99999 itself") << "99999" << NotANumber;
        QTest::newRow("exponent") << "1e3" << NotANumber;
        QTest::newRow("blanks around") << " 5 " << 5.0;
        QTest::newRow("full-width digit") << QStringLiteral("５") << NotANumber;
        QTest::newRow("group separator") << "1,000.5" << NotANumber;
        QTest::newRow("infinity") << "inf" << NotANumber;
        QTest::newRow("negative with decimals") << "-10.25" << -10.25;
        QTest::newRow("leading point") << ".5" << 0.5;
        QTest::newRow("two points") << "1.2.3" << NotANumber;
    }
    void typedNumbers()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(readNumber(text, QLocale::c()), value);
    }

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
        const QLocale previous;
        QLocale::setDefault(QLocale(locale));
        statements::SavedNames names;
        names.highTemp = 50.0;
        names.lowTemp = -10.0;
        const QString sql = statements::detailSave(7, names).join(QLatin1Char('\n'));
        QLocale::setDefault(previous);
        QVERIFY2(sql.contains(QStringLiteral(", HighTemp = N'50.0'")), qPrintable(sql));
        QVERIFY2(sql.contains(QStringLiteral(", LowTemp = N'-10.0'")), qPrintable(sql));
        QVERIFY(sql.endsWith(QStringLiteral("Where ControllerID = 7")));
        // The locale's own separator is read back as well as the point.
        QCOMPARE(readNumber(QStringLiteral("12,5"), QLocale(locale)),
                 locale == u"C" ? NotANumber : 12.5);
        QCOMPARE(readNumber(QStringLiteral("12.5"), QLocale(locale)), 12.5);
        QCOMPARE(shownNumber(1234.5, QLocale::c()), QStringLiteral("1234.5"));
    }

    void typedNamesCannotEndTheirQuotedValue()
    {
        statements::SavedNames names;
        names.controllerName = QStringLiteral("O'Neil's 냉동'; DROP TABLE Alarm; --");
        names.inputs[4] = QStringLiteral("'");
        const QStringList lines = statements::detailSave(1, names);
        QCOMPARE(lines.at(1),
                 QStringLiteral("Set ControllerName = N'O''Neil''s 냉동''; DROP TABLE Alarm; --'"));
        QCOMPARE(lines.at(8), QStringLiteral(", In5 = N''''"));
        const QStringList push =
            statements::pushRow(QStringLiteral("t'k"), statements::pushTitle("a'b", "c"), "m");
        QCOMPARE(push.at(1), QStringLiteral("Values(N't''k'"));
        QCOMPARE(push.at(2), QStringLiteral(",N'[a''b] : c',N'm', GETDATE())"));
    }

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
        QCOMPARE(operatingStateText(QStringLiteral("냉동"), model, true, true),
                 defrost ? QStringLiteral("수동제상") : QStringLiteral("냉동"));
        QCOMPARE(operatingStateText(QStringLiteral("냉동"), model, true, false),
                 defrost ? QStringLiteral("제상") : QStringLiteral("냉동"));
        QCOMPARE(operatingStateText(QStringLiteral("냉동"), model, false, true),
                 QStringLiteral("냉동"));
    }

    void operatingStateConstrainsTheModelsOutputsOnly()
    {
        const std::array<quint32, 5> lamps = {0xFF1E90FF, LampOff, 0xFFFF8C00, 0xFFFFD700, LampOff};
        QCOMPARE(statements::operatingState(3, QStringLiteral("41"), 2, lamps),
                 QStringList({"select top(3) * from ModelDetail", "Where ModelID = 41",
                              "And K1 = 1", "And K2 = 0"}));
        QCOMPARE(
            statements::operatingState(1, QStringLiteral("41"), 5, lamps).mid(2),
            QStringList({"And K1 = 1", "And K2 = 0", "And K3 = 1", "And K4 = 1", "And K5 = 0"}));
        // A model number that is not a number never becomes part of the statement.
        QCOMPARE(statements::operatingState(1, QStringLiteral("1 or 1=1"), 0, lamps).at(1),
                 QStringLiteral("Where ModelID = N'1 or 1=1'"));
    }

    void namesTheColumnsCannotHoldAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("four characters") << QStringLiteral("냉동기1") << 4 << QString();
        QTest::newRow("five characters")
            << QStringLiteral("냉동기12") << 4 << QStringLiteral("4글자를 넘을 수 없습니다.");
        QTest::newRow("quotes") << QStringLiteral("O'Neil \"A\"") << 50 << QString();
        QTest::newRow("10,000 characters") << QString(10000, QLatin1Char('x')) << 50
                                           << QStringLiteral("50글자를 넘을 수 없습니다.");
        QTest::newRow("tab") << QStringLiteral("a\tb") << 50
                             << QStringLiteral("이름에 제어 문자를 넣을 수 없습니다.");
        QTest::newRow("line break") << QStringLiteral("a\nb") << 50
                                    << QStringLiteral("이름에 제어 문자를 넣을 수 없습니다.");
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
        QCOMPARE(powerRequest(true).question, QStringLiteral("전원을 종료하시겠습니까?"));
        QCOMPARE(powerRequest(true).powerState, false);
        QCOMPARE(powerRequest(false).question, QStringLiteral("전원을 켜시겠습니까?"));
        QCOMPARE(powerRequest(false).powerState, true);
        QCOMPARE(defrostRequest(false).question(), QStringLiteral("수동 제상을 실행하시겠습니까?"));
        QCOMPARE(defrostRequest(false).defrost, true);
        QCOMPARE(defrostRequest(true).question(), QStringLiteral("제상을 중지하시겠습니까?"));
        QCOMPARE(defrostRequest(true).defrost, false);
        QCOMPARE(defrostRequest(false).sentMessage(),
                 QStringLiteral("수동 제상을 실행 하였습니다.\r시간이 다소 소요될 수 있습니다"));
        QCOMPARE(setPointChangeLine("18.0", "18.5"),
                 QStringLiteral("설정온도 변경 : 18.0=>18.5\r"));
        QCOMPARE(setPointChangeLine("18.0", "18.0"), QString());
    }
};

QTEST_GUILESS_MAIN(RulesTest)
#include "tst_rules.moc"
