#pragma once

#include "data/ResultSet.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace data {

class Connection;

// A named statement holder bound to the one connection (UniQueryLogin, UniQueryTempCheck, ...).
// A run is always: close, clear, add lines, set named parameters, then open or execute.
// Reads go by field name (letter case ignored); NULL reads as "" / 0 / 0.0 / false / invalid
// date-time, and so does every field while there is no current row (no rows, past the end).
// Reading a field the result does not have, or any field while no result is open, throws.
// A date-time read as text is "yyyy-MM-dd hh:mm:ss" (".zzz" added when the milliseconds are not 0).
// Every failure throws DatabaseError with the driver's or server's message; after a failure the
// query is closed. The connection is opened first when it is closed (implicit connect).
class Query {
public:
    Query(Connection &connection, QString name);
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    const QString &name() const { return m_name; }

    void close();                  // discards open rows
    void clear();                  // empties the statement text and parameters
    void add(const QString &line); // one line of the statement text
    QString text() const;          // lines joined with "\n"

    // Named parameters, written :Name in the text.
    void setText(const QString &param, const QString &value);
    void setInteger(const QString &param, qint64 value);
    void setFloat(const QString &param, double value);
    void setBoolean(const QString &param, bool value);

    void open();         // runs a statement that returns rows
    void execute();      // runs a statement without rows; a procedure's first result stays readable
    void refresh();      // runs the same text and parameters again
    bool active() const; // a result is open

    int recordCount() const;
    bool eof() const; // past the last row (or no rows)
    void next();

    QString asText(const QString &field) const;
    qint64 asInteger(const QString &field) const;
    double asFloat(const QString &field) const;
    bool asBoolean(const QString &field) const;
    QDateTime asDateTime(const QString &field) const;
    // A date-time as a day number (days since 1899-12-30, time of day as the fraction, local
    // wall-clock time; NULL reads 0). Several times cheaper than asDateTime for long histories.
    double asDayNumber(const QString &field) const;
    bool isNull(const QString &field) const;
    QStringList fieldNames() const; // columns of the open result, in order

    // A field of the open result looked up once, for loops over many rows: the reads below cost
    // no name lookup. Looking up a field the result does not have throws, as the reads by name
    // do, and so does reading one after the query was closed; a result the connection closed
    // under it reads NULL. A field is valid until the query is run again or closed.
    struct Field {
        int column = -1;
    };
    Field field(const QString &name) const;
    QString asText(Field field) const { return result().text(field.column); }
    qint64 asInteger(Field field) const { return result().integer(field.column); }
    double asFloat(Field field) const { return result().real(field.column); }
    bool asBoolean(Field field) const { return result().boolean(field.column); }
    double asDayNumber(Field field) const { return result().dayNumber(field.column); }
    bool isNull(Field field) const { return result().isNull(field.column); }

    // The current row and those after it, at most `maxRows`, read into `values` as `columns` say
    // (ResultSet::readRows), and moved past: the loops over long results read through a
    // data::RowReader. Returns how many rows were read; 0 at the end or when no result is open.
    qsizetype readRows(std::span<const ColumnRead> columns, double *values, qsizetype maxRows);

private:
    void setParameter(const QString &param, const QVariant &value);
    void run(bool wantRows);
    int column(const QString &field) const; // throws when there is no such field
    const ResultSet &result() const
    {
        if (!m_result)
            throwNoResult();
        return *m_result;
    }
    [[noreturn]] void throwNoResult() const;

    Connection &m_connection;
    QString m_name;
    QStringList m_lines;
    std::vector<std::pair<QString, QVariant>> m_params;
    std::unique_ptr<ResultSet> m_result;
};

} // namespace data
