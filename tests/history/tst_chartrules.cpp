// The chart's rules without widgets: zoom steps, vertical fit, the labelled point and its text.
#include "data/DateTimeText.h"
#include "history/ChartRules.h"

#include <QTest>

using namespace history;

// Registering PointState lets QTest keep it in a data column (addColumn<PointState>) and hand it
// back through QFETCH.
Q_DECLARE_METATYPE(history::PointState)

class ChartRulesTest : public QObject {
    Q_OBJECT
private slots:
    // The labels and hours are indexed by level + 1, so the loop's six levels map onto the six
    // entries from Lowest to Highest, with Lowest at index 0.
    void zoomStepsStopAtTheEnds()
    {
        QCOMPARE(zoom::stepIn(zoom::Highest), zoom::Highest);
        QCOMPARE(zoom::stepOut(zoom::Lowest), zoom::Lowest);
        QCOMPARE(zoom::stepIn(zoom::Default), 2);
        const QStringList labels = {"x(-4)", "x(-2)", "x1", "x2", "x4", "x8"};
        const QList<double> hours = {12, 8, 4, 2, 1, 0.5};
        for (int level = zoom::Lowest; level <= zoom::Highest; ++level) {
            QCOMPARE(zoom::label(level), labels[level + 1]);
            // halfWidthDays is in days and is compared in hours: each step in halves it, from 12
            // hours (a 24-hour window) at the lowest level to half an hour at the highest.
            QCOMPARE(zoom::halfWidthDays(level) * 24, hours[level + 1]);
        }
    }

    // Each row gives the parts' highs and lows and the expected fit. A half-degree span (4.0 to
    // 4.5) gains a degree on each side (3.0 to 5.5), while a thirty-degree span (-20 to 10) gains
    // three (-23 to 13). Merging two parts gives the same fit as one part over the whole range.
    void verticalFitWidensNarrowSpans_data()
    {
        QTest::addColumn<QList<double>>("temperatures"); // pairs of high, low found in parts
        QTest::addColumn<bool>("changes");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::newRow("span under one degree") << QList<double>{4.5, 4.0} << true << 3.0 << 5.5;
        QTest::newRow("-20 .. 10") << QList<double>{10.0, -20.0} << true << -23.0 << 13.0;
        QTest::newRow("merged parts")
            << QList<double>{-5.0, -20.0, 10.0, 0.0} << true << -23.0 << 13.0;
        QTest::newRow("one temperature") << QList<double>{4.0, 4.0} << false << 0.0 << 0.0;
        QTest::newRow("no samples") << QList<double>{} << false << 0.0 << 0.0;
        // Read with four decimals: 4.00001 and 4.0 are one temperature.
        QTest::newRow("equal to four decimals")
            << QList<double>{4.00001, 4.0} << false << 0.0 << 0.0;
    }
    void verticalFitWidensNarrowSpans()
    {
        QFETCH(QList<double>, temperatures);
        QFETCH(bool, changes);
        QFETCH(double, lower);
        QFETCH(double, upper);
        TemperatureExtent extent;
        // Each pair becomes its own part before merging. The i + 1 bound drops a trailing odd
        // value, and an empty list merges nothing.
        for (qsizetype i = 0; i + 1 < temperatures.size(); i += 2) {
            TemperatureExtent part;
            part.include(temperatures[i], temperatures[i + 1]);
            extent.merge(part);
        }
        extent.merge(TemperatureExtent{}); // an empty part adds nothing
        const auto fit = verticalFit(extent);
        // A fit with no value means the chart keeps its vertical range: equal temperatures and no
        // samples give none.
        QCOMPARE(fit.has_value(), changes);
        if (fit) {
            QCOMPARE(fit->lower, lower);
            QCOMPARE(fit->upper, upper);
        }
    }

    // Six samples ten minutes apart read 0 to 5 degrees. The bounds 600 s to 1800 s take in
    // samples 1 to 3, both ends included, and the extent keeps them scaled by 10000, so 1.0 and
    // 3.0 read 10000 and 30000. A window between two samples (601 to 1199) and reversed bounds are
    // both empty.
    void extentOfLoadedSamplesHonoursTheBounds()
    {
        SampleSeries series;
        const QDateTime start(QDate(2024, 5, 10), QTime(0, 0));
        for (int i = 0; i < 6; ++i) {
            series.time.push_back(data::toDayNumber(start.addSecs(i * 600)));
            series.temperature.push_back(float(i));
        }
        // Turns seconds after the start into milliseconds, going through the same day numbers that
        // the series' times use.
        const auto ms = [&](int seconds) {
            return millisecondsOf(data::toDayNumber(start.addSecs(seconds)));
        };
        TemperatureExtent inner = extentOf(series, ms(600), ms(1800));
        QCOMPARE(inner.low(), qint64(10000));
        QCOMPARE(inner.high(), qint64(30000));
        QVERIFY(extentOf(series, ms(601), ms(1199)).empty());
        QVERIFY(extentOf(series, ms(1800), ms(600)).empty());
    }

