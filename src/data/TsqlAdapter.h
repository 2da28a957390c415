#pragma once

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace data {

// One argument of "Exec usp_... @Name = value": either a named parameter of the query (:Name)
// or a literal written in the text.
struct ProcedureArgument {
    QString name;      // without '@'; empty for a positional argument
    QString parameter; // without ':'; empty for a literal
    QVariant literal;  // text, integer, float or null
};

struct ProcedureCall {
    QString procedure; // as written, without a schema prefix
    std::vector<ProcedureArgument> arguments;
};

// One statement of a batch, ready for SQLite: SQL text, or a call of an embedded procedure.
struct AdaptedStatement {
    QString sql;
    std::optional<ProcedureCall> call;
};

// Rewrites the console's T-SQL statement texts for SQLite, statement by statement:
//  - a batch of several statements without separators is split at the words that start a
//    statement (INSERT, UPDATE, DELETE, SELECT, EXEC) and at ';';
//  - SELECT TOP n / TOP(n) becomes a LIMIT n at the end of that SELECT;
//  - ISNULL( becomes IFNULL(, Format( becomes tsql_format(, N'..' becomes '..';
//  - GETDATE() - n / GETDATE() + n becomes tsql_adddays(GETDATE(), -n / n); GETDATE() itself is
//    a function of the embedded database;
//  - UPDATE t SET t.col = ... loses the qualifier of the assigned column (SQLite's UPDATE ... FROM
//    then gives the meaning of T-SQL's);
//  - a date-time literal 'yyyy-MM-dd hh:mm:ss[.z..]' that meets a date-time column (compared with
//    it, BETWEEN, or inserted into it) becomes the stored form with milliseconds, and a parameter
//    there becomes tsql_datetime(:Name); any other text of that shape is left as it is;
//  - Exec proc @Name = value, ... becomes a ProcedureCall.
// Text it does not recognise is passed through unchanged, so SQLite reports its own error.
class TsqlAdapter {
public:
    static std::vector<AdaptedStatement> adapt(const QString &tsql);

    // The adapted batch as one text, statements joined by ";\n" and calls written as
    // "EXEC proc @Name = value, ..." (for tests and diagnostics).
    static QString render(const QString &tsql);
};

} // namespace data
