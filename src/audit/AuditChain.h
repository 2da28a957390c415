#pragma once

#include <QtGlobal>
#include <optional>

namespace data {
class Connection;
}

namespace audit {

// Recomputes the owner's audit chain in No order and returns the No of the first row that does
// not match: a row whose fields no longer give its RowHash (edited), or whose PrevHash is not the
// RowHash of the owner's row before it (a row deleted or put in between). None when the chain is
// whole. Only the owner's rows are read, so another owner's rows never affect the answer.
// Self-contained: it uses only the connection it is given, so it runs on any thread that owns
// that connection. Throws data::DatabaseError.
std::optional<qint64> verify(data::Connection &connection, qint32 masterId);

} // namespace audit
