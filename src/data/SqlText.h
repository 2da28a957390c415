#pragma once

#include <QString>

namespace data {

// A text value written into a statement: between single quotes, with every quote inside doubled,
// so typed text can never end its quoted value. sqlText("O'Neil") == "'O''Neil'".
QString sqlText(const QString &value);

} // namespace data
