#pragma once

#include <QByteArray>
#include <QString>

namespace app {

// Code page 949 (Korean Windows), the encoding a Korean Windows PC writes its INI files and FTP
// file names in. Conversions are strict: `ok` is false when a byte or a character has no
// counterpart, and the result is then empty.
QString fromCodePage949(const QByteArray &bytes, bool *ok = nullptr);
QByteArray toCodePage949(const QString &text, bool *ok = nullptr);

} // namespace app
