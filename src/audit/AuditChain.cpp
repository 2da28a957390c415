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

    const QString no = QStringLiteral("No");
    const QString eventTime = QStringLiteral("EventTime");
    const QString userId = QStringLiteral("UserID");
    const QString loginId = QStringLiteral("LoginID");
    const QString pcName = QStringLiteral("PCName");
    const QString action = QStringLiteral("Action");
    const QString controllerId = QStringLiteral("ControllerID");
    const QString target = QStringLiteral("Target");
    const QString oldValue = QStringLiteral("OldValue");
    const QString newValue = QStringLiteral("NewValue");
    const QString prevHash = QStringLiteral("PrevHash");
    const QString rowHash = QStringLiteral("RowHash");

    QString expectedPrev = data::audit::firstPrevHash();
    data::audit::ChainFields row;
    row.masterId = masterId;
    for (; !query.eof(); query.next()) {
        row.prevHash = query.asText(prevHash);
        row.eventTime = query.asText(eventTime).left(19);
        row.userId = qint32(query.asInteger(userId));
        row.loginId = query.asText(loginId);
        row.pcName = query.asText(pcName);
        row.action = query.asText(action);
        row.controllerId = query.isNull(controllerId)
                               ? std::nullopt
                               : std::optional<qint32>(qint32(query.asInteger(controllerId)));
        row.target = query.asText(target);
        row.oldValue = query.asText(oldValue);
        row.newValue = query.asText(newValue);
        const QString stored = query.asText(rowHash);
        if (row.prevHash != expectedPrev || data::audit::rowHash(row) != stored)
            return query.asInteger(no);
        expectedPrev = stored;
    }
    return std::nullopt;
}

} // namespace audit
