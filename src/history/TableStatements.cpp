/*
 * Builds the SQL text of two history statements, each as its lines in order. The alarm statement
 * leaves the period as :Start and :End for the caller to bind. The CSV statement writes serial and
 * period into the text through data::sqlText and joins controller and model rows so that each
 * output carries a name.
 */
#include "history/TableStatements.h"

#include "data/SqlText.h"

namespace history {

QStringList tableAlarmStatement(int controllerId)
{
    // The numeric id goes straight into the text; SQL's between includes both ends of the period.
    return {QStringLiteral("SELECT * FROM ALARM "),
            QStringLiteral("Where ControllerID = ") + QString::number(controllerId),
            QStringLiteral("and StartTime between :Start and :End ")};
}

QStringList historyCsvStatement(const QString &serial, const QString &from, const QString &to)
{
    // Each output name is the controller's own Out value, or the model's K name when that value is
    // null or empty; the outer joins keep samples whose controller or model row is absent.
    return {
        QStringLiteral("select CheckDate, Temp,"),
        QStringLiteral("T.DOut1, T.DOut2, T.DOut3, T.DOut4, T.DOut5, M.OutCount, T.DefrostMode, "
                       "T.DefrostState,"),
        QStringLiteral("( CASE WHEN ISNULL(C.Out1,'') = '' THEN M.K1Name ELSE C.Out1 END ) as K1,"),
        QStringLiteral("( CASE WHEN ISNULL(C.Out2,'') = '' THEN M.K2Name ELSE C.Out2 END ) as K2,"),
        QStringLiteral("( CASE WHEN ISNULL(C.Out3,'') = '' THEN M.K3Name ELSE C.Out3 END ) as K3,"),
        QStringLiteral("( CASE WHEN ISNULL(C.Out4,'') = '' THEN M.K4Name ELSE C.Out4 END ) as K4,"),
        QStringLiteral("( CASE WHEN ISNULL(C.Out5,'') = '' THEN M.K5Name ELSE C.Out5 END ) as K5  "
                       "from TempCheck as T"),
        QStringLiteral("Left Outer Join ControllerInfo as C"),
        QStringLiteral("On T.SerialNo = C.SerialNo"),
        QStringLiteral("Left Outer Join Model as M"),
        QStringLiteral("On C.ModelCODE = M.Code"),
        QStringLiteral("Where T.SerialNo = ") + data::sqlText(serial),
        QStringLiteral("And CheckDate >= ") + data::sqlText(from),
        QStringLiteral("And CheckDate <= ") + data::sqlText(to),
        // The lines of the file are in time order whatever plan the server picks for the joins.
        QStringLiteral("Order by T.CheckDate, T.SerialNo")};
}

} // namespace history
