#pragma once

#include <QString>
#include <vector>

namespace data {

// A text value written into a statement: a Unicode literal between single quotes, with every quote
// inside doubled, so typed text can never end its quoted value. sqlText("O'Neil") == "N'O''Neil'".
// The N keeps characters outside the server's code page (é, emoji) from turning into '?'.
QString sqlText(const QString &value);

// A :Name placeholder of a statement text: where it starts (at the ':'), its length with the ':'
// and the name without it.
struct Placeholder {
    qsizetype position;
    qsizetype length;
    QString name;
};

// The :Name placeholders of a statement text in order, every occurrence, leaving out quoted
// texts, quoted names and "--" comments (so a time such as '10:30' is not one).
std::vector<Placeholder> findPlaceholders(const QString &text);

} // namespace data
