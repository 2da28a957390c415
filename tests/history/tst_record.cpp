// The temperature record's rules on one day of one-minute samples.
#include "RecordFixture.h"
#include "history/RecordPeriods.h"
#include "history/TemperatureRecord.h"

#include <QTest>

using namespace history;

namespace {

using namespace record_fixture;

// Flat, comparable copy of an Excursion's fields, so a whole list can be checked with one QTEST;
// the defaulted == compares member by member, the floats included.
struct ExcursionText {
    qint64 from, to;
    float highest, lowest;
    bool defrost;
    bool operator==(const ExcursionText &) const = default;
};
using Excursions = std::vector<ExcursionText>;
using Gaps = std::vector<std::pair<qint64, qint64>>;
using Acknowledgements = std::vector<AlarmAcknowledgement>;
using namespace Qt::StringLiterals;

// An acknowledged alarm of the fixture's day from minute `from` to `to` (negative: still
// active), acknowledged at minute `ackAt`.
AlarmAcknowledgement ack(int from, int to, int ackAt, const char *comment)
{
    // A negative `to` becomes AlarmAcknowledgement::StillActive instead of a time. The
    // acknowledger's name is the same for every entry, so rows differ only in their times and
    // comment.
    return {at(from), to < 0 ? AlarmAcknowledgement::StillActive : at(to), QStringLiteral("김직원"),
            at(ackAt), QString::fromUtf8(comment)};
}

} // namespace

// These types travel through QTest::addColumn and QFETCH as QVariant values, which needs each one
// declared as a metatype.
Q_DECLARE_METATYPE(Stretches)
Q_DECLARE_METATYPE(Excursions)
Q_DECLARE_METATYPE(Gaps)
Q_DECLARE_METATYPE(Acknowledgements)
Q_DECLARE_METATYPE(history::RecordSpan)

class TemperatureRecordTest : public QObject {
    Q_OBJECT
private slots:
    // Each row's expected numbers follow from its stretches. Minutes inside a gap count neither
    // toward the mean nor toward the coverage, so both are taken over the minutes that have
    // samples.
    void recordSumsUpTheDay_data()
    {
        QTest::addColumn<Stretches>("stretches");
        QTest::addColumn<float>("minimum");
        QTest::addColumn<float>("maximum");
        QTest::addColumn<double>("mean");
        QTest::addColumn<qint64>("outsideMinutes");
        QTest::addColumn<Excursions>("excursions");
        QTest::addColumn<double>("coverage");
        QTest::addColumn<Gaps>("gaps");

        // The 17 minutes from 840 to 857 are missing, leaving 1423 of 1440 minutes. The mean
        // weighs 1383 of those at 3.0 and 40 at 9.0.
        QTest::newRow("the issue's fixture")
            << Fixture << 3.0f << 9.0f << (1383 * 3.0 + 40 * 9.0) / 1423 << qint64(40)
            << Excursions{{at(600), at(640), 9.0f, 9.0f, false}} << 1423 * 100.0 / 1440
            << Gaps{{at(840), at(857)}};
        // The excursion's last sample is at 839, and the gap begins at 840. So the excursion
        // closes at 840, one interval later, and counts 10 minutes outside.
        QTest::newRow("an excursion running into a gap ends one interval after its last sample")
            << Stretches{{830, 840, 7.5f}, {840, 857, 0, SampleSeries::NoError, true}} << 3.0f
            << 7.5f << (1413 * 3.0 + 10 * 7.5) / 1423 << qint64(10)
            << Excursions{{at(830), at(840), 7.5f, 7.5f, false}} << 1423 * 100.0 / 1440
            << Gaps{{at(840), at(857)}};
        // Ten minutes reported as SensorOpen at 99.0 leave the minimum, maximum and mean at 3.0
        // and the coverage at 100. Errored samples count as received but enter neither the
        // statistics nor any excursion.
        QTest::newRow("sensor errors are received but never an excursion")
            << Stretches{{100, 110, 99.0f, SampleSeries::SensorOpen}} << 3.0f << 3.0f << 3.0
            << qint64(0) << Excursions{} << 100.0 << Gaps{};
        // A defrosting excursion is still an excursion and still adds its 10 minutes. It runs to
        // 1440, the period's end, and is flagged duringDefrost. Mean: (1430 × 3.0 − 10 × 1.5) /
        // 1440.
        QTest::newRow("below the lower limit while defrosting, until the period's end")
            << Stretches{{1430, 1440, -1.5f, SampleSeries::NoError, false, true}} << -1.5f << 3.0f
            << (1430 * 3.0 - 10 * 1.5) / 1440 << qint64(10)
            << Excursions{{at(1430), at(1440), -1.5f, -1.5f, true}} << 100.0 << Gaps{};
        // Values of exactly 0.0 and 5.0 produce no excursion. Half a day at each gives a mean of
        // 2.5.
        QTest::newRow("the limits themselves are inside")
            << Stretches{{0, 720, 0.0f}, {720, 1440, 5.0f}} << 0.0f << 5.0f << 2.5 << qint64(0)
            << Excursions{} << 100.0 << Gaps{};
        // With minutes 0 to 360 missing, the coverage is 1080/1440, or 75%. The mean stays 3.0
        // because missing minutes carry no weight.
        QTest::newRow("a silent morning is missing data")
            << Stretches{{0, 360, 0, SampleSeries::NoError, true}} << 3.0f << 3.0f << 3.0
            << qint64(0) << Excursions{} << 1080 * 100.0 / 1440 << Gaps{{at(0), at(360)}};
        // Minute 205 reads back inside the limits, so the stretch splits into two excursions. That
        // is 5 minutes at 6.0 (30) and 4 at 8.0 (32), 9 minutes in all; the remaining 1431 minutes
        // are at 3.0.
        QTest::newRow("two excursions split by one sample inside")
            << Stretches{{200, 205, 6.0f}, {206, 210, 8.0f}} << 3.0f << 8.0f
            << (1431 * 3.0 + 30.0 + 32.0) / 1440 << qint64(9)
            << Excursions{{at(200), at(205), 6.0f, 6.0f, false},
                          {at(206), at(210), 8.0f, 8.0f, false}}
            << 100.0 << Gaps{};
    }

