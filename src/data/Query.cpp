/*
 * Collects a statement's lines and its named parameter values, then run() joins the lines, checks
 * the values against the text's :Name placeholders, and passes the text and an ordered parameter
 * list to the connection. The result set that comes back is owned in m_result until the next run
 * or close. Reads by name resolve the column through the result's columnIndex and throw when there
 * is no such field or no open result. Field lookups and readRows let row loops skip that lookup.
 */
#include "data/Query.h"

#include "data/Backend.h"
#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "data/ResultSet.h"
#include "data/SqlText.h"

#include <algorithm>

namespace data {

namespace {

// The result of a statement that was opened but returned no result set: no columns, no rows.
class EmptyResult final : public ResultSet {
public:
    // Reports open so that active() holds after open() of a statement without rows; with no
    // columns, any field lookup still finds nothing and throws.
    bool isOpen() const override { return true; }
    int columnCount() const override { return 0; }
    QString columnName(int) const override { return {}; }
    int recordCount() override { return 0; }
    bool eof() const override { return true; }
    void next() override {}
    bool isNull(int) const override { return true; }
    QString text(int) const override { return {}; }
    qint64 integer(int) const override { return 0; }
    double real(int) const override { return 0.0; }
    bool boolean(int) const override { return false; }
    QDateTime dateTime(int) const override { return {}; }
    double dayNumber(int) const override { return 0.0; }
};

// The :Name placeholders of a statement text, each once.
QStringList placeholders(const QString &s)
{
    // Names compare without letter case and keep the first spelling: a text with :From twice and
    // :from once yields one entry, "From".
    QStringList names;
    for (const Placeholder &p : findPlaceholders(s))
        if (!names.contains(p.name, Qt::CaseInsensitive))
            names << p.name;
    return names;
}

} // namespace

Query::Query(Connection &connection, QString name)
    : m_connection(connection), m_name(std::move(name))
{
}

Query::~Query() = default;

void Query::close()
{
    // After this, active() is false: eof() reads true, next() does nothing and reads by name
    // throw.
    m_result.reset();
}

void Query::clear()
{
    // The open result is not touched; only the next run replaces it.
    m_lines.clear();
    m_params.clear();
}

void Query::add(const QString &line)
{
    m_lines << line;
}

QString Query::text() const
{
    return m_lines.join(u'\n');
}

void Query::setParameter(const QString &param, const QVariant &value)
{
    // A second value for the same name, in any letter case, replaces the first and keeps the first
    // spelling and position.
    const auto found = std::find_if(m_params.begin(), m_params.end(), [&](const auto &p) {
        return p.first.compare(param, Qt::CaseInsensitive) == 0;
    });
    if (found != m_params.end())
        found->second = value;
    else
        m_params.emplace_back(param, value);
}

void Query::setText(const QString &param, const QString &value)
{
    setParameter(param, value);
}
void Query::setInteger(const QString &param, qint64 value)
{
    setParameter(param, value);
}
void Query::setFloat(const QString &param, double value)
{
    setParameter(param, value);
}
void Query::setBoolean(const QString &param, bool value)
{
    setParameter(param, value);
}

void Query::open()
{
    run(true);
}
void Query::execute()
{
    run(false);
}
void Query::refresh()
{
    run(true);
}

void Query::run(bool wantRows)
{
    // Closed before anything can throw, so a failed run leaves no result open.
    close();
    const QString sql = text();
    if (sql.trimmed().isEmpty())
        throw DatabaseError(m_name + QStringLiteral(": the statement text is empty."))
            .withOperatorText(QStringLiteral("실행할 내용이 없습니다."));

    // Every placeholder gets its value (NULL when none was set); a value for a name the text
    // does not have is a fault of the caller.
    const QStringList names = placeholders(sql);
    // Checked before anything is sent: a value set for :Idx when the text only has :Id throws,
    // naming "Idx".
    for (const auto &[param, value] : m_params)
        if (!names.contains(param, Qt::CaseInsensitive))
            throw DatabaseError(m_name + QStringLiteral(": parameter '") + param +
                                QStringLiteral("' not found."));
    // One entry per distinct placeholder, in the text's order; a placeholder with no value set
    // gets an invalid QVariant, which reaches the back end as NULL.
    Parameters params;
    for (const QString &name : names) {
        const auto found = std::find_if(m_params.begin(), m_params.end(), [&](const auto &p) {
            return p.first.compare(name, Qt::CaseInsensitive) == 0;
        });
        params.emplace_back(name, found == m_params.end() ? QVariant() : found->second);
    }

    // Only execute() goes to the connection's execute runner, and only when one is set; open() and
    // refresh() always go to the back end.
    std::unique_ptr<ResultSet> result = !wantRows && m_connection.executeRunner()
                                            ? m_connection.executeRunner()(sql, params)
                                            : m_connection.backend().run(sql, params);
    // A run with no result set leaves open() with an EmptyResult, but leaves execute() with no
    // result, so active() is false afterwards.
    if (!result && wantRows)
        result = std::make_unique<EmptyResult>();
    m_result = std::move(result);
}

bool Query::active() const
{
    // Also false when the result was closed by the connection under it.
    return m_result && m_result->isOpen();
}

int Query::recordCount() const
{
    return active() ? m_result->recordCount() : 0;
}

bool Query::eof() const
{
    return !active() || m_result->eof();
}

void Query::next()
{
    if (active())
        m_result->next();
}

int Query::column(const QString &field) const
{
    // With no open result the index is -1, so the error is the same "field not found" as for an
    // unknown name.
    const int index = active() ? m_result->columnIndex(field) : -1;
    if (index < 0)
        throw DatabaseError(m_name + QStringLiteral(": field '") + field +
                            QStringLiteral("' not found."));
    return index;
}

// The column is resolved (and may throw) before the result is touched.
QString Query::asText(const QString &field) const
{
    const int c = column(field);
    return m_result->text(c);
}
qint64 Query::asInteger(const QString &field) const
{
    const int c = column(field);
    return m_result->integer(c);
}
double Query::asFloat(const QString &field) const
{
    const int c = column(field);
    return m_result->real(c);
}
bool Query::asBoolean(const QString &field) const
{
    const int c = column(field);
    return m_result->boolean(c);
}
QDateTime Query::asDateTime(const QString &field) const
{
    const int c = column(field);
    return m_result->dateTime(c);
}
double Query::asDayNumber(const QString &field) const
{
    const int c = column(field);
    return m_result->dayNumber(c);
}
bool Query::isNull(const QString &field) const
{
    const int c = column(field);
    return m_result->isNull(c);
}

qsizetype Query::readRows(std::span<const ColumnRead> columns, double *values, qsizetype maxRows)
{
    // The ResultSet version needs room for maxRows × columns.size() doubles in values.
    return active() ? m_result->readRows(columns, values, maxRows) : 0;
}

Query::Field Query::field(const QString &name) const
{
    // The index is only valid for the result open now; a later run may order the columns
    // differently.
    return {column(name)};
}

void Query::throwNoResult() const
{
    throw DatabaseError(m_name + QStringLiteral(": no result is open."));
}

QStringList Query::fieldNames() const
{
    // Empty when no result is open.
    QStringList names;
    if (active())
        for (int c = 0; c < m_result->columnCount(); ++c)
            names << m_result->columnName(c);
    return names;
}

} // namespace data
