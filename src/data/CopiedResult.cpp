/*
 * copyResult walks a ResultSet from its current row to its end, asking every column of every row
 * for each of its seven readings and keeping the answers in a CopiedCell. It hands the rows to
 * CopiedRows, an in-memory ResultSet that starts at its first row and answers each reading from
 * those copies. The source result is left at its end.
 */
#include "data/CopiedResult.h"

#include "data/ResultSet.h"

#include <QStringList>
#include <vector>

namespace data {

namespace {

// The defaults are a NULL cell with zero, empty and invalid values, which is what cell() hands out
// for a row or column that is not there.
struct CopiedCell {
    bool null = true;
    QString text;
    qint64 integer = 0;
    double real = 0.0;
    bool boolean = false;
    QDateTime dateTime;
    double dayNumber = 0.0;
};

class CopiedRows final : public ResultSet {
public:
    CopiedRows(QStringList names, std::vector<std::vector<CopiedCell>> rows)
        : m_names(std::move(names)), m_rows(std::move(rows))
    {
    }

    bool isOpen() const override { return true; }
    int columnCount() const override { return int(m_names.size()); }
    QString columnName(int column) const override { return m_names.at(column); }
    int recordCount() override { return int(m_rows.size()); }
    bool eof() const override { return m_row >= m_rows.size(); }
    // Stops at the end: with 2 rows, two calls bring m_row to 2 and eof() true, and a third call
    // leaves it at 2.
    void next() override
    {
        if (m_row < m_rows.size())
            ++m_row;
    }

    bool isNull(int column) const override { return cell(column).null; }
    QString text(int column) const override { return cell(column).text; }
    qint64 integer(int column) const override { return cell(column).integer; }
    double real(int column) const override { return cell(column).real; }
    bool boolean(int column) const override { return cell(column).boolean; }
    QDateTime dateTime(int column) const override { return cell(column).dateTime; }
    double dayNumber(int column) const override { return cell(column).dayNumber; }

private:
    // No current row (past the end) or no such column reads NULL, as the back ends' results do.
    const CopiedCell &cell(int column) const
    {
        // One shared cell for every reading outside the rows, so no reading needs its own range
        // check.
        static const CopiedCell null;
        if (m_row >= m_rows.size() || column < 0 || std::size_t(column) >= m_rows[m_row].size())
            return null;
        return m_rows[m_row][std::size_t(column)];
    }

    QStringList m_names;
    std::vector<std::vector<CopiedCell>> m_rows;
    std::size_t m_row = 0;
};

} // namespace

std::unique_ptr<ResultSet> copyResult(ResultSet &result)
{
    QStringList names;
    for (int c = 0; c < result.columnCount(); ++c)
        names << result.columnName(c);
    std::vector<std::vector<CopiedCell>> rows;
    // Reading to eof() consumes the source, which is why only the rows from its current row on are
    // copied.
    for (; !result.eof(); result.next()) {
        // Every row gets one cell per column name, so cell() only has to guard against a column
        // outside that count.
        std::vector<CopiedCell> row(std::size_t(names.size()));
        for (int c = 0; c < names.size(); ++c) {
            CopiedCell &cell = row[std::size_t(c)];
            cell.null = result.isNull(c);
            cell.text = result.text(c);
            cell.integer = result.integer(c);
            cell.real = result.real(c);
            cell.boolean = result.boolean(c);
            cell.dateTime = result.dateTime(c);
            cell.dayNumber = result.dayNumber(c);
        }
        rows.push_back(std::move(row));
    }
    return std::make_unique<CopiedRows>(std::move(names), std::move(rows));
}

} // namespace data
