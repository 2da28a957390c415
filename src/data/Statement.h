#pragma once

#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

namespace data {

class Query;

// A statement as its builder makes it: the lines of its text and its named parameters. The
// handlers load it into their query object and the statement tests run the very same value, so
// a test sees what the console sends.
struct Statement {
    QStringList lines;
    std::vector<std::pair<QString, QVariant>> params;

    QString text() const { return lines.join(QLatin1Char('\n')); }
};

// close, clear, the lines, then the parameters: integers, floats, Booleans and texts by the type
// the builder gave them.
void load(Query &query, const Statement &statement);

} // namespace data
