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
    if (query.eof())
        return state;
    // Fields looked up once: an owner may have a thousand controllers with active records.
    using Field = data::Query::Field;
    const Field kind = query.field(QStringLiteral("Kind"));
    const Field controllerId = query.field(QStringLiteral("ControllerID"));
    const Field active = query.field(QStringLiteral("Active"));
    const Field unacked = query.field(QStringLiteral("Unacked"));
    const Field alarmOn = query.field(QStringLiteral("AlarmOn"));
    for (; !query.eof(); query.next()) {
        if (query.asText(kind) == u"S") {
            for (std::size_t k = 0; k < KindColumns.size(); ++k) {
                state.fleet.count[k] =
                    int(query.asInteger(QString::fromLatin1(KindColumns[k].first)));
                state.fleet.first[k] =
                    qint32(query.asInteger(QString::fromLatin1(KindColumns[k].second)));
            }
            continue;
        }
        const ControllerAlarms alarms{int(query.asInteger(active)), int(query.asInteger(unacked))};
        state.controllers.insert(qint32(query.asInteger(controllerId)), alarms);
        state.fleet.unacknowledged += alarms.unacknowledged;
        if (query.asBoolean(alarmOn))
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
    // ControllerStatus holds each controller's latest report as the triggers keep it; every count
    // is a range of one of its indexes over the owner's counted controllers only.
    const QString alarm = QStringLiteral("InAlarm = 1");
    const QString lost =
        QStringLiteral("PowerState = 1 And LastReport < :Cutoff"); // never reported: 1900
    const QString off = QStringLiteral("PowerState = 0");
    const QString standby = QStringLiteral("AlarmX = 1");
    auto counted = [](const QString &test, const QString &name, const QString &first) -> QString {
        const QString range =
            QStringLiteral(" From ControllerStatus Where MasterID = :MasterID And ") + test;
        return QStringLiteral("(Select Count(*)") + range + QStringLiteral(") as ") + name +
               QStringLiteral(", (Select Min(ControllerID)") + range + QStringLiteral(") as ") +
               first;
    };
    return {
        {QStringLiteral("Select 'S' as Kind, 0 as ControllerID, 0 as Active, 0 as Unacked, "
                        "0 as AlarmOn,"),
         counted(alarm, QStringLiteral("Alarms"), QStringLiteral("AlarmFirst")) + QLatin1Char(','),
         counted(lost, QStringLiteral("Lost"), QStringLiteral("LostFirst")) + QLatin1Char(','),
         counted(off, QStringLiteral("Offs"), QStringLiteral("OffFirst")) + QLatin1Char(','),
         counted(standby, QStringLiteral("Standbys"), QStringLiteral("StandbyFirst"))},
        {{QStringLiteral("MasterID"), masterId}, {QStringLiteral("Cutoff"), cutoff}}};
}

data::Statement activeAlarms(qint32 masterId)
{
    // The controllers with active records, with their counts as the triggers keep them.
    return {{QStringLiteral("Select 'A' as Kind, ControllerID, Active, Unacked, AlarmOn, "
                            "0 as Alarms, 0 as AlarmFirst, 0 as Lost, 0 as LostFirst, 0 as Offs, "
                            "0 as OffFirst, 0 as Standbys, 0 as StandbyFirst"),
             QStringLiteral("From ControllerStatus Where MasterID = :MasterID And Active > 0")},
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
