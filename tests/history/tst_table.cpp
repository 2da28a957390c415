// The history table's rows: run-time annotations (same-day rule, exact minutes, gaps), the gap
// marker, the alarm overlay, the cell texts and the read-only model.
#include "data/DateTimeText.h"
#include "history/HistoryTableModel.h"
#include "history/HistoryTableRows.h"
#include "history/RunTimes.h"
#include "history/TableTexts.h"

#include <QTest>

using namespace history;

namespace {

// Day numbers count in days, so one minute is 1/1440 of a day, as the one-minute samples below
// also assume.
double day(const QString &text)
{
    return data::toDayNumber(data::parseDateTime(text));
}

// Outputs is a bit mask: 1 shows as k1, 3 as "k1 k2 ", 5 as "k1 k3 " and 16 as "k5 ".
struct Sample {
    const char *time;
    std::uint8_t outputs;
    SampleSeries::Error error = SampleSeries::NoError;
};

// Every sample gets the same temperature and set temperature, so only times, outputs and errors
// differ between rows.
std::shared_ptr<SampleSeries> series(const std::vector<Sample> &samples)
{
    auto s = std::make_shared<SampleSeries>();
    for (const Sample &sample : samples) {
        s->time.push_back(day(QString::fromLatin1(sample.time)));
        s->temperature.push_back(-18.5f);
        s->setTemperature.push_back(-20.0f);
        s->outputs.push_back(sample.outputs);
        s->error.push_back(sample.error);
    }
    // Gaps are derived from the complete time column, so they must be computed after the loop.
    s->gaps = SampleGaps::ofDays(s->time);
    return s;
}

// Gathers one column over all rows so a whole column can be compared in one QCOMPARE.
QStringList column(const HistoryTableRows &rows, int c)
{
    QStringList texts;
    for (qsizetype r = 0; r < rows.rowCount(); ++r)
        texts << rows.text(r, c);
    return texts;
}

// Alarm i has kind "A<i>" and starts at hour i of the same day, e.g. i = 4 starts at 04:00:00; its
// end is empty.
std::vector<AlarmRow> alarms(int count)
{
    std::vector<AlarmRow> list;
    for (int i = 0; i < count; ++i)
        list.push_back({QStringLiteral("A%1").arg(i), QStringLiteral("2024-05-10 0%1:00:00").arg(i),
                        QString()});
    return list;
}

} // namespace

using Samples = std::vector<Sample>;
// Lets QTest carry a vector of samples as a data column.
Q_DECLARE_METATYPE(Samples)

class TableTest : public QObject {
    Q_OBJECT
private slots:
    // A run's annotation appears from its third on-sample and counts from its second sample: at
    // 08:00, 08:10 and 08:20 the third row shows 10m, the time from 08:10 to 08:20.
    void runTimeAnnotations_data()
    {
        QTest::addColumn<Samples>("samples");
        QTest::addColumn<QStringList>("outputs");
        QTest::addColumn<QStringList>("runTimes");
        // Empty text for rows with no output on or no annotation yet.
        const QString none;
        const QString k1 = QStringLiteral("k1 ");
        QTest::newRow("three on-samples 10 min apart open, then count")
            << Samples{{"2024-05-10 08:00:00", 1},
                       {"2024-05-10 08:10:00", 1},
                       {"2024-05-10 08:20:00", 1}}
            << QStringList{k1, k1, k1} << QStringList{none, none, QStringLiteral(" [k1 : 10m]")};
        // The off-sample at 08:30 ends the run; the new run starts at 08:40, so 08:50 is again
        // only its second sample counted from, and shows 10m.
        QTest::newRow("an off-sample resets the run")
            << Samples{{"2024-05-10 08:00:00", 1}, {"2024-05-10 08:10:00", 1},
                       {"2024-05-10 08:20:00", 1}, {"2024-05-10 08:30:00", 0},
                       {"2024-05-10 08:40:00", 1}, {"2024-05-10 08:50:00", 1}}
            << QStringList{k1, k1, k1, none, k1, k1}
            << QStringList{none, none, QStringLiteral(" [k1 : 10m]"),
                           none, none, QStringLiteral(" [k1 : 10m]")};
        // k1 counts from 08:06, so 08:36 shows 30m; k2 starts at 08:18, counts from 08:24 and
        // shows 6m at 08:30, one bracket per output after k1's.
        QTest::newRow("two outputs annotated in output order")
            << Samples{{"2024-05-10 08:00:00", 1}, {"2024-05-10 08:06:00", 1},
                       {"2024-05-10 08:12:00", 1}, {"2024-05-10 08:18:00", 3},
                       {"2024-05-10 08:24:00", 3}, {"2024-05-10 08:30:00", 3},
                       {"2024-05-10 08:36:00", 3}}
            << QStringList{k1,
                           k1,
                           k1,
                           QStringLiteral("k1 k2 "),
                           QStringLiteral("k1 k2 "),
                           QStringLiteral("k1 k2 "),
                           QStringLiteral("k1 k2 ")}
            << QStringList{none,
                           none,
                           QStringLiteral(" [k1 : 6m]"),
                           QStringLiteral(" [k1 : 12m]"),
                           QStringLiteral(" [k1 : 18m]"),
                           QStringLiteral(" [k1 : 24m] [k2 : 6m]"),
                           QStringLiteral(" [k1 : 30m] [k2 : 12m]")};
        // Midnight adds nothing and keeps the run open; counting goes on from the new day's
        // first sample.
        QTest::newRow("a run across midnight")
            << Samples{{"2024-05-09 23:40:00", 16},
                       {"2024-05-09 23:50:00", 16},
                       {"2024-05-10 00:00:00", 16},
                       {"2024-05-10 00:10:00", 16}}
            << QStringList{QStringLiteral("k5 "), QStringLiteral("k5 "), QStringLiteral("k5 "),
                           QStringLiteral("k5 ")}
            << QStringList{none, none, none, QStringLiteral(" [k5 : 10m]")};
    }

