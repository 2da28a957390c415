#include "detail/DetailStatements.h"

#include "data/SqlText.h"
#include "detail/DetailRules.h"

namespace detail::statements {

namespace {

QString id(qint32 controllerId)
{
    return QString::number(controllerId);
}

} // namespace

QStringList modelFacts(qint32 controllerId)
{
    return {QStringLiteral("select M.ModelID, M.OutCount, M.DetailCount, C.AlarmX from "
                           "ControllerInfo as C"),
            QStringLiteral("Inner Join Model as M"), QStringLiteral("On C.ModelCODE = M.Code"),
            QStringLiteral("Where C.ControllerID = ") + id(controllerId)};
}

QStringList operatingState(qint64 detailCount, const QString &modelId, qint64 outCount,
                           const std::array<quint32, 5> &outputLamps)
{
    // ModelID comes from the Model table and is written without quotes; anything but a whole
    // number is quoted so it can never become part of the statement.
    bool numeric = false;
    const qint64 model = modelId.trimmed().toLongLong(&numeric);
    QStringList lines{QStringLiteral("select top(") + QString::number(detailCount) +
                          QStringLiteral(") * from ModelDetail"),
                      QStringLiteral("Where ModelID = ") +
                          (numeric ? QString::number(model) : data::sqlText(modelId))};
    for (int k = 1; k <= 5 && k <= outCount; ++k)
        lines << QStringLiteral("And K%1 = %2")
                     .arg(k)
                     .arg(outputOn(outputLamps[std::size_t(k - 1)]) ? 1 : 0);
    return lines;
}

QStringList detailInfo(qint32 controllerId)
{
    return {QStringLiteral(" SELECT top 1\tCI.Serial\t\t\t\t    "),
            QStringLiteral(" \t   ,CI.WritingDateTime \t\t\t    "),
            QStringLiteral(" \t   ,CI.ControllerName\t\t\t      "),
            QStringLiteral("   FROM\tControllerInfo as CI\t    "),
            QStringLiteral(" Left Outer Join MasterUser as M\t  "),
            QStringLiteral(" \tOn CI.MasterID = M.UserID\t    \t"),
            QStringLiteral(" where ControllerID = ") + id(controllerId)};
}

QStringList detailAlarms(qint32 controllerId)
{
    return {QStringLiteral("SELECT A.*, K.UserName as AckName, K.AckTime as AckTime, "
                           "K.Comment as AckComment FROM ALARM as A "),
            QStringLiteral("Left Join AlarmAck as K On K.AlarmNo = A.No"),
            QStringLiteral("Where A.ControllerID = ") + id(controllerId)};
}

QStringList setPointRange()
{
    return {QStringLiteral("select SetCountHigh,SetCountLow from model where  Name = :Name")};
}

QStringList setPointCommand()
{
    return {QStringLiteral("Exec usp_Controller @Option = 'T', @ControllerID = :ControllerID"),
            QStringLiteral(", @SetTemp = :SetTemp")};
}

QStringList detailSave(qint32 controllerId, const SavedNames &names)
{
    QStringList lines{QStringLiteral("Update ControllerInfo"),
                      QStringLiteral("Set ControllerName = ") + data::sqlText(names.controllerName),
                      QStringLiteral(", TempName = ") + data::sqlText(names.tempName),
                      QStringLiteral(", SetTempName = ") + data::sqlText(names.setTempName)};
    for (int k = 1; k <= 5; ++k)
        lines << QStringLiteral(", In%1 = ").arg(k) +
                     data::sqlText(names.inputs[std::size_t(k - 1)]);
    for (int k = 1; k <= 5; ++k)
        lines << QStringLiteral(", Out%1 = ").arg(k) +
                     data::sqlText(names.outputs[std::size_t(k - 1)]);
    lines << QStringLiteral(", HighTemp = ") + data::sqlText(sqlNumber(names.highTemp))
          << QStringLiteral(", LowTemp = ") + data::sqlText(sqlNumber(names.lowTemp))
          << QStringLiteral("Where ControllerID = ") + id(controllerId);
    return lines;
}

QStringList powerState(qint32 controllerId)
{
    return {QStringLiteral("Select ISNULL(PowerState,0) as PowerState from TempState"),
            QStringLiteral("WHERE ControllerID = ") + id(controllerId)};
}

QStringList powerAndDefrostState(qint32 controllerId)
{
    return {QStringLiteral("Select ISNULL(PowerState,0) as PowerState,"),
            QStringLiteral("ISNULL(DefrostState,0) as DefrostState from TempState"),
            QStringLiteral("WHERE ControllerID = ") + id(controllerId)};
}

QStringList powerCommand()
{
    return {QStringLiteral("Exec usp_Controller @Option = 'P', @ControllerID = :ControllerID"),
            QStringLiteral(", @PowerState = :PowerState, @Defrost = :Defrost")};
}

QStringList defrostCommand()
{
    return {QStringLiteral("Exec usp_Controller @Option = 'P', @ControllerID = :ControllerID"),
            QStringLiteral(", @Defrost = :Defrost"), QStringLiteral(", @PowerState = :PowerState")};
}

QStringList alarmNotification(qint32 controllerId, bool on)
{
    return {QStringLiteral("update ControllerInfo Set Alarm = ") + QString::number(on ? 1 : 0),
            QStringLiteral("where ControllerID = ") + id(controllerId)};
}

QStringList ownership(qint32 controllerId)
{
    return {QStringLiteral("Select MasterID, ISNULL(AlarmX,0) as AlarmX from ControllerInfo"),
            QStringLiteral("Where ControllerID = ") + id(controllerId)};
}

QStringList standby(qint32 controllerId, bool on)
{
    return {QStringLiteral("Update ControllerInfo Set AlarmX = ") + QString::number(on ? 1 : 0),
            QStringLiteral("Where ControllerID = ") + id(controllerId)};
}

QStringList removal(qint32 controllerId)
{
    return {QStringLiteral("Update ControllerInfo Set MasterID = -1"),
            QStringLiteral("Where ControllerID = ") + id(controllerId)};
}

QStringList pushRow(const QString &token, const QString &title, const QString &message)
{
    return {QStringLiteral("Insert Into PushData(Token, Title, Msg, InsertTime)"),
            QStringLiteral("Values(") + data::sqlText(token),
            QLatin1Char(',') + data::sqlText(title) + QLatin1Char(',') + data::sqlText(message) +
                QStringLiteral(", GETDATE())")};
}

QStringList removalAlarm(qint32 controllerId, const QString &errorText)
{
    return {QStringLiteral("Insert Into Alarm(ControllerID, ErrCode, StartTime, CheckTime)"),
            QStringLiteral("Values(") + data::sqlText(id(controllerId)),
            QLatin1Char(',') + data::sqlText(errorText) + QStringLiteral(", GETDATE(),GETDATE())")};
}

QString pushTitle(const QString &userId, const QString &controllerName)
{
    return QLatin1Char('[') + userId + QStringLiteral("] : ") + controllerName;
}

QString removalMessage()
{
    return QStringLiteral("단말기가 삭제되었습니다.");
}

QString standbyMessage(bool on)
{
    return on ? QStringLiteral("단말기가 사용 대기 되었습니다.")
              : QStringLiteral("단말기 사용 대기가 해제되었습니다.");
}

QString removalAlarmText(const QString &userId, const QString &controllerName)
{
    return pushTitle(userId, controllerName) + QLatin1Char(' ') + removalMessage();
}

} // namespace detail::statements
