/*
 * Loads one controller's history table for a period: its samples through one query, then its
 * alarms through another, and hands both to the caller's `show` callback as one shared
 * HistoryTableRows. loadTableRows reads the samples and then calls loadTableAlarms, which also
 * runs alone over samples read elsewhere. Whichever statement throws, `show` first receives the
 * samples gathered so far with an empty alarm list, and only then is the exception rethrown.
 */
#include "history/TableLoad.h"

#include "data/Query.h"
#include "history/HistoryStatements.h"
#include "history/SampleLoad.h"
#include "history/TableStatements.h"

namespace history {

namespace {

// The query is left unopened, so the caller can bind parameters before opening it.
void runLines(data::Query &query, const QStringList &lines)
{
    query.close();
    query.clear();
    for (const QString &line : lines)
        query.add(line);
}

} // namespace

std::vector<AlarmRow> readAlarms(data::Query &query)
{
    std::vector<AlarmRow> alarms;
    const QString code = QStringLiteral("ErrCode"), start = QStringLiteral("StartTime"),
                  end = QStringLiteral("EndTime");
    // The three column names are built once, outside the loop, and each row's values are read as
    // the database's texts.
    for (; !query.eof(); query.next())
        alarms.push_back({query.asText(code), query.asText(start), query.asText(end)});
    return alarms;
}

void loadTableRows(data::Connection &connection, int controllerId, const QString &from,
                   const QString &to,
                   const std::function<void(std::shared_ptr<const HistoryTableRows>)> &show)
{
    // Made before the try so that the catch can still show whatever readSamples appended before
    // the failure.
    auto samples = std::make_shared<SampleSeries>();
    try {
        data::Query query(connection, QStringLiteral("UniQuery_AlarmList"));
        runLines(query, statements::periodOfController(controllerId, from, to));
        query.open();
        readSamples(query, *samples);
    } catch (...) {
        show(std::make_shared<HistoryTableRows>(samples, std::vector<AlarmRow>()));
        throw;
    }
    loadTableAlarms(connection, controllerId, from, to, samples, show);
}

void loadTableAlarms(data::Connection &connection, int controllerId, const QString &from,
                     const QString &to, std::shared_ptr<const SampleSeries> samples,
                     const std::function<void(std::shared_ptr<const HistoryTableRows>)> &show)
{
    std::vector<AlarmRow> alarms;
    try {
        data::Query query(connection, QStringLiteral("UniQuery_DetailAlarm2"));
        runLines(query, tableAlarmStatement(controllerId));
        query.setText(QStringLiteral("Start"), from);
        query.setText(QStringLiteral("End"), to);
        query.open();
        alarms = readAlarms(query);
    } catch (...) {
        show(std::make_shared<HistoryTableRows>(samples, std::vector<AlarmRow>()));
        throw;
    }
    show(std::make_shared<HistoryTableRows>(std::move(samples), std::move(alarms)));
}

} // namespace history
