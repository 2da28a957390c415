#pragma once

#include <QString>
#include <QStringList>

namespace data {
class Query;
}

namespace accounts {

// The rows queued in PushData for the owner's administrator phone, and the lookup of its token.
namespace PushRecords {

// The newest push token of a phone signed in with the owner's administrator account within the
// last 30 days; empty when there is none (or its token is NULL). Runs on the given query.
struct TokenLookup {
    bool found = false;
    QString token;
};
QStringList tokenLookupLines(qint32 masterId);
TokenLookup lookupAdminPushToken(data::Query &query, qint32 masterId);

// Queues one row: token, title and message as quoted text values, stamped with the server's time.
QStringList insertLines(const QString &token, const QString &title, const QString &message);
void queue(data::Query &query, const QString &token, const QString &title, const QString &message);

// Title and message of the sign-in row.
QString signInTitle();
QString signInMessage(const QString &typedId, bool staff);

} // namespace PushRecords

} // namespace accounts