    // The time lies between samples, so the index of the next sample is chosen. When every sample
    // is earlier, the index of the last one is returned, and an empty series gives -1.
    void centreIndexIsTheFirstSampleAtOrAfterTheCentre()
    {
        const std::vector<double> time = {1.0, 2.0, 3.0};
        QCOMPARE(centreIndex(time, 0.5), qsizetype(0));
        QCOMPARE(centreIndex(time, 2.0), qsizetype(1));
        QCOMPARE(centreIndex(time, 2.5), qsizetype(2));
        QCOMPARE(centreIndex(time, 9.0), qsizetype(2)); // none after the centre: the last
        QCOMPARE(centreIndex({}, 1.0), qsizetype(-1));
    }

    // The head drops the seconds (14:20:40 shows 14:20) and writes the year as two digits. The
    // value text groups thousands with commas, keeps one decimal only where one is needed, and
    // shows -0.0001 as 0 without a sign.
    void labelHeadShowsTimeAndTemperature()
    {
        const double t = data::toDayNumber(QDateTime(QDate(2024, 3, 5), QTime(14, 20, 40)));
        QCOMPARE(labelHead(t, -18.5f), QStringLiteral("24.3.05 14:20  -18.5℃"));
        QCOMPARE(pointValueText(1234.5f), QStringLiteral("1,234.5"));
        QCOMPARE(pointValueText(-1234567.0f), QStringLiteral("-1,234,567"));
        QCOMPARE(pointValueText(4.1f), QStringLiteral("4.1"));
        QCOMPARE(pointValueText(-0.0001f), QStringLiteral("0"));
    }

    void labelTailListsOutputsOrTheDefrost_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<PointState>("state");
        QTest::addColumn<QString>("tail");
        // outputs is a bit mask with bit 0 for output 1: 0b00101 turns on outputs 1 and 3, which
        // are named A and B here.
        PointState running;
        running.found = true;
        running.outputs = 0b00101;
        running.outCount = 3;
        running.outputName[0] = QStringLiteral("A");
        running.outputName[1] = QStringLiteral("X");
        running.outputName[2] = QStringLiteral("B");
        PointState defrosting = running;
        defrosting.defrostState = true;
        PointState manual = defrosting;
        manual.defrostMode = true;
        // Only output 2 is on; the expected tail has one blank before X where the other rows have
        // two.
        PointState secondOnly = running;
        secondOnly.outputs = 0b00010;
        // 0b11001 turns on outputs 1, 4 and 5. With outCount 3, only output 1 (A) is listed.
        PointState beyondOutCount = running;
        beyondOutCount.outputs = 0b11001;
        PointState missing;

        // RZ410 and RZ730 show the defrost text while defrosting and RC210 lists outputs. The
        // model is matched case by case, so rz410 lists outputs, and a point with no row found
        // gives an empty tail.
        QTest::newRow("outputs 1 and 3") << "RC210" << running << "  A B";
        QTest::newRow("defrost model defrosting") << "RZ410" << defrosting << "  제상";
        QTest::newRow("manual defrost") << "RZ730" << manual << "  수동제상";
        QTest::newRow("other model defrosting lists outputs") << "RC210" << defrosting << "  A B";
        QTest::newRow("model compared case-sensitively") << "rz410" << defrosting << "  A B";
        QTest::newRow("one blank before K2") << "RC210" << secondOnly << " X";
        QTest::newRow("outputs above OutCount") << "RC210" << beyondOutCount << "  A";
        QTest::newRow("no row") << "RZ410" << missing << "";
    }
    void labelTailListsOutputsOrTheDefrost()
    {
        QFETCH(QString, model);
        QFETCH(PointState, state);
        QFETCH(QString, tail);
        QCOMPARE(labelTail(state, model), tail);
    }
};

// There are no widgets here, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(ChartRulesTest)
#include "tst_chartrules.moc"