    void recordSumsUpTheDay()
    {
        QFETCH(Stretches, stretches);
        const TemperatureRecord record = recordOf(dayOf(stretches), subjectOf());

        QTEST(record.statistics.minimum, "minimum");
        QTEST(record.statistics.maximum, "maximum");
        QFETCH(double, mean);
        // The mean is a double quotient, so it is checked within a tolerance rather than for
        // equality.
        QVERIFY(qAbs(record.statistics.mean - mean) < 1e-9);
        QFETCH(qint64, outsideMinutes);
        QCOMPARE(record.outsideMs, outsideMinutes * Minute);
        Excursions excursions;
        for (const Excursion &e : record.excursions)
            excursions.push_back({e.fromMs, e.toMs, e.highest, e.lowest, e.duringDefrost});
        QTEST(excursions, "excursions");
        QFETCH(double, coverage);
        QVERIFY2(qAbs(record.coverage - coverage) < 1e-9,
                 qPrintable(QString::number(record.coverage)));
        Gaps gaps;
        // missingMs must equal the sum of the listed gaps' lengths, so a gap cannot be counted
        // without being listed.
        std::int64_t missing = 0;
        for (const RecordGap &g : record.gaps) {
            gaps.emplace_back(g.fromMs, g.toMs);
            missing += g.lengthMs();
        }
        QTEST(gaps, "gaps");
        QCOMPARE(record.missingMs, missing);
    }

    // A one-day period is tabled in 24 hourly rows.
    void oneDayIsTabledByHour()
    {
        const TemperatureRecord record = recordOf(dayOf(Fixture), subjectOf());

        QCOMPARE(record.rows.size(), std::size_t(24));
        // Row 10 starts at minute 600 and holds the whole 40-minute excursion plus 20 minutes at
        // 3.0. Row 14, covering 840 to 900, loses the 17-minute gap, leaving 43 of 60 minutes.
        const RecordRow &ten = record.rows[10];
        QCOMPARE(ten.fromMs, at(600));
        QCOMPARE(ten.statistics.maximum, 9.0f);
        QCOMPARE(ten.statistics.mean, (40 * 9.0 + 20 * 3.0) / 60);
        QCOMPARE(ten.outsideMs, 40 * Minute);
        QCOMPARE(record.rows[14].coverage, 43 * 100.0 / 60);
        QCOMPARE(record.rows[23].coverage, 100.0);
    }

