#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

namespace data {

class ResultSet;

// Named parameter values of one run, in the order they were set (names without the leading ':').
using Parameters = std::vector<std::pair<QString, QVariant>>;

// One database behind the connection: the embedded SQLite file or a SQL Server through ODBC.
// Every failure throws DatabaseError with the driver's or server's message.
class Backend {
public:
    virtual ~Backend() = default;

    virtual void open() = 0;
    virtual void close() = 0; // results still held by query objects become closed
    virtual bool isOpen() const = 0;

    // Runs the statement text (a batch may hold several statements) and returns its first result
    // set, or nullptr when no statement returned rows.
    virtual std::unique_ptr<ResultSet> run(const QString &text, const Parameters &params) = 0;
};

} // namespace data
