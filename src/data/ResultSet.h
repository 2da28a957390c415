#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <span>
#include <vector>

namespace data {

// How a column is read in a block of rows (ResultSet::readRows): as the typed read of the same
// name would read it, held as a double (an integer exactly up to 2^53, a Boolean as 0 or 1).
enum class ReadAs : std::uint8_t { Real, Integer, Boolean, DayNumber };

struct ColumnRead {
    int column;
    ReadAs as;
};

// The rows of one run, positioned on the current row. Reading a column when there is no current
// row (no rows, past the end, closed by the connection) reads it as NULL.
class ResultSet {
public:
    virtual ~ResultSet() = default;

    virtual bool isOpen() const = 0; // false once the connection was closed under it
    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;

    virtual int recordCount() = 0;
    virtual bool eof() const = 0;
    virtual void next() = 0;

    virtual bool isNull(int column) const = 0;
    virtual QString text(int column) const = 0;
    virtual qint64 integer(int column) const = 0;
    virtual double real(int column) const = 0;
    virtual bool boolean(int column) const = 0;
    virtual QDateTime dateTime(int column) const = 0;
    virtual double dayNumber(int column) const = 0;

    // Reads the current row and the rows after it, at most `maxRows`, into `values` (row after
    // row, one value per entry of `columns`) and moves past them; returns how many rows were read
    // (0 at the end). Long reads take their rows this way: a back end that can step its rows
    // straight into the values does so, without a call per cell; this one reads cell by cell.
    virtual qsizetype readRows(std::span<const ColumnRead> columns, double *values,
                               qsizetype maxRows);

    // Index of the column with this name, compared without regard to letter case (the first one
    // when a join returns the name twice); -1 when there is none. Names are resolved once per
    // result and remembered, so reading a field by name in a row loop costs a short compare.
    int columnIndex(const QString &name);

private:
    struct Resolved {
        QString name;
        int index;
    };
    std::vector<Resolved> m_resolved;
    size_t m_nextHint = 0;
};

} // namespace data
