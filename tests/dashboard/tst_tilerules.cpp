// The tile rules, the sound decisions and the page count, without widgets.
#include "dashboard/ControllerSummary.h"
#include "dashboard/SoundRules.h"
#include "dashboard/Statements.h"
#include "dashboard/TileRules.h"

#include <QLocale>
#include <QTest>

using namespace dashboard;
using State = app::AlarmPlayer::State;

// Registers these enums as metatypes so they can serve as QTest data columns and be read with
// QFETCH and QTEST.
Q_DECLARE_METATYPE(dashboard::LinkAge)
Q_DECLARE_METATYPE(dashboard::SoundRequest)
Q_DECLARE_METATYPE(dashboard::PlayerCommand)
Q_DECLARE_METATYPE(app::AlarmPlayer::State)

namespace {

// A fixed "now". Every age in these tests is an offset from it, so results never depend on the
// wall clock.
const QDateTime Now(QDate(2026, 12, 12), QTime(12, 0));

// A fresh, switched-on controller inside its limits, with its alarm flag set.
TileRow freshRow()
{
    // Starts from a default TileRow and fills in only the fields the rules read.
    TileRow row;
    row.ControllerID = 7;
    row.ControllerName = QStringLiteral("냉동창고");
    // Ten seconds is well inside the Fresh threshold.
    row.CheckDate = Now.addSecs(-10);
    row.PowerState = true;
    row.Temp = 3.5;
    row.SetTemp = 2.0;
    // Limits of 50 and -10. Temp 3.5 and set point 2.0 sit inside them.
    row.HighTemp = 50.0;
    row.LowTemp = -10.0;
    row.Alarm = true;
    // "000" is the no-error code; "001" is what the rules treat as a sensor error.
    row.Err = QStringLiteral("000");
    row.InCount = 3;
    row.OutCount = 4;
    return row;
}

// The tile's previous value and set-point texts. Because the value is not "ER10", the lamps are
// not forced grey.
const TileTexts LiveTexts{QStringLiteral("3.0"), QStringLiteral("2.0")};

} // namespace

// Tests the pure rules behind a tile, the alarm sound and the page count, feeding plain rows and a
// fixed time.
class TileRulesTest : public QObject {
    Q_OBJECT
private slots:
    // The thresholds are fractions of a day. The millisecond values sit exactly on each
    // rounded-down boundary and one millisecond past it.
    void linkAgeFollowsTheDecimalThresholds_data()
    {
        QTest::addColumn<qint64>("ageMs");
        QTest::addColumn<LinkAge>("expected");
        // 0.0034722 day = 299998.08 ms, 0.0069444 day = 599996.16 ms, 0.0208332 day = 1799988.48
        // ms.
        QTest::newRow("just now") << qint64(0) << LinkAge::Fresh;
        // A report time after now is treated as fresh, not as an error.
        QTest::newRow("from the future") << qint64(-60000) << LinkAge::Fresh;
        QTest::newRow("exactly 0.0034722 day") << qint64(299998) << LinkAge::Fresh;
        // 299999 ms exceeds 299998.08 ms, so it falls into Weak.
        QTest::newRow("just past 0.0034722") << qint64(299999) << LinkAge::Weak;
        QTest::newRow("0.0069444 day") << qint64(599996) << LinkAge::Weak;
        // 599997 ms exceeds 599996.16 ms, moving into Weakest.
        QTest::newRow("just past 0.0069444") << qint64(599997) << LinkAge::Weakest;
        QTest::newRow("20 minutes") << qint64(20 * 60000) << LinkAge::Weakest;
        QTest::newRow("0.0208332 day") << qint64(1799988) << LinkAge::Weakest;
        // 1799989 ms exceeds 1799988.48 ms, so the link counts as Lost.
        QTest::newRow("just past 0.0208332") << qint64(1799989) << LinkAge::Lost;
        QTest::newRow("an hour") << qint64(3600000) << LinkAge::Lost;
    }
    // linkAge takes the report time and the current time; the age is now minus the report time.
    void linkAgeFollowsTheDecimalThresholds()
    {
        QFETCH(qint64, ageMs);
        QFETCH(LinkAge, expected);
        QCOMPARE(linkAge(Now.addMSecs(-ageMs), Now), expected);
    }

