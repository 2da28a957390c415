#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace data {

// Korean Windows' ANSI code page, the encoding of the files operators open in Korean Excel and of
// the FTP server's file names. A character the code page cannot hold is written as '?'.
QByteArray toCodePage949(QStringView text);

// Appends the encoded text to out. ASCII is copied as it is; only other text goes through the
// converter, so long files of mostly digits cost little.
void appendCodePage949(QStringView text, QByteArray &out);

// Strict conversions, for text that must come back exactly (Env.ini values, FTP file names): `ok`
// is false, and the result empty, when a byte or a character has no counterpart.
QString fromCodePage949(const QByteArray &bytes, bool *ok = nullptr);
QByteArray toCodePage949Exactly(const QString &text, bool *ok = nullptr);

} // namespace data
