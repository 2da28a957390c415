#pragma once

#include <QByteArray>
#include <QStringList>
#include <QStringView>

namespace data {

// CSV as operators open it in Korean Excel: code page 949 without a byte-order mark, CR LF after
// every line, fields separated by ','. A field is written as it is, unless it holds a ',', a '"',
// a CR or a LF: then it is quoted as RFC 4180 says, so a name like "팬,후면" cannot shift the
// columns. A text that a spreadsheet would run as a formula (a name "=HYPERLINK(...)", anything
// starting with = + - or @ that is not a plain number) gets a leading apostrophe, so it opens as
// the text it is. Characters the code page cannot hold are written as '?'.
void appendCsvField(QStringView field, QByteArray &out);

// The cells as one line: fields separated by ',', then CR LF.
void appendCsvLine(const QStringList &cells, QByteArray &out);

} // namespace data
