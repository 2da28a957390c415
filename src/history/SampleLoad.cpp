#include "history/SampleLoad.h"

#include "data/Query.h"
#include "history/HistoryStatements.h"

namespace history {

namespace {

void run(data::Query &query, const QStringList &lines)
{
    query.close();
    query.clear();
    for (const QString &line : lines)
        query.add(line);
    query.open();
}

SampleSeries::Error errorOf(qint64 code)
{
    // Err is "000", "001" (sensor open) or "010" (sensor short); read as a number it is 0, 1, 10.
    switch (code) {
    case 1:
        return SampleSeries::SensorOpen;
    case 10:
        return SampleSeries::SensorShort;
    default:
        return SampleSeries::NoError;
    }
}

} // namespace

void readSamples(data::Query &query, SampleSeries &series)
{
    static const QString CheckDate = QStringLiteral("CheckDate");
    static const QString Temp = QStringLiteral("Temp");
    static const QString SetTemp = QStringLiteral("SetTemp");
    static const QString Err = QStringLiteral("Err");
    static const QString DOut[5] = {QStringLiteral("DOut1"), QStringLiteral("DOut2"),
                                    QStringLiteral("DOut3"), QStringLiteral("DOut4"),
                                    QStringLiteral("DOut5")};
    for (; !query.eof(); query.next()) {
        std::uint8_t outputs = 0;
        for (int k = 0; k < 5; ++k) {
            if (query.asBoolean(DOut[k]))
                outputs |= std::uint8_t(1u << k);
        }
        series.time.push_back(query.asDayNumber(CheckDate));
        series.temperature.push_back(float(query.asFloat(Temp)));
        series.setTemperature.push_back(float(query.asFloat(SetTemp)));
        series.outputs.push_back(outputs);
        series.error.push_back(errorOf(query.asInteger(Err)));
    }
}

SampleSource loadPeriod(data::Query &query, const QString &serial, const QString &from,
                        const QString &to, SampleSeries &series)
{
    series.clear();
    run(query, statements::period(serial, from, to));
    SampleSource source = SampleSource::Period;
    if (query.eof()) {
        run(query, statements::fallback(serial, from));
        source = SampleSource::Fallback;
    }
    readSamples(query, series);
    query.close();
    // The vectors keep the slack of their growth: trimming it would copy a year's samples again
    // on every load (about 20 ms), for at most 18 bytes a sample.
    return source;
}

} // namespace history