    // A controller that never reported has an invalid QDateTime, which counts as Lost.
    void neverReportedIsLost() { QCOMPARE(linkAge(QDateTime(), Now), LinkAge::Lost); }

    // Power, link age, sensor error and limits: the value and set-point texts, the hint, the slot.
    void valueTexts_data()
    {
        // int(look.link) gives 3 for Fresh, 2 for Weak (7 minutes), 1 for Weakest (20 minutes) and
        // 0 for Lost (an hour).
        QTest::addColumn<bool>("power");
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<double>("temp");
        QTest::addColumn<QString>("err");
        QTest::addColumn<QString>("expectedTemp");
        QTest::addColumn<QString>("expectedSet");
        QTest::addColumn<bool>("live"); // hint and SlotSetTemp written
        QTest::addColumn<int>("picture");

        QTest::newRow("fresh, on") << true << 10 << 3.5 << "000"
                                   << "3.5"
                                   << "2.0" << true << 3;
        QTest::newRow("fresh, on, negative") << true << 10 << -8.26 << "000"
                                             << "-8.3"
                                             << "2.0" << true << 3;
        // Power off shows "OFF" on both lines, whatever the link age.
        QTest::newRow("fresh, off") << false << 10 << 3.5 << "000"
                                    << "OFF"
                                    << "OFF" << false << 3;
        // A stale link while on replaces the value with "ER10" and the set point with the
        // lost-link text.
        QTest::newRow("7 minutes, on") << true << 420 << 3.5 << "000"
                                       << "ER10"
                                       << "연결끊김" << false << 2;
        QTest::newRow("20 minutes, on") << true << 1200 << 3.5 << "000"
                                        << "ER10"
                                        << "연결끊김" << false << 1;
        // Power off outranks the lost link: "OFF" is still shown on both lines.
        QTest::newRow("an hour, off") << false << 3600 << 3.5 << "000"
                                      << "OFF"
                                      << "OFF" << false << 0;
        // Above the high limit, the over-temperature text replaces the lost-link text on the
        // set-point line. The value line still shows "ER10".
        QTest::newRow("silent, on, above") << true << 3600 << 60.0 << "000"
                                           << "ER10"
                                           << "온도과도상승" << false << 0;
        QTest::newRow("silent, off, above") << false << 3600 << 60.0 << "000"
                                            << "OFF"
                                            << "온도과도상승" << false << 0;
        // Below the low limit, the value is still shown, and the under-temperature text takes the
        // set-point line.
        QTest::newRow("fresh, on, below") << true << 10 << -12.0 << "000"
                                          << "-12.0"
                                          << "온도과도하강" << true << 3;
        // The limits are strict: a value equal to either one is in range.
        QTest::newRow("equal to high") << true << 10 << 50.0 << "000"
                                       << "50.0"
                                       << "2.0" << true << 3;
        QTest::newRow("equal to low") << true << 10 << -10.0 << "000"
                                      << "-10.0"
                                      << "2.0" << true << 3;
        QTest::newRow("sensor error") << true << 10 << 3.5 << "001"
                                      << "ER1"
                                      << "SENSOR ERROR" << true << 3;
        // A sensor error wins over an out-of-range value, so 99.0 still shows "ER1".
        QTest::newRow("sensor error beats limits") << true << 10 << 99.0 << "001"
                                                   << "ER1"
                                                   << "SENSOR ERROR" << true << 3;
        // Only "001" is a sensor error; "010" leaves the value shown normally.
        QTest::newRow("other error code") << true << 10 << 3.5 << "010"
                                          << "3.5"
                                          << "2.0" << true << 3;
    }
    void valueTexts()
    {
        QFETCH(bool, power);
        QFETCH(int, ageSeconds);
        QFETCH(double, temp);
        QFETCH(QString, err);
        TileRow row = freshRow();
        row.PowerState = power;
        row.CheckDate = Now.addSecs(-ageSeconds);
        row.Temp = temp;
        row.Err = err;
        // Page 1, tile 1 and notify 1; only the row fields changed above differ between data rows.
        const TileLook look = tileLook(row, LiveTexts, Now, 1, 1, 1);
        QTEST(look.temp, "expectedTemp");
        QTEST(look.setTemp, "expectedSet");
        QTEST(int(look.link), "picture");
    }

