#include "data/RowReader.h"

namespace data {

namespace {

// Rows per block: large enough that a block's call costs nothing per row, small enough that the
// block stays in the processor's cache.
constexpr qsizetype BlockRows = 512;

} // namespace

RowReader::RowReader(Query &query, const std::vector<Column> &columns) : m_query(query)
{
    m_columns.reserve(columns.size());
    for (const Column &c : columns)
        m_columns.push_back({c.field.column, c.as});
    m_values.resize(std::size_t(BlockRows) * m_columns.size());
}

bool RowReader::refill()
{
    m_at = 0;
    m_rows = m_query.readRows(m_columns, m_values.data(), BlockRows);
    return m_rows > 0;
}

} // namespace data
