// The output run-time rule and its display, without widgets.
#include "data/DateTimeText.h"
#include "history/RunTimes.h"

#include <QTest>

using namespace history;

namespace {

// One sample: minutes after 2024-05-09 00:00 and whether output 1 was on.
struct Sample {
    int minute;
    bool on;
};
using Samples = QList<Sample>;

double dayOf(int minute)
{
    return data::toDayNumber(
        QDateTime(QDate(2024, 5, 9), QTime(0, 0)).addSecs(qint64(minute) * 60));
}

Samples everyMinutes(int step, int fromMinute, int toMinute, bool on = true)
{
    Samples samples;
    for (int m = fromMinute; m <= toMinute; m += step)
        samples.append({m, on});
    return samples;
}

// The samples of `counter` fed with the gap rule of their own times, as a load does.
RunTimeCounter countedWithGaps(const Samples &samples)
{
    std::vector<std::int64_t> times;
    for (const Sample &s : samples)
        times.push_back(dayMilliseconds(dayOf(s.minute)));
    RunTimeCounter counter(SampleGaps::of(times).rule());
    for (const Sample &s : samples)
        counter.add(dayOf(s.minute), s.on ? 0x01 : 0x00);
    return counter;
}

} // namespace

Q_DECLARE_METATYPE(Samples)

class RunTimesTest : public QObject {
    Q_OBJECT
private slots:
    void onSamplesAddTheirStepsWithinOneDay_data()
    {
        QTest::addColumn<Samples>("samples");
        QTest::addColumn<qint64>("milliseconds");
        QTest::addColumn<QString>("text");

        constexpr qint64 Minute = 60000;
        // 22:00 and 22:10 open the run; ten 10-minute steps on the first day, none across
        // midnight, twelve on the second.
        QTest::newRow("22:00 to 02:00 every 10 min")
            << everyMinutes(10, 22 * 60, 26 * 60) << 220 * Minute << QStringLiteral("3h 40m");
        // The first on-sample of a load marks the day and the second opens the run: a day of
        // samples adds all but its first step, never more than the period.
        QTest::newRow("a day of one-minute samples")
            << everyMinutes(1, 0, 1439) << 1438 * Minute << QStringLiteral("23h 58m");
        QTest::newRow("a day of five-minute samples")
            << everyMinutes(5, 0, 1435) << 1430 * Minute << QStringLiteral("23h 50m");
        // Later days add from their first sample on: the run stays open across midnight.
        QTest::newRow("a week of one-minute samples")
            << everyMinutes(1, 0, 7 * 1440 - 1) << (1438 + 6 * 1439) * Minute
            << QStringLiteral("167h 52m");
        // No samples from 14:00 to 14:16: the 18 minutes from 13:59 to 14:17 count as one.
        QTest::newRow("a gap with the output on at both ends")
            << everyMinutes(1, 0, 839) + everyMinutes(1, 857, 1439) << 1421 * Minute
            << QStringLiteral("23h 41m");
        // On until a 3-hour gap, off after it: the run ends there and the gap adds nothing.
        QTest::newRow("the output off after a gap")
            << everyMinutes(1, 600, 660) + everyMinutes(1, 840, 900, false) << 59 * Minute
            << QStringLiteral("0h 59m");
        QTest::newRow("a single on-sample between offs")
            << Samples{{600, true}, {610, false}, {620, true}, {630, false}} << qint64(0)
            << QStringLiteral("0h 0m");
        // After an off-sample a same-day on-sample opens a new run without adding.
        QTest::newRow("off ends the run") << Samples{{600, true},  {610, true}, {620, true},
                                                     {630, false}, {640, true}, {650, true}}
                                          << 20 * Minute << QStringLiteral("0h 20m");
    }
    void onSamplesAddTheirStepsWithinOneDay()
    {
        QFETCH(Samples, samples);
        QFETCH(qint64, milliseconds);
        QFETCH(QString, text);
        const RunTimeCounter counter = countedWithGaps(samples);
        QCOMPARE(counter.milliseconds(1), milliseconds);
        QCOMPARE(runTimeText(counter.milliseconds(1)), text);
        for (int k = 2; k <= 5; ++k)
            QCOMPARE(counter.milliseconds(k), qint64(0));
    }

    void outputsCountIndependently()
    {
        RunTimeCounter counter;
        counter.add(dayOf(600), 0b00101);
        counter.add(dayOf(660), 0b00101);
        counter.add(dayOf(720), 0b00100);
        counter.add(dayOf(780), 0b10100);
        QCOMPARE(counter.milliseconds(1), qint64(0));
        QCOMPARE(counter.milliseconds(3), qint64(2 * 3600000));
        QCOMPARE(counter.milliseconds(5), qint64(0));
    }

    void minutesAreShownRounded_data()
    {
        QTest::addColumn<qint64>("milliseconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("a whole day") << qint64(86400000) << QStringLiteral("24h 0m");
        QTest::newRow("59.5 rounds up to even") << qint64(3570000) << QStringLiteral("1h 0m");
        QTest::newRow("60.5 rounds down to even") << qint64(3630000) << QStringLiteral("1h 0m");
        QTest::newRow("under half a minute") << qint64(29999) << QStringLiteral("0h 0m");
        QTest::newRow("1,234 minutes") << qint64(1234 * 60000) << QStringLiteral("20h 34m");
        QTest::newRow("thousands of hours") << qint64(90000) * 60000 << QStringLiteral("1,500h 0m");
    }
    void minutesAreShownRounded()
    {
        QFETCH(qint64, milliseconds);
        QFETCH(QString, text);
        QCOMPARE(runTimeText(milliseconds), text);
    }
};

QTEST_GUILESS_MAIN(RunTimesTest)
#include "tst_runtimes.moc"
