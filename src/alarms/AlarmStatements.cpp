#include "alarms/AlarmStatements.h"

#include "data/SqlText.h"

namespace alarms {

namespace {

// The join condition stands in Where with a Cross Join: the same rows as an inner join, but the
// embedded database keeps Alarm as the outer loop and walks it in the index's order, stopping
// after the page, instead of starting from the owner's controllers and sorting all their alarms.
QStringList alarmPage(qint64 masterId, int rows, const QString &bound)
{
    QStringList lines{
        QStringLiteral("Select Top ") + QString::number(rows) +
            QStringLiteral(
                " A.No, A.ControllerID, C.ControllerName, A.StartTime, A.ErrCode, A.EndTime,"),
        QStringLiteral("K.UserName as AckName, K.AckTime as AckTime, K.Comment as AckComment"),
        QStringLiteral("from Alarm as A"),
        QStringLiteral("Cross Join ControllerInfo as C"),
        QStringLiteral("Left Join AlarmAck as K On K.AlarmNo = A.No"),
        QStringLiteral("Where A.ControllerID = C.ControllerID"),
        QStringLiteral("And C.MasterID = ") + QString::number(masterId),
    };
    if (!bound.isEmpty())
        lines << bound;
    lines << QStringLiteral("Order by A.StartTime desc, A.No desc");
    return lines;
}

} // namespace

QStringList alarmListStatement(qint64 masterId, int rows,
                               const std::optional<AlarmListPosition> &after)
{
    if (!after)
        return alarmPage(masterId, rows, {});
    if (!after->startTime)
        return alarmPage(masterId, rows,
                         QStringLiteral("And A.StartTime Is Null And A.No < ") +
                             QString::number(after->no));
    return alarmPage(masterId, rows,
                     QStringLiteral("And A.StartTime <= ") + data::sqlText(*after->startTime));
}

QStringList alarmsWithoutStartStatement(qint64 masterId, int rows)
{
    return alarmPage(masterId, rows, QStringLiteral("And A.StartTime Is Null"));
}

QStringList ownerControllersStatement(qint64 masterId)
{
    return {
        QStringLiteral("Select ControllerID from ControllerInfo"),
        QStringLiteral("Where MasterID = ") + QString::number(masterId) +
            QStringLiteral(" And MasterID <> -1"),
        QStringLiteral("Order by ControllerID"),
    };
}

QStringList hideAlarmStatement(qint64 alarmNo, qint64 masterId)
{
    return {
        QStringLiteral("Update Alarm Set ControllerID = ControllerID * -1"),
        QStringLiteral("Where No = ") + QString::number(alarmNo),
        QStringLiteral("And ControllerID In (Select ControllerID From ControllerInfo Where "
                       "MasterID = ") +
            QString::number(masterId) + QLatin1Char(')'),
        QStringLiteral("And ISNULL(EndTime, '') <> ''"),
    };
}

QStringList hideEndedAlarmsStatement(qint64 masterId)
{
    return {
        QStringLiteral("Update Alarm Set Alarm.ControllerID = Alarm.ControllerID * -1"),
        QStringLiteral("From ControllerInfo as C"),
        QStringLiteral("Where C.MasterID = ") + QString::number(masterId),
        QStringLiteral("And Alarm.ControllerID = C.ControllerID"),
        QStringLiteral("And ISNULL(EndTime, '') <> ''"),
    };
}

} // namespace alarms
