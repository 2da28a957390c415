#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace data {

class Connection;
class ResultSet;

// A named statement holder bound to the one connection (UniQueryLogin, UniQueryTempCheck, ...).
// A run is always: close, clear, add lines, set named parameters, then open or execute.
// Reads go by field name; NULL reads as "" / 0 / 0.0 / false / invalid date-time.
// Every failure throws DatabaseError with the driver's or server's message.
class Query {
public:
    Query(Connection &connection, QString name);
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    const QString &name() const { return m_name; }

    void close();                       // discards open rows
    void clear();                       // empties the statement text and parameters
    void add(const QString &line);      // one line of the statement text
    QString text() const;               // lines joined with "\n"

    // Named parameters, written :Name in the text.
    void setText(const QString &param, const QString &value);
    void setInteger(const QString &param, qint64 value);
    void setFloat(const QString &param, double value);
    void setBoolean(const QString &param, bool value);

    void open();      // runs a statement that returns rows
    void execute();   // runs a statement without rows; a procedure's first result stays readable
    bool active() const;                // a result is open

    int recordCount() const;
    bool eof() const;                   // past the last row (or no rows)
    void next();

    QString asText(const QString &field) const;
    qint64 asInteger(const QString &field) const;
    double asFloat(const QString &field) const;
    bool asBoolean(const QString &field) const;
    QDateTime asDateTime(const QString &field) const;
    bool isNull(const QString &field) const;

private:
    Connection &m_connection;
    QString m_name;
    QStringList m_lines;
    std::vector<std::pair<QString, QVariant>> m_params;
    std::unique_ptr<ResultSet> m_result;
};

} // namespace data
