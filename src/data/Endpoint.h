#pragma once

#include "data/Connection.h"

#include <QString>

namespace data {

// The database the console uses, from the TARVINE_DB environment variable when it is set, and
// from the build settings otherwise:
//   TARVINE_DB=sqlite:PATH                   the embedded database file PATH
//   TARVINE_DB=sqlserver:HOST[,FALLBACK]     SQL Server; each host may be written HOST:PORT;
//                                            port, database, login and password of the build
// With no SQL Server host in the build settings either, the embedded database
// <documentsFolder>/Tarvine.db is used. An unreadable TARVINE_DB is ignored with a warning.
DatabaseEndpoint endpointFromEnvironment(const QString &documentsFolder);

// The same from an explicit TARVINE_DB value (empty: build settings only).
DatabaseEndpoint endpointFromSetting(const QString &setting, const QString &documentsFolder);

// The login password of the build settings is kept enciphered: base64 of the password's UTF-8
// bytes XORed with the repeating key "Tarvine-Console" (scripts/encipher-password makes it).
QString decipherPassword(const QString &cipher);
QString encipherPassword(const QString &password);

inline constexpr const char *EmbeddedFileName = "Tarvine.db";

} // namespace data
