/*
 * Builds the detail screen's SQL as lists of lines, which prepare, openLines or executeLines load
 * into a query. IDs are spliced in as decimal numbers and typed text goes through data::sqlText. A
 * few statements instead leave named parameters for the caller to bind. Every change ends with the
 * owner's ControllerID and MasterID filter. The batches put their inserted rows ahead of any
 * change that would stop that filter from matching.
 */
#include "detail/DetailStatements.h"

#include "data/SqlText.h"
#include "detail/DetailRules.h"

namespace detail::statements {

namespace {

// IDs are written as decimal digits, with '-' when negative, and do not pass sqlText.
QString id(qint32 controllerId)
{
    return QString::number(controllerId);
}

// The filter that limits a change to the owner's controller: a screen left open after another
// console removed it, or a crafted ControllerID, changes nothing.
QString owner(qint32 controllerId, qint32 masterId)
{
    // Controller 12 and owner 3 give "Where ControllerID = 12 And MasterID = 3".
    return QStringLiteral("Where ControllerID = ") + id(controllerId) +
           QStringLiteral(" And MasterID = ") + QString::number(masterId);
}

} // namespace

QStringList controllerRow(qint32 controllerId, qint32 masterId)
{
    // A null name or model reads as '', and a null Serial falls back to SerialNo.
    QStringList lines{
        QStringLiteral("Select C.ControllerID, ISNULL(C.ControllerName, '') as ControllerName,"),
        QStringLiteral(" ISNULL(M.Name, '') as ControllerModel, ISNULL(C.Serial, C.SerialNo) as "
                       "Serial,"),
        QStringLiteral(" C.WritingDateTime as WDT, C.TempName, C.SetTempName,"),
        QStringLiteral(" C.In1, C.In2, C.In3, C.In4, C.In5,")};
    // An output whose name is null or '' takes the model's key name. For k = 2 the line is "Case
    // When ISNULL(C.Out2, '') = '' Then M.K2Name Else C.Out2 End as Out2,".
    for (int k = 1; k <= 5; ++k)
        lines << QStringLiteral(" Case When ISNULL(C.Out%1, '') = '' Then M.K%1Name Else C.Out%1 "
                                "End as Out%1,")
                     .arg(k);
    lines << QStringLiteral(" ISNULL(M.InCount, 0) as InCount, ISNULL(M.OutCount, 0) as OutCount,")
          << QStringLiteral(" S.DIn1, S.DIn2, S.DIn3, S.DIn4, S.DIn5,")
          << QStringLiteral(" S.DOut1, S.DOut2, S.DOut3, S.DOut4, S.DOut5,")
          << QStringLiteral(" M.K1Color2, M.K2Color2, M.K3Color2, M.K4Color2, M.K5Color2,")
          << QStringLiteral(" M.K1Index, M.K2Index, M.K3Index, M.K4Index, M.K5Index,")
          << QStringLiteral(" S.CheckDate, S.Temp, S.SetTemp, C.HighTemp, C.LowTemp,")
          << QStringLiteral(" S.DefrostMode, S.DefrostState, S.PowerState, C.Alarm, S.Err,")
          << QStringLiteral(" ISNULL(C.AlarmX, 0) as AlarmX, ISNULL(M.DetailCount, 0) as "
                            "DetailCount,")
          // The first of the model's operating states whose K1..K5 match the reported outputs,
          // compared only for the model's OutCount outputs; none before the first report.
          << QStringLiteral(" (Select Top 1 D.Name from ModelDetail as D")
          << QStringLiteral("   Where D.ModelID = M.ModelID And M.DetailCount > 0 And S.No Is Not "
                            "Null");
    // With OutCount 3, the checks for k = 4 and 5 are true through M.OutCount < k. Only K1..K3
    // must then equal DOut1..DOut3, and a null report counts as 0.
    for (int k = 1; k <= 5; ++k)
        lines << QStringLiteral("   And (M.OutCount < %1 Or D.K%1 = ISNULL(S.DOut%1, 0))").arg(k);
    // S is the TempState row with the highest No for the controller's SerialNo, and its columns
    // are all null when there is no report. The last line limits the result to this controller of
    // this owner.
    lines << QStringLiteral("   Order By D.No) as StateName")
          << QStringLiteral("From ControllerInfo as C")
          << QStringLiteral("Left Join Model as M On M.Code = C.ModelCODE")
          << QStringLiteral("Left Join TempState as S On S.No = (Select Max(T.No) from TempState "
                            "as T Where T.SerialNo = C.SerialNo)")
          << QStringLiteral("Where C.ControllerID = ") + id(controllerId) +
                 QStringLiteral(" And C.MasterID = ") + QString::number(masterId);
    return lines;
}

QStringList detailInfo(qint32 controllerId)
{
    // Returns at most one row, found by ControllerID alone. The tabs and spaces inside the lines
    // do not change the statement.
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
    // An unacknowledged alarm gets null ack columns. An alarm with several AlarmAck rows appears
    // once per row.
    return {QStringLiteral("SELECT A.*, K.UserName as AckName, K.AckTime as AckTime, "
                           "K.Comment as AckComment FROM ALARM as A "),
            QStringLiteral("Left Join AlarmAck as K On K.AlarmNo = A.No"),
            QStringLiteral("Where A.ControllerID = ") + id(controllerId)};
}

QStringList setPointRange()
{
    // The caller binds :Name before opening.
    return {QStringLiteral("select SetCountHigh,SetCountLow from model where  Name = :Name")};
}

QStringList setPointCommand(qint32 controllerId, qint32 masterId, double setPoint)
{
    // Set point -18.25 for controller 7 and owner 3 gives "...@ControllerID = 7", ", @MasterID =
    // 3" and ", @SetTemp = -18.25". The 'g' format keeps up to 15 significant digits.
    return {QStringLiteral("Exec usp_Controller @Option = 'T', @ControllerID = ") +
                id(controllerId),
            QStringLiteral(", @MasterID = ") + QString::number(masterId),
            // As typed, not rounded to the one decimal the screen shows.
            QStringLiteral(", @SetTemp = ") + QString::number(setPoint, 'g', 15)};
}

QStringList detailSave(qint32 controllerId, qint32 masterId, const SavedNames &names)
{
    QStringList lines{QStringLiteral("Update ControllerInfo"),
                      QStringLiteral("Set ControllerName = ") + data::sqlText(names.controllerName),
                      QStringLiteral(", TempName = ") + data::sqlText(names.tempName),
                      QStringLiteral(", SetTempName = ") + data::sqlText(names.setTempName)};
    // inputs[0] fills In1 and inputs[4] fills In5; the outputs map the same way onto Out1..Out5.
    for (int k = 1; k <= 5; ++k)
        lines << QStringLiteral(", In%1 = ").arg(k) +
                     data::sqlText(names.inputs[std::size_t(k - 1)]);
    for (int k = 1; k <= 5; ++k)
        lines << QStringLiteral(", Out%1 = ").arg(k) +
                     data::sqlText(names.outputs[std::size_t(k - 1)]);
    // The limits pass sqlNumber and then sqlText. The owner filter that closes the update leaves a
    // controller that is not the owner's unchanged.
    lines << QStringLiteral(", HighTemp = ") + data::sqlText(sqlNumber(names.highTemp))
          << QStringLiteral(", LowTemp = ") + data::sqlText(sqlNumber(names.lowTemp))
          << owner(controllerId, masterId);
    return lines;
}

QStringList powerState(qint32 controllerId)
{
    // Filtered on ControllerID alone; a null state reads as 0.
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
    // Option 'P' serves both power and defrost, and the caller binds all four parameters before
    // executing.
    return {QStringLiteral("Exec usp_Controller @Option = 'P', @ControllerID = :ControllerID"),
            QStringLiteral(", @MasterID = :MasterID"),
            QStringLiteral(", @PowerState = :PowerState, @Defrost = :Defrost")};
}

QStringList defrostCommand()
{
    // The same call as powerCommand, with @Defrost written before @PowerState.
    return {QStringLiteral("Exec usp_Controller @Option = 'P', @ControllerID = :ControllerID"),
            QStringLiteral(", @MasterID = :MasterID"), QStringLiteral(", @Defrost = :Defrost"),
            QStringLiteral(", @PowerState = :PowerState")};
}

QStringList alarmNotification(qint32 controllerId, qint32 masterId, bool on)
{
    // on writes Alarm = 1 and off writes 0, only on the owner's row.
    return {QStringLiteral("update ControllerInfo Set Alarm = ") + QString::number(on ? 1 : 0),
            owner(controllerId, masterId)};
}

QStringList ownership(qint32 controllerId)
{
    // Filtered on ControllerID alone, so it returns the current MasterID whoever owns the
    // controller; a null AlarmX reads as 0.
    return {QStringLiteral("Select MasterID, ISNULL(AlarmX,0) as AlarmX from ControllerInfo"),
            QStringLiteral("Where ControllerID = ") + id(controllerId)};
}

namespace {

QStringList pushRow(qint32 controllerId, qint32 masterId, const Notice &notice,
                    const QString &message)
{
    // Inserts one PushData row for each ControllerInfo row that passes the owner filter, so none
    // for a controller that is not the owner's. GETDATE stamps the row.
    return {QStringLiteral("Insert Into PushData(Token, Title, Msg, InsertTime)"),
            QStringLiteral("Select ") + data::sqlText(notice.token) + QLatin1Char(',') +
                data::sqlText(notice.title) + QLatin1Char(',') + data::sqlText(message) +
                QStringLiteral(", GETDATE() from ControllerInfo"),
            owner(controllerId, masterId)};
}

} // namespace

QStringList standbyBatch(qint32 controllerId, qint32 masterId, bool on, const Notice &notice)
{
    // AlarmX becomes 1 for on or 0 for off, after the push row and under the same filter.
    return pushRow(controllerId, masterId, notice, standbyMessage(on))
           << QStringLiteral("Update ControllerInfo Set AlarmX = ") + QString::number(on ? 1 : 0)
           << owner(controllerId, masterId);
}

QStringList removalBatch(qint32 controllerId, qint32 masterId, const Notice &notice,
                         const QString &alarmText)
{
    // The push and alarm rows select under the owner filter, so they must come before MasterID =
    // -1. After that update the filter matches nothing, and both inserts would add no row.
    // alarmText becomes the ErrCode.
    return pushRow(controllerId, masterId, notice, removalMessage())
           << QStringLiteral("Insert Into Alarm(ControllerID, ErrCode, StartTime, CheckTime)")
           << QStringLiteral("Select ControllerID, ") + data::sqlText(alarmText) +
                  QStringLiteral(", GETDATE(), GETDATE() from ControllerInfo")
           << owner(controllerId, masterId)
           << QStringLiteral("Update ControllerInfo Set MasterID = -1")
           << owner(controllerId, masterId);
}

QString pushTitle(const QString &userId, const QString &controllerName)
{
    // User ID user1 and name Freezer 2 give "[user1] : Freezer 2".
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
    // The push title, a space, then the removal message.
    return pushTitle(userId, controllerName) + QLatin1Char(' ') + removalMessage();
}

} // namespace detail::statements
