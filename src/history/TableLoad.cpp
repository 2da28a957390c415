#include "history/TableLoad.h"

#include "data/Query.h"
#include "history/TableStatements.h"

namespace history {

namespace {

void runLines(data::Query &query, const QStringList &lines)
{
    query.close();
    query.clear();
    for (const QString &line : lines)
        query.add(line);
}

SampleSeries::Error errorOf(const QString &err)
{
    if (err == u"001")
        return SampleSeries::SensorOpen;
    if (err == u"010")
        return SampleSeries::SensorShort;
    return SampleSeries::NoError;
}

} // namespace

void readSamples(data::Query &query, SampleSeries &series)
{
    static const QString DOut[] = {QStringLiteral("DOut1"), QStringLiteral("DOut2"),
                                   QStringLiteral("DOut3"), QStringLiteral("DOut4"),
                                   QStringLiteral("DOut5")};
    const QString checkDate = QStringLiteral("CheckDate"), temp = QStringLiteral("Temp"),
                  setTemp = QStringLiteral("SetTemp"), err = QStringLiteral("Err");
    for (; !query.eof(); query.next()) {
        std::uint8_t outputs = 0;
        for (int k = 0; k < 5; ++k)
            if (query.asBoolean(DOut[k]))
                outputs |= std::uint8_t(1u << k);
        series.time.push_back(query.asDayNumber(checkDate));
        series.temperature.push_back(float(query.asFloat(temp)));
        series.setTemperature.push_back(float(query.asFloat(setTemp)));
        series.outputs.push_back(outputs);
        series.error.push_back(errorOf(query.asText(err)));
    }
}

std::vector<AlarmRow> readAlarms(data::Query &query)
{
    std::vector<AlarmRow> alarms;
    const QString code = QStringLiteral("ErrCode"), start = QStringLiteral("StartTime"),
                  end = QStringLiteral("EndTime");
    for (; !query.eof(); query.next())
        alarms.push_back({query.asText(code), query.asText(start), query.asText(end)});
    return alarms;
}

void loadTableRows(data::Connection &connection, int controllerId, const QDateTime &from,
                   const QDateTime &to,
                   const std::function<void(std::shared_ptr<const HistoryTableRows>)> &show)
{
    auto samples = std::make_shared<SampleSeries>();
    try {
        data::Query query(connection, QStringLiteral("UniQuery_AlarmList"));
        runLines(query, tableSampleStatement(controllerId, from, to));
        query.open();
        readSamples(query, *samples);
    } catch (...) {
        show(std::make_shared<HistoryTableRows>(samples, std::vector<AlarmRow>()));
        throw;
    }
    loadTableAlarms(connection, controllerId, from, to, samples, show);
}

void loadTableAlarms(data::Connection &connection, int controllerId, const QDateTime &from,
                     const QDateTime &to, std::shared_ptr<const SampleSeries> samples,
                     const std::function<void(std::shared_ptr<const HistoryTableRows>)> &show)
{
    std::vector<AlarmRow> alarms;
    try {
        data::Query query(connection, QStringLiteral("UniQuery_DetailAlarm2"));
        runLines(query, tableAlarmStatement(controllerId));
        query.setText(QStringLiteral("Start"), periodText(from));
        query.setText(QStringLiteral("End"), periodText(to));
        query.open();
        alarms = readAlarms(query);
    } catch (...) {
        show(std::make_shared<HistoryTableRows>(samples, std::vector<AlarmRow>()));
        throw;
    }
    show(std::make_shared<HistoryTableRows>(std::move(samples), std::move(alarms)));
}

} // namespace history