    void runTimeAnnotations()
    {
        QFETCH(Samples, samples);
        QFETCH(QStringList, outputs);
        QFETCH(QStringList, runTimes);
        // No alarms, so every row is a sample row.
        const HistoryTableRows rows(series(samples), {});
        QCOMPARE(column(rows, HistoryTableRows::Outputs), outputs);
        QCOMPARE(column(rows, HistoryTableRows::RunTime), runTimes);
    }

    // 1440 minutes less the 17 skipped (14:00 to 14:16) leave 1423 rows. Row 839 is 13:59 and
    // shows 838m; row 840 is 14:17 and shows only 839m; from there to 23:59 adds 582 minutes,
    // giving 1421m, which is 23h 41m.
    void annotationsAgreeWithTheRunTimeRow()
    {
        // A day of one-minute samples with output 1 on, none from 14:00 to 14:16: the last row's
        // current run is the output's whole run time of the day, the gap counted as one minute.
        auto samples = std::make_shared<SampleSeries>();
        const double midnight = day(QStringLiteral("2024-05-10 00:00:00"));
        for (int m = 0; m < 1440; ++m) {
            // Both ends are included: minutes 840 to 856 are left out.
            if (m >= 14 * 60 && m <= 14 * 60 + 16)
                continue;
            samples->time.push_back(midnight + m / 1440.0);
            samples->temperature.push_back(-18.5f);
            samples->setTemperature.push_back(-20.0f);
            samples->outputs.push_back(1);
            samples->error.push_back(SampleSeries::NoError);
        }
        samples->gaps = SampleGaps::ofDays(samples->time);
        const HistoryTableRows rows(samples, {});
        QCOMPARE(rows.text(100, HistoryTableRows::RunTime), QStringLiteral(" [k1 : 99m]"));
        QCOMPARE(rows.text(839, HistoryTableRows::RunTime), QStringLiteral(" [k1 : 838m]"));
        QCOMPARE(rows.text(840, HistoryTableRows::RunTime), QStringLiteral(" [k1 : 839m]"));
        QCOMPARE(rows.text(rows.rowCount() - 1, HistoryTableRows::RunTime),
                 QStringLiteral(" [k1 : 1421m]"));
        // The counter's total over the series, formatted as hours and minutes, matches the last
        // row's annotation.
        QCOMPARE(runTimeText(RunTimeCounter::of(*samples).milliseconds(1)),
                 QStringLiteral("23h 41m"));
    }

    // The samples jump from 08:03 to 08:21, so only row 4 follows a gap.
    void theFirstRowAfterAGapIsMarked()
    {
        const auto samples = series({{"2024-05-10 08:00:00", 0},
                                     {"2024-05-10 08:01:00", 0},
                                     {"2024-05-10 08:02:00", 0},
                                     {"2024-05-10 08:03:00", 0},
                                     {"2024-05-10 08:21:00", 0},
                                     {"2024-05-10 08:22:00", 0}});
        HistoryTableModel model;
        model.setRows(std::make_shared<HistoryTableRows>(samples, alarms(0)));
        QCOMPARE(model.rowCount(), 6); // no row of its own
        for (int r = 0; r < model.rowCount(); ++r) {
            const bool marked = r == 4;
            QCOMPARE(model.index(r, 0).data(HistoryTableModel::FollowsGapRole).toBool(), marked);
            // The tooltip on column 5 gives the missing span from one minute after the last sample
            // before the gap (08:04) to the next sample (08:21) and its length, 17 minutes.
            QCOMPARE(model.index(r, 5).data(Qt::ToolTipRole).toString(),
                     marked ? QStringLiteral("2024-05-10 08:04:00 ~ 2024-05-10 08:21:00 자료 없음 "
                                             "(17분)")
                            : QString());
        }
    }