    void longerPeriodsAreTabledByDay()
    {
        SampleSeries twoDays = dayOf(Fixture);
        const SampleSeries second = dayOf({});
        // Sample times are day numbers, so adding 1 moves the copy exactly one day later. Every
        // parallel vector gets one push per sample, which keeps them the same length.
        for (qsizetype i = 0; i < second.size(); ++i) {
            twoDays.time.push_back(second.time[std::size_t(i)] + 1);
            twoDays.temperature.push_back(second.temperature[std::size_t(i)]);
            twoDays.setTemperature.push_back(2.0f);
            twoDays.outputs.push_back(0);
            twoDays.error.push_back(SampleSeries::NoError);
        }
        RecordSubject subject = subjectOf();
        // Stretching the subject's period by a day is what switches the table from hours to days.
        subject.period.toMs += Day;

        const TemperatureRecord record = recordOf(twoDays, subject);

        QCOMPARE(record.rows.size(), std::size_t(2));
        QCOMPARE(record.rows[0].outsideMs, 40 * Minute);
        QCOMPARE(record.rows[1].statistics.maximum, 3.0f);
        QCOMPARE(record.rows[1].coverage, 100.0);
        // Overall coverage weighs both days by their minutes: 1423 on the first and 1440 on the
        // second, out of 2880.
        QCOMPARE(record.coverage, (1423 + 1440) * 100.0 / 2880);
    }

    // `from` is midnight of the first day, and `to` is midnight after the last day. Weeks start on
    // Monday.
    void periodsHoldTheChosenDate_data()
    {
        QTest::addColumn<RecordSpan>("span");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        // 2026-03-04 is a Wednesday.
        QTest::newRow("a day") << RecordSpan::Day << QDate(2026, 3, 4) << QDate(2026, 3, 4)
                               << QDate(2026, 3, 5);
        QTest::newRow("a week from its Monday")
            << RecordSpan::Week << QDate(2026, 3, 4) << QDate(2026, 3, 2) << QDate(2026, 3, 9);
        QTest::newRow("a week chosen on its Sunday")
            << RecordSpan::Week << QDate(2026, 3, 8) << QDate(2026, 3, 2) << QDate(2026, 3, 9);
        // 2027-01-01 is a Friday, so its week starts on the Monday of the old year.
        QTest::newRow("a week across the year's end")
            << RecordSpan::Week << QDate(2027, 1, 1) << QDate(2026, 12, 28) << QDate(2027, 1, 4);
        // A month's `to` is the first day of the next month. For February 2028 that is March 1,
        // after the 29th.
        QTest::newRow("February of a leap year")
            << RecordSpan::Month << QDate(2028, 2, 29) << QDate(2028, 2, 1) << QDate(2028, 3, 1);
        QTest::newRow("December") << RecordSpan::Month << QDate(2026, 12, 31) << QDate(2026, 12, 1)
                                  << QDate(2027, 1, 1);
    }

    void periodsHoldTheChosenDate()
    {
        QFETCH(RecordSpan, span);
        QFETCH(QDate, date);
        const RecordDates dates = recordDatesOf(span, date);
        QTEST(dates.from.date(), "from");
        QTEST(dates.to.date(), "to");
        QCOMPARE(dates.from.time(), QTime(0, 0));
        QCOMPARE(dates.to.time(), QTime(0, 0));
    }

