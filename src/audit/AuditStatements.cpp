/*
 * Builds the audit reads as lists of statement lines, formatting only numbers into them with
 * QString::number. shownRows supplies the select, join and owner filter shared by the screen and
 * the export, with an optional Top clause. screenPage and exportRows then append their own filter
 * and ordering.
 */
#include "audit/AuditStatements.h"

namespace audit::statements {

namespace {

// top is either empty or begins with a space, such as " Top 200", because it is joined straight
// after "Select".
QStringList shownRows(qint32 masterId, const QString &top)
{
    return {
        QStringLiteral("Select") + top +
            QStringLiteral(" A.No, A.EventTime, A.LoginID, A.PCName, A.Action, A.ControllerID,"),
        QStringLiteral(" ISNULL(C.ControllerName, '') as ControllerName, A.Target, "
                       "A.OldValue, A.NewValue"),
        QStringLiteral("From AuditLog as A"),
        QStringLiteral("Left Join ControllerInfo as C On C.ControllerID = A.ControllerID"),
        QStringLiteral("Where A.MasterID = ") + QString::number(masterId)};
}

} // namespace

QStringList chainRows(qint32 masterId)
{
    // Reads the hash columns and UserID, which the screen does not show, without the controller
    // join, in ascending No order as the chain is walked.
    return {QStringLiteral("Select No, EventTime, UserID, LoginID, PCName, Action, ControllerID,"),
            QStringLiteral(" Target, OldValue, NewValue, PrevHash, RowHash"),
            QStringLiteral("From AuditLog"),
            QStringLiteral("Where MasterID = ") + QString::number(masterId),
            QStringLiteral("Order By No")};
}

QStringList screenPage(qint32 masterId, std::optional<qint64> beforeNo, int count)
{
    // With masterId 3, count 200 and beforeNo 1500, the lines read "Select Top 200 …", "Where
    // A.MasterID = 3", "And A.No < 1500" and "Order By A.No Desc".
    QStringList lines = shownRows(masterId, QStringLiteral(" Top ") + QString::number(count));
    // This line must follow the Where line that shownRows ends with, and come before the Order By.
    if (beforeNo)
        lines << QStringLiteral("And A.No < ") + QString::number(*beforeNo);
    lines << QStringLiteral("Order By A.No Desc");
    return lines;
}

QStringList exportRows(qint32 masterId)
{
    return shownRows(masterId, {}) << QStringLiteral("Order By A.No Desc");
}

} // namespace audit::statements