    // Alarm rows fill the alarm columns from row 0 regardless of sample times, and the row count
    // is the larger of the two counts.
    void alarmsOverlayTheSamplesFromRowZero()
    {
        const auto samples = series({{"2024-05-10 08:00:00", 0, SampleSeries::SensorOpen},
                                     {"2024-05-10 08:10:00", 0, SampleSeries::SensorOpen},
                                     {"2024-05-10 08:20:00", 0, SampleSeries::SensorShort}});
        const HistoryTableRows five(samples, alarms(5));
        QCOMPARE(five.rowCount(), 5);
        QCOMPARE(column(five, HistoryTableRows::AlarmKind),
                 (QStringList{"A0", "A1", "A2", "A3", "A4"}));
        QCOMPARE(five.text(4, HistoryTableRows::AlarmStart), QStringLiteral("2024-05-10 04:00:00"));
        for (int c : {HistoryTableRows::Time, HistoryTableRows::Temperature,
                      HistoryTableRows::SetTemperature, HistoryTableRows::Outputs,
                      HistoryTableRows::RunTime}) {
            // Row 3 lies past the three samples, so its sample columns are empty.
            QCOMPARE(five.text(3, c), QString());
        }

        const HistoryTableRows one(samples, alarms(1));
        QCOMPARE(one.rowCount(), 3);
        // With one alarm, rows 1 and 2 show their samples' errors in the alarm column: SensorOpen
        // as "Er1" and SensorShort as "Er2"; row 0's own error is covered by alarm A0.
        QCOMPARE(column(one, HistoryTableRows::AlarmKind), (QStringList{"A0", "Er1", "Er2"}));
        QCOMPARE(column(one, HistoryTableRows::AlarmEnd), (QStringList{"", "", ""}));
    }

    // Temperatures show at most two decimals with trailing zeros dropped, comma thousands
    // separators, and no minus sign when the value rounds to zero.
    void cellTexts_data()
    {
        QTest::addColumn<float>("temperature");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << -20.0f << "-20";
        QTest::newRow("float noise") << -19.9f << "-19.9";
        QTest::newRow("two decimals, half away from zero") << 12.345f << "12.35";
        QTest::newRow("thousands") << 1234.5f << "1,234.5";
        QTest::newRow("millions") << -1234567.25f << "-1,234,567.25";
        QTest::newRow("below a hundredth") << -0.004f << "0";
    }

    void cellTexts()
    {
        QFETCH(float, temperature);
        QFETCH(QString, text);
        QCOMPARE(temperatureText(temperature), text);
    }

    // Fractions of a second are dropped, not rounded: 23:59:59.999 stays on its own day and year.
    void sampleTimesToTheSecond()
    {
        QCOMPARE(sampleTimeText(day(QStringLiteral("2024-05-10 02:30:00.250"))),
                 QStringLiteral("2024-05-10 02:30:00"));
        QCOMPARE(sampleTimeText(day(QStringLiteral("1999-12-31 23:59:59.999"))),
                 QStringLiteral("1999-12-31 23:59:59"));
        QCOMPARE(sampleTimeText(day(QStringLiteral("2024-02-29 00:00:00"))),
                 QStringLiteral("2024-02-29 00:00:00"));
        // The exports' writer keeps the last date: the same texts whatever the day before.
        SampleTimeWriter writer;
        // The times go forward and back across days and years, so whatever date the writer keeps
        // must not leak into the next text.
        for (const char *time :
             {"2024-05-10 02:30:00.250", "2024-05-10 23:59:59.999", "2024-05-11 00:00:00",
              "1999-12-31 23:59:59.999", "2024-05-11 00:00:01", "1899-12-29 06:00:00"}) {
            // Exactly the 19 characters of a full date and time to the second, with no terminator;
            // the length comes from the end pointer write returns.
            char text[19];
            const double d = day(QLatin1StringView(time));
            QCOMPARE(QString::fromLatin1(text, writer.write(d, text) - text), sampleTimeText(d));
        }
    }

    // The model starts with no rows and shows the rows handed to setRows.
    void modelIsReadOnlyWithTheHeaders()
    {
        HistoryTableModel model;
        QCOMPARE(model.rowCount(), 0);
        model.setRows(std::make_shared<HistoryTableRows>(
            series({{"2024-05-10 08:00:00", 5}, {"2024-05-10 08:10:00", 0}}), alarms(0)));
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.columnCount(), 8);
        QStringList headers;
        for (int c = 0; c < 8; ++c)
            headers << model.headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{"시간", "현재값", "설정값", "출력", "경보종류",
                                       "경보발생시간", "경보해제시간", "누적가동시간"}));
        const QModelIndex cell = model.index(0, 3);
        // Outputs 5 sets bits 0 and 2, shown as k1 and k3.
        QCOMPARE(cell.data().toString(), QStringLiteral("k1 k3 "));
        QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("-18.5"));
        QVERIFY(!(model.flags(cell) & Qt::ItemIsEditable));
        // The cell is neither flagged editable nor accepts a new value.
        QVERIFY(!model.setData(cell, QStringLiteral("x")));
    }
};

QTEST_GUILESS_MAIN(TableTest)
#include "tst_table.moc"
