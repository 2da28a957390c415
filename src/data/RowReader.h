#pragma once

#include "data/Query.h"
#include "data/ResultSet.h"

#include <vector>

namespace data {

// The rows of an open query read a block at a time, for loops over long results (a year of
// samples is half a million rows of ten fields): the back end fills a block of typed values and
// the loop takes them row by row, without a call through the result for every cell. Reads the
// same values as the query's typed reads of the same fields. The query must stay open while the
// reader is used; what the reader took is past the query's current row.
class RowReader {
public:
    struct Column {
        Query::Field field;
        ReadAs as;
    };

    RowReader(Query &query, const std::vector<Column> &columns);

    // The next row's values, one per column in the order given; nullptr past the last row.
    const double *next()
    {
        if (m_at == m_rows && !refill())
            return nullptr;
        return m_values.data() + std::size_t(m_at++) * m_columns.size();
    }

private:
    bool refill();

    Query &m_query;
    std::vector<ColumnRead> m_columns;
    std::vector<double> m_values;
    qsizetype m_rows = 0; // in the block
    qsizetype m_at = 0;   // the next row of the block
};

} // namespace data
