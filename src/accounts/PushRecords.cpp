/*
 * Builds and runs the SQL for the sign-in push notice. One statement finds the owner's
 * administrator push token, and another inserts a row into PushData. Each statement is a list of
 * lines that is loaded line by line into a data::Query. Both runners close and clear the query
 * first, so one query object can serve repeated calls.
 */
#include "accounts/PushRecords.h"

#include "data/Query.h"
#include "data/SqlText.h"

namespace accounts::PushRecords {

QStringList tokenLookupLines(qint32 masterId)
{
    // The master ID is appended as digits, unquoted; for 12 the fourth line reads where M.MasterID
    // = 12.
    return {
        QStringLiteral("select top 1 push_token, reg_date from tb_user_info as TUI"),
        QStringLiteral("Inner Join MasterUser as M"),
        QStringLiteral("On TUI.user_id = M.LoginID"),
        QStringLiteral("where M.MasterID = ") + QString::number(masterId),
        QStringLiteral("and Position = '관리자' "),
        QStringLiteral("and TUI.reg_date >= GETDATE() - 30"),
        QStringLiteral("Group by push_token, reg_date "),
        QStringLiteral("ORDER BY reg_date desc "),
    };
}

TokenLookup lookupAdminPushToken(data::Query &query, qint32 masterId)
{
    query.close();
    query.clear();
    for (const QString &line : tokenLookupLines(masterId))
        query.add(line);
    query.open();
    TokenLookup lookup;
    // found only tells whether a row came back; the token itself may still be empty, so callers
    // check both.
    lookup.found = !query.eof();
    if (lookup.found)
        lookup.token = query.asText(QStringLiteral("push_token"));
    return lookup;
}

QStringList insertLines(const QString &token, const QString &title, const QString &message)
{
    // Only the three texts pass through sqlText; the timestamp comes from GETDATE() on the server.
    return {
        QStringLiteral("Insert Into PushData(Token, Title, Msg, InsertTime)"),
        QStringLiteral("Values(") + data::sqlText(token),
        QStringLiteral(",") + data::sqlText(title) + QStringLiteral(",") + data::sqlText(message) +
            QStringLiteral(", GETDATE())"),
    };
}

void queue(data::Query &query, const QString &token, const QString &title, const QString &message)
{
    query.close();
    query.clear();
    for (const QString &line : insertLines(token, title, message))
        query.add(line);
    // The insert runs with execute, while the lookup uses open because it reads a row back.
    query.execute();
}

QString signInTitle()
{
    return QStringLiteral("로그인 알림");
}

QString signInMessage(const QString &typedId, bool staff)
{
    // For typed ID abc, a staff account gets abc plus the (부-PC) suffix, any other account the
    // (PC) suffix.
    return typedId + (staff ? QStringLiteral("(부-PC)가 접속되었습니다")
                            : QStringLiteral("(PC)가 접속되었습니다"));
}

} // namespace accounts::PushRecords
