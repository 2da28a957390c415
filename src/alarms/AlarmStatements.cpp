#include "alarms/AlarmStatements.h"

namespace alarms {

QStringList alarmListStatement(qint64 masterId)
{
    return {
        QStringLiteral(
            "Select A.*, C.ControllerName, K.UserName as AckName, K.AckTime as AckTime,"),
        QStringLiteral("K.Comment as AckComment from Alarm as A"),
        QStringLiteral("Inner Join ControllerInfo as C"),
        QStringLiteral("On A.ControllerID = C.ControllerID"),
        QStringLiteral("Left Join AlarmAck as K On K.AlarmNo = A.No"),
        QStringLiteral("Where C.MasterID = ") + QString::number(masterId),
        QStringLiteral("Order by A.StartTime desc"),
    };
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
