#include "dashboard/AlarmState.h"

#include "dashboard/TileRules.h"
#include "data/DateTimeText.h"
#include "data/Query.h"

#include <cmath>

namespace dashboard {

namespace {

// The 'S' row's columns, in the order of app::FleetStatus::Kind.
const std::array<std::pair<const char *, const char *>, app::FleetStatus::KindCount> KindColumns = {
    {{"Alarms", "AlarmFirst"},
     {"Lost", "LostFirst"},
     {"Offs", "OffFirst"},
     {"Standbys", "StandbyFirst"}}};

} // namespace

AlarmState AlarmState::read(data::Query &query)
{
    AlarmState state;
    for (; !query.eof(); query.next()) {
        if (query.asText(QStringLiteral("Kind")) == u"S") {
            for (std::size_t k = 0; k < KindColumns.size(); ++k) {
                state.fleet.count[k] =
                    int(query.asInteger(QString::fromLatin1(KindColumns[k].first)));
                state.fleet.first[k] =
                    qint32(query.asInteger(QString::fromLatin1(KindColumns[k].second)));
            }
            continue;
        }
        const ControllerAlarms alarms{int(query.asInteger(QStringLiteral("Active"))),
                                      int(query.asInteger(QStringLiteral("Unacked")))};
        state.controllers.insert(qint32(query.asInteger(QStringLiteral("ControllerID"))), alarms);
        state.fleet.unacknowledged += alarms.unacknowledged;
        if (query.asBoolean(QStringLiteral("AlarmOn")))
            state.audibleUnacknowledged += alarms.unacknowledged;
    }
    return state;
}

Annunciation annunciationOf(bool tileInAlarm, const ControllerAlarms &alarms, bool announce)
{
    if (!announce)
        return {};
    const bool waiting = alarms.unacknowledged > 0;
    if (!tileInAlarm)
        return {false, false, waiting, false}; // the record waits though the cause has gone
    // Every active record acknowledged: the overlay stays, steady and silent.
    if (alarms.active > 0 && !waiting)
        return {true, false, false, false};
    return {true, true, true, true};
}

namespace statements {

data::Statement fleetCounts(qint32 masterId, const QDateTime &now)
{
    // The tile reads a report as fresh while its age in days is at most FreshDays.
    const auto freshMs = qint64(std::floor(FreshDays * 86400000.0));
    const QString cutoff = data::storedDateTime(now.addMSecs(-freshMs));
    const QString alarm =
        QStringLiteral("(S.Err = '001' Or S.Temp > C.HighTemp Or S.Temp < C.LowTemp)");
    const QString lost =
        QStringLiteral("(S.PowerState = 1 And (S.CheckDate Is Null Or S.CheckDate < :Cutoff))");
    const QString off = QStringLiteral("(ISNULL(S.PowerState, 0) = 0)");
    const QString standby = QStringLiteral("(C.AlarmX = 1)");
    auto counted = [](const QString &test, const QString &name, const QString &first) -> QString {
        return QStringLiteral("Count(Case When ") + test + QStringLiteral(" Then 1 End) as ") +
               name + QStringLiteral(", Min(Case When ") + test +
               QStringLiteral(" Then C.ControllerID End) as ") + first;
    };
    return {
        {QStringLiteral("Select 'S' as Kind, 0 as ControllerID, 0 as Active, 0 as Unacked, "
                        "0 as AlarmOn,"),
         counted(alarm, QStringLiteral("Alarms"), QStringLiteral("AlarmFirst")) + QLatin1Char(','),
         counted(lost, QStringLiteral("Lost"), QStringLiteral("LostFirst")) + QLatin1Char(','),
         counted(off, QStringLiteral("Offs"), QStringLiteral("OffFirst")) + QLatin1Char(','),
         counted(standby, QStringLiteral("Standbys"), QStringLiteral("StandbyFirst")),
         QStringLiteral("From ControllerInfo as C"),
         QStringLiteral("Left Join TempState as S On S.No = (Select Max(T.No) From TempState "
                        "as T Where T.SerialNo = C.SerialNo)"),
         QStringLiteral("Where C.MasterID = :MasterID")},
        {{QStringLiteral("MasterID"), masterId}, {QStringLiteral("Cutoff"), cutoff}}};
}

data::Statement activeAlarms(qint32 masterId)
{
    // Read from the few active records (the index on their end time) towards their controllers,
    // never from the owner's controllers towards each one's alarms: the unary plus keeps the
    // embedded database from starting at the owner's index on ControllerInfo and probing every
    // one of its controllers. SQL Server reads the plus as the plain column.
    return {{QStringLiteral("Select 'A' as Kind, A.ControllerID, Count(*) as Active, "
                            "Count(Case When K.No Is Null Then 1 End) as Unacked, "
                            "Max(C.Alarm) as AlarmOn, 0 as Alarms, 0 as AlarmFirst, 0 as Lost, "
                            "0 as LostFirst, 0 as Offs, 0 as OffFirst, 0 as Standbys, "
                            "0 as StandbyFirst"),
             QStringLiteral("From Alarm as A Inner Join ControllerInfo as C On A.ControllerID = "
                            "C.ControllerID"),
             QStringLiteral("Left Join AlarmAck as K On K.AlarmNo = A.No"),
             QStringLiteral("Where (A.EndTime Is Null Or A.EndTime = '') And +C.MasterID = "
                            ":MasterID"),
             QStringLiteral("Group by A.ControllerID")},
            {{QStringLiteral("MasterID"), masterId}}};
}

data::Statement fleetStatus(qint32 masterId, const QDateTime &now)
{
    data::Statement statement = fleetCounts(masterId, now);
    const data::Statement alarms = activeAlarms(masterId);
    statement.lines << QStringLiteral("Union All") << alarms.lines;
    return statement; // both parts bind the same MasterID
}

data::Statement controllersBefore(qint32 masterId, qint32 controllerId)
{
    return {
        {QStringLiteral("Select Count(*) as C From ControllerInfo"),
         QStringLiteral("Where MasterID = :MasterID And ControllerID < :ControllerID")},
        {{QStringLiteral("MasterID"), masterId}, {QStringLiteral("ControllerID"), controllerId}}};
}

} // namespace statements

} // namespace dashboard
