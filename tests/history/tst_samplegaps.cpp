// The gap rule on its own.
#include "history/SampleGaps.h"

#include <QTest>

using namespace history;

namespace {

using Times = std::vector<std::int64_t>;
using Gaps = std::vector<SampleGap>;

// Times are in milliseconds.
constexpr std::int64_t Second = 1000;
constexpr std::int64_t Minute = 60 * Second;

// Turns whole minutes into milliseconds, for example {0, 1} into {0, 60000}.
Times minutes(std::initializer_list<std::int64_t> values)
{
    Times times;
    for (std::int64_t m : values)
        times.push_back(m * Minute);
    return times;
}

} // namespace

Q_DECLARE_METATYPE(Times)
Q_DECLARE_METATYPE(Gaps)

class SampleGapsTest : public QObject {
    Q_OBJECT
private slots:
    void gapsAreLongerThanThreeMedianIntervals_data()
    {
        QTest::addColumn<Times>("times");
        QTest::addColumn<qint64>("interval");
        QTest::addColumn<Gaps>("gaps");

        // Differences of 1, 1, 1, 18 and 1 minutes have a median of 1. Only the 18 exceeds 3 × 1,
        // so row 4 ends a gap. The gap starts one interval after the last sample, at 3 + 1 = 4
        // minutes, and ends at the 21-minute sample.
        QTest::newRow("an outage") << minutes({0, 1, 2, 3, 21, 22}) << qint64(Minute)
                                   << Gaps{{4, 4 * Minute, 21 * Minute}};
        // A 2-minute difference is within three intervals, so a single missed sample is no gap.
        QTest::newRow("one missed sample") << minutes({0, 1, 2, 4, 5}) << qint64(Minute) << Gaps{};
        // A difference of exactly three intervals is not a gap: the rule is strictly longer than.
        QTest::newRow("exactly three intervals")
            << minutes({0, 1, 2, 3, 6, 7}) << qint64(Minute) << Gaps{};
        // One second more than three intervals is enough, and the gap again starts at 4 minutes.
        QTest::newRow("three intervals and a second")
            << Times{0, Minute, 2 * Minute, 3 * Minute, 6 * Minute + Second, 7 * Minute + Second}
            << qint64(Minute) << Gaps{{4, 4 * Minute, 6 * Minute + Second}};
        // With fewer than two samples there are no differences, and the interval is 0.
        QTest::newRow("one sample") << minutes({5}) << qint64(0) << Gaps{};
        QTest::newRow("no sample") << Times{} << qint64(0) << Gaps{};
        // A single difference is its own median and can never exceed three times itself.
        QTest::newRow("two samples far apart")
            << minutes({0, 600}) << qint64(600 * Minute) << Gaps{};
        // Four differences 5, 5, 10, 100: the median is the mean of 5 and 10.
        QTest::newRow("an even count of differences")
            << Times{0, 5 * Second, 10 * Second, 20 * Second, 120 * Second} << qint64(7500)
            << Gaps{{4, 27500, 120 * Second}};
        // The differences are seven of 5 minutes, one of 45 and one of 125, so the median is 5 and
        // the threshold is 15. The gaps end at rows 4 and 8 and start at 15 + 5 = 20 and 75 + 5 =
        // 80 minutes.
        QTest::newRow("two outages")
            << minutes({0, 5, 10, 15, 60, 65, 70, 75, 200, 205}) << qint64(5 * Minute)
            << Gaps{{4, 20 * Minute, 60 * Minute}, {8, 80 * Minute, 200 * Minute}};
    }
    void gapsAreLongerThanThreeMedianIntervals()
    {
        QFETCH(Times, times);
        QFETCH(qint64, interval);
        QFETCH(Gaps, gaps);
        // endingAt looks a gap up by the row that ends it. No case in the table has a gap ending
        // at row 1, including the cases with fewer than two rows.
        const SampleGaps found = SampleGaps::of(times);
        QCOMPARE(found.rule().intervalMs(), interval);
        QCOMPARE(found.list(), gaps);
        for (const SampleGap &gap : gaps)
            QVERIFY(found.endingAt(gap.row) && *found.endingAt(gap.row) == gap);
        QVERIFY(!found.endingAt(1));
    }

    void dayNumbersGiveTheSameGaps()
    {
        // 2024-05-09 00:00 as a day number; one-minute samples with a 3-hour hole.
        const double start = 45421.0;
        std::vector<double> days;
        for (int m = 0; m < 60; ++m)
            days.push_back(start + m / 1440.0);
        for (int m = 240; m < 300; ++m)
            days.push_back(start + m / 1440.0);
        // Day numbers are converted to milliseconds first. The one-minute steps, though inexact as
        // fractions of a day, still give a median of exactly one minute.
        const SampleGaps found = SampleGaps::ofDays(days);
        QCOMPARE(found.rule().intervalMs(), Minute);
        QCOMPARE(found.list().size(), std::size_t(1));
        // Row 60 is the first sample after the hole, at minute 240. The gap runs from 59 + 1 = 60
        // minutes, so it spans 180 minutes.
        QCOMPARE(found.list()[0].row, qsizetype(60));
        QCOMPARE(found.list()[0].toMs - found.list()[0].fromMs, 180 * Minute);
    }

    // A difference up to three intervals counts in full, while a longer one counts as a single
    // interval. The default rule counts every difference in full.
    void aGapCountsAsOneInterval()
    {
        const GapRule rule(Minute);
        QCOMPARE(rule.counted(Minute), Minute);
        QCOMPARE(rule.counted(3 * Minute), 3 * Minute);
        QCOMPARE(rule.counted(180 * Minute), Minute);
        QCOMPARE(GapRule().counted(180 * Minute), 180 * Minute);
    }
};

QTEST_GUILESS_MAIN(SampleGapsTest)
#include "tst_samplegaps.moc"
