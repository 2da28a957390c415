/*
 * Holds the page arithmetic and the dashboard's SQL. Each statement is built as lines of text plus
 * named parameters for data::Statement; only the page statement binds its values as parameters,
 * the others write the owner number into the text itself.
 */
#include "dashboard/Statements.h"

namespace dashboard {

qint32 pageCountFor(qint64 controllers)
{
    // Rounds up: 25 controllers give (25 + 11) / 12 = 3 pages, 12 give 1, and 0 or fewer give 0,
    // which the line below raises to 1.
    const qint64 pages = controllers <= 0 ? 0 : (controllers + PageSize - 1) / PageSize;
    return qint32(qMax<qint64>(pages, 1));
}

QString pageIndicatorText(qint32 pageNo, qint32 pageCount)
{
    // No padding: page 2 of 10 reads "2 / 10".
    return QString::number(pageNo) + QStringLiteral(" / ") + QString::number(pageCount);
}

namespace statements {

data::Statement alarmsExist(qint32 masterId)
{
    return {{QStringLiteral("Select Case When Exists (Select 1 from Alarm as A"),
             QStringLiteral("Inner Join ControllerInfo as C"),
             QStringLiteral("On A.ControllerID = C.ControllerID"),
             QStringLiteral("Where C.MasterID = ") + QString::number(masterId),
             QStringLiteral(") Then 1 Else 0 End as C")},
            {}};
}

data::Statement page(qint32 masterId, qint32 pageNo)
{
    // PAGE_SIZE is always PageSize, so the procedure's pages line up with the 12 tiles and with
    // pageCountFor.
    return {{QStringLiteral("Exec usp_Temp @Option = 'A', @MasterID = :MasterID, @Page = :Page, "
                            "@PAGE_SIZE = :PAGE_SIZE ")},
            {{QStringLiteral("MasterID"), masterId},
             {QStringLiteral("Page"), pageNo},
             {QStringLiteral("PAGE_SIZE"), PageSize}}};
}

// With masterId -1 the second condition excludes every row, so the count is 0 and pageCountFor
// turns it into one page.
data::Statement controllerCount(qint32 masterId)
{
    // The controllers the page statement lists, counted the way it selects them: every controller
    // of the owner, whether or not it has reported (has a TempState row).
    return {{QStringLiteral("Select Count(C.ControllerID) as C FROM ControllerInfo as C"),
             QStringLiteral("Where C.MasterID = ") + QString::number(masterId) +
                 QStringLiteral(" And C.MasterID <> -1")},
            {}};
}

data::Statement alarmNotifyForAll(qint32 masterId, qint32 alarmNotifyOn)
{
    // Writes alarmNotifyOn unchecked into the Alarm column of all the owner's controllers at once.
    return {{QStringLiteral("update ControllerInfo Set Alarm = ") + QString::number(alarmNotifyOn),
             QStringLiteral("where MasterID = ") + QString::number(masterId)},
            {}};
}

data::Statement newestVersion()
{
    return {{QStringLiteral("select VERSION from PC_VERSION")}, {}};
}

} // namespace statements

} // namespace dashboard
