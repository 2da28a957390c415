/*
 * Each helper closes and clears the query and adds the lines in order. openLines then opens the
 * query for its rows, and executeLines executes it.
 */
#include "detail/DetailState.h"

#include "data/Query.h"

namespace detail {

void prepare(data::Query &query, const QStringList &lines)
{
    query.close();
    query.clear();
    for (const QString &line : lines)
        query.add(line);
}

void openLines(data::Query &query, const QStringList &lines)
{
    prepare(query, lines);
    query.open();
}

void executeLines(data::Query &query, const QStringList &lines)
{
    prepare(query, lines);
    query.execute();
}

} // namespace detail
