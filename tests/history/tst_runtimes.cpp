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

Samples everyTenMinutes(int fromMinute, int toMinute)
{
    Samples samples;
    for (int m = fromMinute; m <= toMinute; m += 10)
        samples.append({m, true});
    return samples;
}

} // namespace

Q_DECLARE_METATYPE(Samples)

class RunTimesTest : public QObject {
    Q_OBJECT
private slots:
    void onSamplesAddTheirGapsWithinOneDay_data()
    {
        QTest::addColumn<Samples>("samples");
        QTest::addColumn<qint64>("days");    // ten-thousandths of a day
        QTest::addColumn<qint64>("minutes"); // ten-thousandths of a minute
        QTest::addColumn<QString>("text");

        // 22:00 and 22:10 open the run; ten 10-minute gaps on the first day, none across
        // midnight, twelve on the second. Each gap is 0.0069 day in ten-thousandths.
        QTest::newRow("22:00 to 02:00 every 10 min")
            << everyTenMinutes(22 * 60, 26 * 60) << qint64(22 * 69) << qint64(2185934)
            << QStringLiteral("3h 39m");
        QTest::newRow("single on-sample between offs")
            << Samples{{600, true}, {610, false}, {620, true}, {630, false}} << qint64(0)
            << qint64(0) << QStringLiteral("0h 0m");
        // After an off-sample a same-day on-sample opens a new run without adding.
        QTest::newRow("off ends the run")
            << Samples{{600, true},  {610, true}, {620, true},
                       {630, false}, {640, true}, {650, true}}
            << qint64(2 * 69) << qint64(198721) << QStringLiteral("0h 20m");
        // An hour is 0.0417 day after rounding.
        QTest::newRow("hourly on-samples")
            << Samples{{0, true}, {60, true}, {120, true}, {180, true}} << qint64(2 * 417)
            << qint64(1200968) << QStringLiteral("2h 0m");
    }
    void onSamplesAddTheirGapsWithinOneDay()
    {
        QFETCH(Samples, samples);
        QFETCH(qint64, days);
        QFETCH(qint64, minutes);
        QFETCH(QString, text);
        RunTimeCounter counter;
        for (const Sample &s : samples)
            counter.add(dayOf(s.minute), s.on ? 0x01 : 0x00);
        QCOMPARE(counter.dayTenThousandths(1), days);
        QCOMPARE(counter.minuteTenThousandths(1), minutes);
        QCOMPARE(QString(runTimeText(counter.minuteTenThousandths(1))), text);
        for (int k = 2; k <= 5; ++k)
            QCOMPARE(counter.dayTenThousandths(k), qint64(0));
    }

    void outputsCountIndependently()
    {
        RunTimeCounter counter;
        counter.add(dayOf(600), 0b00101);
        counter.add(dayOf(660), 0b00101);
        counter.add(dayOf(720), 0b00100);
        counter.add(dayOf(780), 0b10100);
        QCOMPARE(counter.dayTenThousandths(1), qint64(0));
        QCOMPARE(counter.dayTenThousandths(3), qint64(2 * 417));
        QCOMPARE(counter.dayTenThousandths(5), qint64(0));
    }

    void minutesAreShownRounded_data()
    {
        QTest::addColumn<qint64>("minutes");
        QTest::addColumn<QString>("text");
        QTest::newRow("a whole day") << qint64(dayToMinutes(10000)) << QStringLiteral("24h 0m");
        QTest::newRow("59.5 rounds up to even") << qint64(595000) << QStringLiteral("1h 0m");
        QTest::newRow("60.5 rounds down to even") << qint64(605000) << QStringLiteral("1h 0m");
        QTest::newRow("under half a minute") << qint64(4999) << QStringLiteral("0h 0m");
        QTest::newRow("1,234 minutes") << qint64(12340000) << QStringLiteral("20h 34m");
        QTest::newRow("thousands of hours") << qint64(900000000) << QStringLiteral("1,500h 0m");
    }
    void minutesAreShownRounded()
    {
        QFETCH(qint64, minutes);
        QFETCH(QString, text);
        QCOMPARE(runTimeText(minutes), text);
    }

    void aWholeDayConvertsWithTheFixedDivisor()
    {
        QCOMPARE(dayToMinutes(10000), qint64(14400092)); // 1440.0092 minutes
    }
};

QTEST_GUILESS_MAIN(RunTimesTest)
#include "tst_runtimes.moc"
