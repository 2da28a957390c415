#pragma once

#include <QByteArray>
#include <QStringView>

namespace data {

// Korean Windows' ANSI code page, the encoding of the files operators open in Korean Excel and of
// the FTP server's file names. A character the code page cannot hold is written as '?'.
QByteArray toCodePage949(QStringView text);

// Appends the encoded text to out. ASCII is copied as it is; only other text goes through the
// converter, so long files of mostly digits cost little.
void appendCodePage949(QStringView text, QByteArray &out);

} // namespace data
