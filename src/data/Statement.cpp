/*
 * Fills a Query from a Statement, choosing each parameter's setter by the QVariant's type.
 */
#include "data/Statement.h"

#include "data/Query.h"

namespace data {

void load(Query &query, const Statement &statement)
{
    // Clearing first means lines and values from the query's previous use do not mix into this
    // statement.
    query.close();
    query.clear();
    for (const QString &line : statement.lines)
        query.add(line);
    for (const auto &[name, value] : statement.params) {
        switch (value.typeId()) {
        // All four integer types go through the same 64-bit setInteger.
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            query.setInteger(name, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            query.setFloat(name, value.toDouble());
            break;
        case QMetaType::Bool:
            query.setBoolean(name, value.toBool());
            break;
        // Any other type, such as a date or a QString, goes in as its toString() text.
        default:
            query.setText(name, value.toString());
            break;
        }
    }
}

} // namespace data
