// The history load on the embedded database: one streaming read of a period, the fallback, the
// statements of names, window extents and point labels, with other controllers' rows present.
#include "SeededDatabase.h"
#include "data/DateTimeText.h"
#include "data/EmbeddedDatabase.h"
#include "data/Query.h"
#include "history/ChartRules.h"
#include "history/HistoryStatements.h"
#include "history/SampleLoad.h"
#include "history/TableStatements.h"

#include <QTemporaryDir>
#include <QTest>

using namespace history;

namespace {

// Parses date-time text into the day number the series and statements use.
double day(const char *text)
{
    return data::toDayNumber(data::parseDateTime(QString::fromLatin1(text)));
}

} // namespace

class SamplesTest : public QObject {
    Q_OBJECT
private slots:
    // Each test gets a newly seeded database in its own directory, so the inserts below never pile
    // up across tests.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_connection = seed::connectToNew(m_dir.path());
        m_connection->open();
        QStringList sql;
        // SN0001 gets a shorted-sensor sample; SN0003 (same owner) and SN0015 (another owner)
        // report at the same seconds as SN0001 with other values.
        sql << QStringLiteral(
            "INSERT INTO TempCheck(SerialNo, CheckDate, Temp, SetTemp, DOut1, DOut2, DOut3, DOut4, "
            "DOut5, DefrostMode, DefrostState, Err) VALUES"
            "('SN0001', '2024-05-10 02:30:00.250', 1234.5, -18.0, 0, 0, 0, 0, 1, 0, 0, '010'),"
            "('SN0003', '2024-05-10 01:00:00.000', 5.0, 2.0, 0, 1, 0, 0, 0, 0, 0, '000'),"
            "('SN0003', '2024-05-10 02:00:00.000', 6.0, 2.0, 0, 1, 0, 0, 0, 0, 0, '000'),"
            "('SN0015', '2024-05-10 02:00:00.000', 99.0, 2.0, 1, 1, 1, 1, 1, 0, 0, '000');");
        // SN0004: an hour of one-minute samples on 2024-05-01, for the fallback.
        for (int m = 0; m < 60; ++m) {
            // The temperature equals the minute and only output 1 is on, so the fallback rows are
            // easy to tell apart by position.
            sql << QStringLiteral("INSERT INTO TempCheck(SerialNo, CheckDate, Temp, SetTemp, "
                                  "DOut1, DOut2, DOut3, DOut4, DOut5, Err) VALUES('SN0004', "
                                  "'2024-05-01 00:%1:00.000', %2, 0, 1, 0, 0, 0, 0, '000');")
                       .arg(m, 2, 10, QLatin1Char('0'))
                       .arg(m);
        }
        // The whole script runs as one call on the embedded handle.
        data::execSql(m_connection->embeddedHandle(), sql.join(u'\n'));
    }

    void periodIsReadOnceWithEveryColumn()
    {
        data::Query query(*m_connection, QStringLiteral("UniQueryGraph"));
        SampleSeries series;
        // A stale time is left in the series, so the size check below shows the load replaces
        // older content instead of appending to it.
        series.time.push_back(1.0); // an older load is replaced
        // With the defrost column, as for a defrost model.
        QCOMPARE(loadPeriod(query, QStringLiteral("SN0001"), QStringLiteral("2024-05-09 22:30:00"),
                            QStringLiteral("2024-05-10 03:00:00"), series, true),
                 SampleSource::Period);
        // Both ends are inclusive: the sample exactly at 03:00 is in, and the first sample after
        // the 22:30 start is at 23:00. The row inserted at 02:30:00.250 keeps its milliseconds.
        const std::vector<double> times = {
            day("2024-05-09 23:00:00"), day("2024-05-10 00:00:00"),     day("2024-05-10 01:00:00"),
            day("2024-05-10 02:00:00"), day("2024-05-10 02:30:00.250"), day("2024-05-10 03:00:00")};
        QCOMPARE(series.size(), qsizetype(times.size()));
        for (std::size_t i = 0; i < times.size(); ++i)
            QCOMPARE(millisecondsOf(series.time[i]), millisecondsOf(times[i]));
        // The shorted-sensor reading 1234.5 is kept as read; it is flagged through the error
        // column, not filtered out.
        QCOMPARE(series.temperature,
                 (std::vector<float>{-19.5f, -19.0f, -18.5f, -18.0f, 1234.5f, -17.5f}));
        // The inserted row carries its own set temperature, while the seeded samples start at −20.
        QCOMPARE(series.setTemperature[4], -18.0f);
        QCOMPARE(series.setTemperature[0], -20.0f);
        // 02:00 was defrosting.
        QCOMPARE(series.outputs,
                 (std::vector<std::uint8_t>{0b101, 0b100, 0b101, 0b110 | SampleSeries::DefrostBit,
                                            0b10000, 0b101}));
        // Index 3 is the 02:00 sample, the only one with the defrost bit.
        QVERIFY(series.defrosting(3) && !series.defrosting(2));
        // Outputs are numbered from 1, so output 5 is bit 4, the DOut5 of the inserted row.
        QVERIFY(series.outputOn(4, 5));
        QVERIFY(!series.outputOn(4, 1));
        // The inserted row's error code becomes SensorShort; the 03:00 seeded sample reads as
        // SensorOpen.
        QCOMPARE(series.error,
                 (std::vector<std::uint8_t>{SampleSeries::NoError, SampleSeries::NoError,
                                            SampleSeries::NoError, SampleSeries::NoError,
                                            SampleSeries::SensorShort, SampleSeries::SensorOpen}));
        // The streaming read leaves the query closed once the period has been read.
        QVERIFY(!query.active());
    }

    void emptyPeriodFallsBackToTheEarliestFifty_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        // Not the 50 latest (00:10 .. 00:59): the controller's first 50.
        QTest::newRow("sixty before the period")
            << "SN0004"
            << "2024-05-02 00:00:00"
            << "2024-05-02 23:59:59" << 50 << "2024-05-01 00:00:00"
            << "2024-05-01 00:49:00";
        // The end lies before the start, so the period itself is empty. Samples at or before the
        // start count, so 00:00, 00:01 and 00:02 give three.
        QTest::newRow("a sample at the period start counts")
            << "SN0004"
            << "2024-05-01 00:02:00"
            << "2024-04-01 00:00:00" << 3 << "2024-05-01 00:00:00"
            << "2024-05-01 00:02:00";
        // Nothing at or before this start, so the fallback is empty too.
        QTest::newRow("no samples before") << "SN0004"
                                           << "2024-04-30 00:00:00"
                                           << "2024-04-30 23:59:59" << 0 << ""
                                           << "";
        QTest::newRow("controller never reported") << "SN0013"
                                                   << "2024-05-10 00:00:00"
                                                   << "2024-05-10 23:59:59" << 0 << ""
                                                   << "";
        // The serial is matched as text: the quote and the OR clause do not widen the match, and
        // no rows come back.
        QTest::newRow("quote in the serial stays inside its text")
            << "x' OR '1'='1"
            << "2024-05-10 00:00:00"
            << "2024-05-10 23:59:59" << 0 << ""
            << "";
    }
    void emptyPeriodFallsBackToTheEarliestFifty()
    {
        QFETCH(QString, serial);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);
        data::Query query(*m_connection, QStringLiteral("UniQueryGraph"));
        SampleSeries series;
        // With an empty period the source is Fallback even when the fallback finds nothing.
        QCOMPARE(loadPeriod(query, serial, from, to, series), SampleSource::Fallback);
        QCOMPARE(series.size(), qsizetype(count));
        // The fallback rows must come back in ascending time order.
        QVERIFY(std::is_sorted(series.time.begin(), series.time.end()));
        if (count > 0) {
            QCOMPARE(statements::secondsText(series.time.front()), first);
            QCOMPARE(statements::secondsText(series.time.back()), last);
        }
    }

    // The table's controller statement and the serial-based load must read the same rows. The same
    // query object is reused, which also shows loadPeriod reopens a query a previous read left
    // behind.
    void tableStatementReadsTheSameSamples()
    {
        data::Query query(*m_connection, QStringLiteral("UniQuery_AlarmList"));
        SampleSeries byController, bySerial;
        statements::open(query,
                         statements::periodOfController(1, QStringLiteral("2024-05-09 00:00:00"),
                                                        QStringLiteral("2024-05-10 23:59:59")));
        readSamples(query, byController);
        loadPeriod(query, QStringLiteral("SN0001"), QStringLiteral("2024-05-09 00:00:00"),
                   QStringLiteral("2024-05-10 23:59:59"), bySerial);
        // Nine samples of SN0001 over the two days; the same-second rows of SN0003 and SN0015 must
        // not be counted.
        QCOMPARE(byController.size(), qsizetype(9));
        QCOMPARE(byController.time, bySerial.time);
        QCOMPARE(byController.outputs, bySerial.outputs);
    }

    void outputNamesPreferTheControllersOwn()
    {
        // Controller 1 has three outputs. Its own name for output 2 wins over the other names,
        // while outputs 1 and 3 show the other names.
        data::Query query(*m_connection, QStringLiteral("UniQueryGraphGetMark"));
        statements::open(query, statements::outputNames(1));
        QCOMPARE(query.asInteger(QStringLiteral("OutCount")), qint64(3));
        QCOMPARE(query.asText(QStringLiteral("K1")), QStringLiteral("압축기"));
        QCOMPARE(query.asText(QStringLiteral("K2")), QStringLiteral("My제상"));
        QCOMPARE(query.asText(QStringLiteral("K3")), QStringLiteral("팬"));
        // The serial column comes back padded, hence the trim.
        statements::open(query, statements::controllerRow(2));
        QCOMPARE(query.asText(QStringLiteral("SerialNo")).trimmed(), QStringLiteral("SN0002"));
    }

    void windowExtentCountsOnlyThisController()
    {
        data::Query query(*m_connection, QStringLiteral("UniQueryGraph"));
        // 01:00 .. 02:00.100: the seconds of the bounds are compared, so 02:00 is inside.
        statements::open(query, statements::temperatureRange(QStringLiteral("SN0001"),
                                                             day("2024-05-10 01:00:00"),
                                                             day("2024-05-10 02:00:00.100")));
        QCOMPARE(query.asFloat(QStringLiteral("Mx")), -18.0);
        QCOMPARE(query.asFloat(QStringLiteral("Mn")), -18.5);
        statements::open(query, statements::temperatureRange(QStringLiteral("SN0001"),
                                                             day("2024-06-01 00:00:00"),
                                                             day("2024-06-02 00:00:00")));
        // An empty window yields a null maximum, not zero.
        QVERIFY(query.isNull(QStringLiteral("Mx")));
    }

    // Three controllers report at 02:00. Each label must show the outputs and output names of its
    // own controller only.
    void labelOfTwoControllersAtOneSecond_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<int>("outputs");
        QTest::addColumn<QString>("k2");
        QTest::newRow("SN0001") << "SN0001" << 0b110 << "My제상";
        QTest::newRow("SN0003") << "SN0003" << 0b010 << "팬";
    }
    void labelOfTwoControllersAtOneSecond()
    {
        QFETCH(QString, serial);
        QFETCH(int, outputs);
        QFETCH(QString, k2);
        data::Query query(*m_connection, QStringLiteral("UniQueryGraphGetMark"));
        statements::open(query, statements::pointLabel(serial, day("2024-05-10 02:00:00")));
        QVERIFY(!query.eof());
        int bits = 0;
        for (int k = 1; k <= 5; ++k)
            bits |= query.asBoolean(QStringLiteral("DOut%1").arg(k)) ? 1 << (k - 1) : 0;
        QCOMPARE(bits, outputs);
        QCOMPARE(query.asText(QStringLiteral("K2")), k2);
    }

    // The history table's alarms and the history CSV, run as their handlers build them; other
    // controllers report at the same seconds as SN0001.
    void tableAndExportStatementsGiveTheirRows_data()
    {
        // Registers the statement, run mode, parameter, column list and expected row columns that
        // verifyStatementRow reads.
        seed::addStatementColumns();
        const auto open = seed::Run::Open;
        // The CSV statement of SN0001 for a period, run without bound parameters.
        const auto csv = [](const char *from, const char *to) {
            return data::Statement{historyCsvStatement(QStringLiteral("SN0001"),
                                                       QString::fromLatin1(from),
                                                       QString::fromLatin1(to)),
                                   {}};
        };
        // The table's alarm statement for controller 1 with Start and End bound; its ErrCode
        // values, one per row, must be these two.
        QTest::newRow("table alarms of the period")
            << data::Statement{tableAlarmStatement(1),
                               {{QStringLiteral("Start"), QStringLiteral("2024-05-10 00:00:00")},
                                {QStringLiteral("End"), QStringLiteral("2024-05-10 03:00:00")}}}
            << open << QString() << "ErrCode" << QStringList{"HIGH", "LOW"};
        QTest::newRow("export rows of a period")
            << csv("2024-05-10 04:00:00", "2024-05-10 05:00:00") << open << QString()
            << "CheckDate,Temp,DOut1,K1,K2"
            << QStringList{"2024-05-10 04:00:00|-17|0|압축기|My제상",
                           "2024-05-10 05:00:00|-16.5|1|압축기|My제상"};
        // From and to are the same second. Only SN0001's row comes back, with outputs 2 and 3 on
        // and three outputs named, although SN0003 and SN0015 report then too.
        QTest::newRow("export rows of one second, other controllers reporting too")
            << csv("2024-05-10 02:00:00", "2024-05-10 02:00:00") << open << QString()
            << "CheckDate,DOut1,DOut2,DOut3,OutCount,K3"
            << QStringList{"2024-05-10 02:00:00|0|1|1|3|팬"};
    }
    // Runs the current data row's statement and compares its rows with the expected ones.
    void tableAndExportStatementsGiveTheirRows() { seed::verifyStatementRow(*m_connection); }

private:
    QTemporaryDir m_dir;
    // Owned by the test; init replaces it with a connection to a newly seeded database for each
    // test.
    std::unique_ptr<data::Connection> m_connection;
};

QTEST_GUILESS_MAIN(SamplesTest)
#include "tst_samples.moc"
