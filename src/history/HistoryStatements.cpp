/*
 * Builds the history's SQL statements as lists of text lines: output names, the controller's row,
 * a period's samples by serial or by controller, a fallback, a temperature range and a point
 * label. Texts are quoted through data::sqlText and integers are written with arg. Day numbers are
 * first turned into date-time text through data::fromDayNumber.
 */
#include "history/HistoryStatements.h"

#include "data/DateTimeText.h"
#include "data/SqlText.h"

namespace history::statements {

namespace {

// The output-name columns shared by the name and label statements.
QStringList outputNameColumns(const QString &lastLineTail)
{
    // Each of K1 to K5 takes the controller's Out column unless it is null or empty, else the
    // model's name. The first four lines end with a comma; the fifth ends with lastLineTail, which
    // carries the FROM clause, so the caller's next lines continue the same statement.
    QStringList lines;
    for (int k = 1; k <= 5; ++k) {
        lines << QStringLiteral("( CASE WHEN ISNULL(C.Out%1,'') = '' THEN M.K%1Name ELSE C.Out%1 "
                                "END ) as K%1%2")
                     .arg(k)
                     .arg(k < 5 ? QStringLiteral(",") : lastLineTail);
    }
    return lines;
}

QString dayText(double day, const QString &format)
{
    return data::fromDayNumber(day).toString(format);
}

} // namespace

QString secondsText(double day)
{
    // Milliseconds are left out, so the range bounds compare to the whole second.
    return dayText(day, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QStringList outputNames(int controllerId)
{
    QStringList lines{QStringLiteral("select top(1) M.OutCount,")};
    lines << outputNameColumns(QStringLiteral("  from ControllerInfo as C"));
    lines << QStringLiteral("Left Outer Join Model as M")
          << QStringLiteral("On C.ModelCODE = M.Code")
          << QStringLiteral("Where C.ControllerID = %1").arg(controllerId);
    return lines;
}

QStringList controllerRow(int controllerId)
{
    return {QStringLiteral("select * from ControllerInfo"),
            QStringLiteral("Where ControllerID = %1").arg(controllerId)};
}

QStringList period(const QString &serial, const QString &from, const QString &to)
{
    return {QStringLiteral("select * from TempCheck"),
            QStringLiteral("Where SerialNo = ") + data::sqlText(serial),
            QStringLiteral("And CheckDate >= ") + data::sqlText(from),
            QStringLiteral("And CheckDate <= ") + data::sqlText(to),
            QStringLiteral("Order by CheckDate ")};
}

QStringList periodOfController(int controllerId, const QString &from, const QString &to)
{
    return {QStringLiteral("select t.* from TempCheck as T"),
            QStringLiteral("left join ControllerInfo as c "),
            QStringLiteral("on c.SerialNo = t.SerialNo    "),
            QStringLiteral("where ControllerID = %1").arg(controllerId),
            QStringLiteral("and CheckDate >= ") + data::sqlText(from),
            QStringLiteral("and CheckDate <= ") + data::sqlText(to),
            QStringLiteral("Order by CheckDate")};
}

QStringList fallback(const QString &serial, const QString &from)
{
    // Ascending order with Top(50) takes the oldest 50 samples up to `from`, not the 50 closest to
    // it.
    return {QStringLiteral("select Top(50) * from TempCheck"),
            QStringLiteral("Where SerialNo = ") + data::sqlText(serial),
            QStringLiteral("And CheckDate <= ") + data::sqlText(from),
            QStringLiteral("Order by CheckDate ")};
}

QStringList temperatureRange(const QString &serial, double fromDay, double toDay)
{
    return {QStringLiteral("select Max(Temp) as Mx, Min(Temp) as Mn from TempCheck"),
            QStringLiteral("Where SerialNo = ") + data::sqlText(serial),
            QStringLiteral("And CheckDate >= ") + data::sqlText(secondsText(fromDay)),
            QStringLiteral("And CheckDate <= ") + data::sqlText(secondsText(toDay))};
}

QStringList pointLabel(const QString &serial, double time)
{
    QStringList lines{QStringLiteral("select top(1) T.DOut1, T.DOut2, T.DOut3, T.DOut4, T.DOut5, "
                                     "M.OutCount, T.DefrostMode, T.DefrostState,")};
    lines << outputNameColumns(QStringLiteral("  from TempCheck as T"));
    lines << QStringLiteral("Left Outer Join ControllerInfo as C")
          << QStringLiteral("On T.SerialNo = C.SerialNo")
          << QStringLiteral("Left Outer Join Model as M")
          << QStringLiteral("On C.ModelCODE = M.Code")
          << QStringLiteral("Where CheckDate = ") +
                 data::sqlText(dayText(time, QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")))
          << QStringLiteral("And T.SerialNo = ") + data::sqlText(serial);
    return lines;
}

} // namespace history::statements
