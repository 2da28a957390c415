/*
 * Walks the owner's audit rows in No order and recomputes each row's hash to find the first place
 * where the chain breaks. The statement lines come from statements::chainRows. The field handles
 * are fetched once, and a single ChainFields value is refilled for each row and passed to
 * data::audit::rowHash. expectedPrev carries each stored RowHash forward, so the next row's
 * PrevHash has to equal it.
 */
#include "audit/AuditChain.h"

#include "audit/AuditStatements.h"
#include "data/AuditTrail.h"
#include "data/Query.h"

namespace audit {

std::optional<qint64> verify(data::Connection &connection, qint32 masterId)
{
    data::Query query(connection, QStringLiteral("UniQueryAuditChain"));
    for (const QString &line : statements::chainRows(masterId))
        query.add(line);
    query.open();

    // Fields looked up once: a long trail is read without a name lookup per value.
    const data::Query::Field no = query.field(QStringLiteral("No"));
    const data::Query::Field eventTime = query.field(QStringLiteral("EventTime"));
    const data::Query::Field userId = query.field(QStringLiteral("UserID"));
    const data::Query::Field loginId = query.field(QStringLiteral("LoginID"));
    const data::Query::Field pcName = query.field(QStringLiteral("PCName"));
    const data::Query::Field action = query.field(QStringLiteral("Action"));
    const data::Query::Field controllerId = query.field(QStringLiteral("ControllerID"));
    const data::Query::Field target = query.field(QStringLiteral("Target"));
    const data::Query::Field oldValue = query.field(QStringLiteral("OldValue"));
    const data::Query::Field newValue = query.field(QStringLiteral("NewValue"));
    const data::Query::Field prevHash = query.field(QStringLiteral("PrevHash"));
    const data::Query::Field rowHash = query.field(QStringLiteral("RowHash"));

    // The first row of a chain has no row before it, so its PrevHash must equal this fixed
    // starting value.
    QString expectedPrev = data::audit::firstPrevHash();
    data::audit::ChainFields row;
    // Set once outside the loop, because the statement's Where clause only returns rows of this
    // owner.
    row.masterId = masterId;
    for (; !query.eof(); query.next()) {
        row.prevHash = query.asText(prevHash);
        // Only the first 19 characters enter the hash, the "yyyy-MM-dd hh:mm:ss" prefix; any
        // fraction of a second the column returns is dropped.
        row.eventTime = query.asText(eventTime).left(19);
        row.userId = qint32(query.asInteger(userId));
        row.loginId = query.asText(loginId);
        row.pcName = query.asText(pcName);
        row.action = query.asText(action);
        // A NULL ControllerID stays nullopt rather than turning into 0.
        row.controllerId = query.isNull(controllerId)
                               ? std::nullopt
                               : std::optional<qint32>(qint32(query.asInteger(controllerId)));
        row.target = query.asText(target);
        row.oldValue = query.asText(oldValue);
        row.newValue = query.asText(newValue);
        const QString stored = query.asText(rowHash);
        // Two checks per row: the link to the previous row's stored hash, and the recomputed hash
        // of this row's own fields against the one stored with it.
        if (row.prevHash != expectedPrev || data::audit::rowHash(row) != stored)
            return query.asInteger(no);
        expectedPrev = stored;
    }
    // Also the answer for an owner who has no rows at all.
    return std::nullopt;
}

} // namespace audit