    void hashFollowsTheContentNotThePrinting()
    {
        const SampleSeries day = dayOf(Fixture);
        const QByteArray hash = recordOf(day, subjectOf()).hash;
        // ReportLog keeps the hashes of issued records: the fixture's must never change.
        QCOMPARE(hash.toHex(),
                 QByteArray("618ef446bdd70b90b2a5fdf5982af6be169049f02f663a97abe534d82a9aeaed"));
        // A second computation from the same inputs must give the same bytes. Changing a single
        // temperature by 0.1, the serial number, or the high limit must each give different bytes.
        QCOMPARE(recordOf(day, subjectOf()).hash, hash);

        SampleSeries changed = day;
        changed.temperature[700] = 3.1f;
        QVERIFY(recordOf(changed, subjectOf()).hash != hash);
        QVERIFY(recordOf(day, subjectOf(QStringLiteral("TV0000100002"))).hash != hash);
        RecordSubject otherLimits = subjectOf();
        otherLimits.limits.high = 6.0;
        QVERIFY(recordOf(day, otherLimits).hash != hash);

        // The acknowledgement the excursion prints enters the hash, its comment included; one
        // that the record does not print leaves it alone.
        RecordSubject acknowledged = subjectOf();
        // The alarm from 605 to 641 overlaps the excursion from 600 to 640, so its acknowledgement
        // is printed and changes the hash. Its comment changes the hash too.
        acknowledged.acknowledgements = {ack(605, 641, 700, "문 닫음")};
        const QByteArray withAck = recordOf(day, acknowledged).hash;
        QVERIFY(withAck != hash);
        acknowledged.acknowledgements.front().comment = QStringLiteral("문 닫고 제품 이동");
        QVERIFY(recordOf(day, acknowledged).hash != withAck);
        // 300 to 330 overlaps no excursion, so this acknowledgement is not printed and the hash
        // stays the fixture's.
        acknowledged.acknowledgements = {ack(300, 330, 340, "문 닫음")};
        QCOMPARE(recordOf(day, acknowledged).hash, hash);
    }

    // Which alarms' acknowledgements an excursion (10:00 ~ 10:40 on the fixture) shows.
    void excursionShowsTheAcknowledgementsOfItsAlarms_data()
    {
        QTest::addColumn<Acknowledgements>("acknowledgements");
        QTest::addColumn<QStringList>("shown");
        // -1 reaches ack as a negative `to`, which marks the alarm as still active.
        constexpr int Active = -1;
        QTest::newRow("started within it")
            << Acknowledgements{ack(602, 641, 610, "문 닫음")} << QStringList{u"문 닫음"_s};
        QTest::newRow("active across its start, still going")
            << Acknowledgements{ack(550, Active, 560, "점검 요청")} << QStringList{u"점검 요청"_s};
        // Sharing only an endpoint is not an overlap. An alarm ending at 600, the excursion's
        // start, is not shown, and neither is one starting at 640, its end.
        QTest::newRow("ended before it, started at its end, started after it")
            << Acknowledgements{ack(500, 600, 505, "이전"), ack(640, 700, 645, "종료 시각"),
                                ack(800, Active, 805, "이후")}
            << QStringList{};
        // The acknowledgements are ordered by acknowledgement time (615 before 630), not by when
        // the alarms started.
        QTest::newRow("several, by acknowledgement time")
            << Acknowledgements{ack(590, 620, 630, "둘째"), ack(610, 641, 615, "첫째")}
            << QStringList{u"첫째"_s, u"둘째"_s};
    }

    void excursionShowsTheAcknowledgementsOfItsAlarms()
    {
        QFETCH(Acknowledgements, acknowledgements);
        RecordSubject subject = subjectOf();
        subject.acknowledgements = acknowledgements;

        const TemperatureRecord record = recordOf(dayOf(Fixture), subject);

        // The fixture yields exactly one excursion, so front() is the excursion from 10:00 to
        // 10:40.
        QCOMPARE(record.excursions.size(), std::size_t(1));
        QStringList shown;
        for (const AlarmAcknowledgement &a : record.excursions.front().acknowledgements)
            shown << a.comment;
        QTEST(shown, "shown");
    }
};

// No widget is created here, so the test runs under a core application without a GUI.
QTEST_GUILESS_MAIN(TemperatureRecordTest)
#include "tst_record.moc"
