/*
 * Gives every result set a default block read and a by-name column lookup. readRows steps the
 * typed reads of a derived result row by row into a flat array of doubles. columnIndex scans the
 * derived result's column names once per distinct name and keeps each answer in a list that it
 * searches starting from a rotating hint.
 */
#include "data/ResultSet.h"

#include <cstring>

namespace data {

namespace {

bool sameName(const QString &a, const QString &b)
{
    // Compares exactly, with letter case: equal shared data, such as the same literal, matches
    // without a compare. A differently cased spelling misses here and is cached as an entry of its
    // own.
    return a.size() == b.size() &&
           (a.constData() == b.constData() ||
            std::memcmp(a.constData(), b.constData(), size_t(a.size()) * sizeof(QChar)) == 0);
}

} // namespace

qsizetype ResultSet::readRows(std::span<const ColumnRead> columns, double *values,
                              qsizetype maxRows)
{
    qsizetype rows = 0;
    // Writes row after row with no gaps, and next() runs after each row is written, so the result
    // stands on the first row not read.
    for (; rows < maxRows && !eof(); ++rows, next()) {
        for (const ColumnRead &c : columns) {
            switch (c.as) {
            case ReadAs::Real:
                *values++ = real(c.column);
                break;
            case ReadAs::Integer:
                *values++ = double(integer(c.column));
                break;
            case ReadAs::Boolean:
                *values++ = boolean(c.column) ? 1.0 : 0.0;
                break;
            case ReadAs::DayNumber:
                *values++ = dayNumber(c.column);
                break;
            }
        }
    }
    return rows;
}

int ResultSet::columnIndex(const QString &name)
{
    // Callers read the same fields in the same order in every row, usually through the same
    // string literal: the entry after the last one found is tried first.
    const size_t count = m_resolved.size();
    if (count > 0) {
        // After the last entry the hint wraps to 0. With A, B, C cached and C just found, the hint
        // is 3, so the next lookup starts at A.
        const size_t hint = m_nextHint < count ? m_nextHint : 0;
        for (size_t n = 0; n < count; ++n) {
            const size_t i = (hint + n) % count;
            if (sameName(m_resolved[i].name, name)) {
                m_nextHint = i + 1;
                return m_resolved[i].index;
            }
        }
    }
    int index = -1;
    const int columns = columnCount();
    for (int c = 0; c < columns; ++c) {
        if (columnName(c).compare(name, Qt::CaseInsensitive) == 0) {
            index = c;
            break;
        }
    }
    // A miss is cached too, as -1, so an unknown name is not scanned for again.
    m_resolved.push_back({name, index});
    m_nextHint = m_resolved.size();
    return index;
}

} // namespace data