    // What a click hands to the detail screen: the controller, its tile, and for an unnamed one
    // the positional name it is shown with, marked as not its own.
    void theSummaryOfATile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("named");
        QTest::newRow("named") << "냉동창고" << 1 << "냉동창고" << true;
        // Unnamed on page 2, tile 11: (2 − 1) × 12 + 11 = 23. The summary marks that name as not
        // its own.
        QTest::newRow("unnamed on page 2") << "" << 2 << "단말기23" << false;
    }
    void theSummaryOfATile()
    {
        QFETCH(QString, name);
        QFETCH(int, page);
        TileRow row = freshRow();
        row.ControllerName = name;
        row.ControllerModel = QStringLiteral("RZ410");
        // The summary is built from the row together with its computed look, and carries the tile
        // number passed in.
        const ControllerSummary summary =
            summarize(row, tileLook(row, LiveTexts, Now, page, 11, 1), 11);
        QCOMPARE(summary.controllerId, 7);
        QCOMPARE(summary.tile, 11);
        QTEST(summary.shownName, "shown");
        QTEST(summary.named, "named");
        QCOMPARE(summary.model, QStringLiteral("RZ410"));
    }

    void defaultNamesRunOnAcrossPages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("tile");
        QTest::addColumn<QString>("expected");
        // Default names run on across pages at twelve tiles each. Page 3, tile 5 gives 2 × 12 + 5
        // = 29.
        QTest::newRow("page 1, tile 12") << "" << 1 << 12 << "단말기12";
        QTest::newRow("page 2, tile 1") << "" << 2 << 1 << "단말기13";
        QTest::newRow("page 3, tile 5") << "" << 3 << 5 << "단말기29";
        // A controller's own name is kept regardless of page and tile.
        QTest::newRow("named") << "냉장고 A" << 2 << 1 << "냉장고 A";
    }
    void defaultNamesRunOnAcrossPages()
    {
        QFETCH(QString, name);
        QFETCH(int, page);
        QFETCH(int, tile);
        TileRow row = freshRow();
        row.ControllerName = name;
        QTEST(tileLook(row, LiveTexts, Now, page, tile, 1).name, "expected");
    }

    // Lamp colours; a tile that still reads "ER10" from the last refresh keeps grey lamps once.
    void lamps_data()
    {
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<QString>("previousTemp");
        QTest::addColumn<bool>("grey");
        // A tile previously showing "OFF" is not grey now; only a previous "ER10" is.
        QTest::newRow("fresh, live before") << 10 << "3.0" << false;
        // Although the link is fresh now, "ER10" left from the last refresh still greys the lamps
        // for this one look.
        QTest::newRow("fresh, silent before") << 10 << "ER10" << true;
        QTest::newRow("silent now") << 1200 << "3.0" << true;
        QTest::newRow("fresh, off before") << 10 << "OFF" << false;
    }
    void lamps()
    {
        QFETCH(int, ageSeconds);
        QFETCH(QString, previousTemp);
        TileRow row = freshRow();
        row.CheckDate = Now.addSecs(-ageSeconds);
        // Inputs 1 and 3 are lit. Outputs 1 and 5 are lit, and their colours come from KColor2.
        row.DIn = {true, false, true, false, false};
        row.DOut = {true, false, false, false, true};
        row.KColor2 = {0x1E90FF, 0, 0, 0, 0x123456};
        const TileLook look = tileLook(row, {previousTemp, QStringLiteral("2.0")}, Now, 1, 1, 1);
        QFETCH(bool, grey);
        if (grey) {
            for (std::size_t i = 0; i < 5; ++i) {
                QCOMPARE(look.inLamps[i], colours::Inactive);
                QCOMPARE(look.outLamps[i], colours::Inactive);
            }
        } else {
            // A lit input gets the fixed colour 0xFFADFF2F.
            QCOMPARE(look.inLamps[0], dashboard::Argb(0xFFADFF2F));
            QCOMPARE(look.inLamps[1], colours::Inactive);
            QCOMPARE(look.inLamps[2], dashboard::Argb(0xFFADFF2F));
            // A lit output takes its KColor2 value with alpha 0xFF added, so 0x1E90FF becomes
            // 0xFF1E90FF.
            QCOMPARE(look.outLamps[0], dashboard::Argb(0xFF1E90FF));
            QCOMPARE(look.outLamps[1], colours::Inactive);
            QCOMPARE(look.outLamps[4], dashboard::Argb(0xFF123456));
        }
    }

    // Captions and the output strip from the counts; output cells placed by their position.
    void strips_data()
    {
        QTest::addColumn<int>("inCount");
        QTest::addColumn<int>("outCount");
        QTest::addColumn<QString>("inputCaption");
        QTest::addColumn<bool>("outputShown");
        QTest::newRow("3 / 4") << 3 << 4 << "입력" << true;
        // No inputs clears the input caption but still shows the output strip.
        QTest::newRow("no inputs") << 0 << 2 << "" << true;
        // No outputs hides the output strip and clears its caption.
        QTest::newRow("no outputs") << 2 << 0 << "입력" << false;
        // A count above five still shows the output strip.
        QTest::newRow("7 outputs") << 2 << 7 << "입력" << true;
    }
    void strips()
    {
        QFETCH(int, inCount);
        QFETCH(int, outCount);
        TileRow row = freshRow();
        row.InCount = inCount;
        row.OutCount = outCount;
        const TileLook look = tileLook(row, LiveTexts, Now, 1, 1, 1);
        QTEST(look.inputCaption, "inputCaption");
        QTEST(look.outputShown, "outputShown");
        // The output caption appears exactly when the strip is shown.
        QCOMPARE(look.outputCaption, look.outputShown ? QStringLiteral("출력") : QString());
    }

    void outputPositions()
    {
        TileRow row = freshRow();
        // Valid positions are 1 to 5. Position 1 is MostLeft, 2 is Left and 5 is MostRight, while
        // 0 and 9 give no alignment.
        row.KIndex = {5, 2, 0, 9, 1};
        const TileLook look = tileLook(row, LiveTexts, Now, 1, 1, 1);
        QCOMPARE(look.outAlign[0], std::optional(CellAlign::MostRight));
        QCOMPARE(look.outAlign[1], std::optional(CellAlign::Left));
        QVERIFY(!look.outAlign[2]); // out of range: the cell stays where it is
        QVERIFY(!look.outAlign[3]);
        QCOMPARE(look.outAlign[4], std::optional(CellAlign::MostLeft));
    }

    void countTable_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("shown");   // cells shown, as digits
        QTest::addColumn<QString>("resized"); // cells given W / count
        // With five cells the middle cell 3 keeps its size, and cells 1, 2, 4 and 5 are resized.
        QTest::newRow("5") << 5 << "12345"
                           << "1245";
        // With four cells, cells 1, 2 and 4 are resized and cell 3 is not.
        QTest::newRow("4") << 4 << "1234"
                           << "124";
        QTest::newRow("3") << 3 << "123"
                           << "12";
        QTest::newRow("2") << 2 << "12"
                           << "12";
        QTest::newRow("1") << 1 << "1"
                           << "1";
        // Counts outside 1 to 5, here 0, -1 and 7, show no cell at all.
        QTest::newRow("0") << 0 << ""
                           << "";
        QTest::newRow("-1") << -1 << ""
                            << "";
        QTest::newRow("7") << 7 << ""
                           << "";
    }
    void countTable()
    {
        QFETCH(int, count);
        const StripLayout layout = stripLayoutFor(count);
        QString shown, resized;
        // Builds a digit string of the shown and the resized cells, so each row compares two short
        // strings.
        for (int i = 0; i < 5; ++i) {
            if (layout.shown[std::size_t(i)])
                shown += QString::number(i + 1);
            if (layout.resized[std::size_t(i)])
                resized += QString::number(i + 1);
        }
        QTEST(shown, "shown");
        QTEST(resized, "resized");
    }

    // The alarm decision of a filled tile.
    void alarmLook_data()
    {
        QTest::addColumn<int>("notify");
        QTest::addColumn<bool>("alarmFlag");
        QTest::addColumn<bool>("power");
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<double>("temp");
        QTest::addColumn<QString>("err");
        QTest::addColumn<bool>("raised"); // overlay, icon and page alarm
        QTest::addColumn<SoundRequest>("sound");

        // notify 1 is the only setting tested that lets an alarm through.
        QTest::newRow("all well") << 1 << true << true << 10 << 3.5 << "000" << false
                                  << SoundRequest::None;
        // A sensor error asks for a full restart of the sound.
        QTest::newRow("sensor error")
            << 1 << true << true << 10 << 3.5 << "001" << true << SoundRequest::FullStart;
        // A lost or stale link asks only for the sound to resume.
        QTest::newRow("silent 7 minutes")
            << 1 << true << true << 420 << 3.5 << "000" << true << SoundRequest::Resume;
        // When the link is lost and the value is above the limit, the link wins, so the request is
        // Resume, not FullStart.
        QTest::newRow("silent and above: lost first")
            << 1 << true << true << 3600 << 60.0 << "000" << true << SoundRequest::Resume;
        QTest::newRow("above") << 1 << true << true << 10 << 50.1 << "000" << true
                               << SoundRequest::FullStart;
        QTest::newRow("below") << 1 << true << true << 10 << -10.1 << "000" << true
                               << SoundRequest::FullStart;
        // Equal to the limit raises nothing, consistent with the strict limits in valueTexts.
        QTest::newRow("equal to high")
            << 1 << true << true << 10 << 50.0 << "000" << false << SoundRequest::None;
        // A switched-off controller with a lost link raises no alarm.
        QTest::newRow("off and silent")
            << 1 << true << false << 3600 << 3.5 << "000" << false << SoundRequest::None;
        // Out-of-range limits still raise an alarm and a full start when power is off.
        QTest::newRow("off, silent, above")
            << 1 << true << false << 3600 << 60.0 << "000" << true << SoundRequest::FullStart;
        // The controller's own Alarm flag off suppresses even a sensor error above the limit.
        QTest::newRow("own flag off")
            << 1 << false << true << 10 << 99.0 << "001" << false << SoundRequest::None;
        // notify 0 and notify 2 both suppress everything.
        QTest::newRow("switch off")
            << 0 << true << true << 10 << 99.0 << "001" << false << SoundRequest::None;
        QTest::newRow("switch 2") << 2 << true << true << 10 << 99.0 << "000" << false
                                  << SoundRequest::None;
    }
    void alarmLook()
    {
        QFETCH(int, notify);
        QFETCH(bool, alarmFlag);
        QFETCH(bool, power);
        QFETCH(int, ageSeconds);
        QFETCH(double, temp);
        QFETCH(QString, err);
        TileRow row = freshRow();
        row.Alarm = alarmFlag;
        row.PowerState = power;
        row.CheckDate = Now.addSecs(-ageSeconds);
        row.Temp = temp;
        row.Err = err;
        const TileLook look = tileLook(row, LiveTexts, Now, 1, 1, notify);
        QFETCH(bool, raised);
        QCOMPARE(look.alarmOverlay, raised);
        QCOMPARE(look.showAlarmIcon, raised);
        // The overlay, the alarm icon and the page alarm must always agree.
        QCOMPARE(look.raisesPageAlarm, raised);
        QTEST(look.sound, "sound");
    }

    void soundDecisions_data()
    {
        QTest::addColumn<SoundRequest>("request");
        QTest::addColumn<State>("state");
        QTest::addColumn<PlayerCommand>("expected");
        // FullStart loads and plays unless the sound is already playing.
        QTest::newRow("full start, unavailable")
            << SoundRequest::FullStart << State::Unavailable << PlayerCommand::LoadAndPlay;
        QTest::newRow("full start, stopped")
            << SoundRequest::FullStart << State::Stopped << PlayerCommand::LoadAndPlay;
        QTest::newRow("full start, playing")
            << SoundRequest::FullStart << State::Playing << PlayerCommand::None;
        // Resume only plays a stopped sound; an unavailable player gets no command.
        QTest::newRow("resume, unavailable")
            << SoundRequest::Resume << State::Unavailable << PlayerCommand::None;
        QTest::newRow("resume, stopped")
            << SoundRequest::Resume << State::Stopped << PlayerCommand::Play;
        QTest::newRow("resume, playing")
            << SoundRequest::Resume << State::Playing << PlayerCommand::None;
        QTest::newRow("none, stopped")
            << SoundRequest::None << State::Stopped << PlayerCommand::None;
    }
    void soundDecisions()
    {
        QFETCH(SoundRequest, request);
        QFETCH(State, state);
        QTEST(soundCommand(request, state), "expected");
    }

    void stopOnlyStopsAPlayingSound()
    {
        // Stop is issued only while the sound is playing.
        QCOMPARE(stopCommand(State::Playing), PlayerCommand::Stop);
        QCOMPARE(stopCommand(State::Stopped), PlayerCommand::None);
        QCOMPARE(stopCommand(State::Unavailable), PlayerCommand::None);
    }

    void pageCountCountsTheControllers_data()
    {
        QTest::addColumn<qint64>("controllers");
        QTest::addColumn<int>("pages");
        // Zero controllers still give one page.
        QTest::newRow("none") << qint64(0) << 1;
        QTest::newRow("1") << qint64(1) << 1;
        QTest::newRow("12") << qint64(12) << 1;
        QTest::newRow("13") << qint64(13) << 2;
        QTest::newRow("24") << qint64(24) << 2;
        QTest::newRow("25") << qint64(25) << 3;
        // Twelve per page, rounded up: 10000 / 12 = 833.33, so 834 pages.
        QTest::newRow("10000") << qint64(10000) << 834;
    }
    void pageCountCountsTheControllers()
    {
        QFETCH(qint64, controllers);
        QTEST(int(pageCountFor(controllers)), "pages");
    }

    void valuesReadWithOneDecimal()
    {
        // -0.04 rounds to zero and is shown without a minus sign.
        QCOMPARE(formatValue(-0.04), QStringLiteral("0.0"));
        QCOMPARE(formatValue(-5.0), QStringLiteral("-5.0"));
        QCOMPARE(formatValue(12.0), QStringLiteral("12.0"));
        // The locale's decimal separator, never a group separator.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea));
        // The Korean locale uses no group separator, so 1234.56 is shown as "1234.6".
        QCOMPARE(formatValue(1234.56), QStringLiteral("1234.6"));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // The German locale gives a comma as the decimal separator.
        QCOMPARE(formatValue(-1234.56), QStringLiteral("-1234,6"));
        QCOMPARE(formatValue(-0.04), QStringLiteral("0,0"));
        QLocale::setDefault(before);
    }
};

// Runs the tests under a QCoreApplication, with no widgets.
QTEST_GUILESS_MAIN(TileRulesTest)
#include "tst_tilerules.moc"
