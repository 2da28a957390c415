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
// That only keeps it out of plain sight: anyone with the program can recover it. A deployment can
// leave it out of the build and give it at run time instead (loginPassword).
QString decipherPassword(const QString &cipher);
QString encipherPassword(const QString &password);

// The SQL Server login password, in this order: the first line of `passwordFile` (a file that
// only its owner may read; one readable by others is refused), `password` itself, or else the
// build's enciphered password. `problem` gets why a given file was not used. The environment
// gives the first two as TARVINE_DB_PASSWORD_FILE and TARVINE_DB_PASSWORD.
QString loginPassword(const QString &passwordFile, const QString &password,
                      QString *problem = nullptr);

inline constexpr const char *EmbeddedFileName = "Tarvine.db";

} // namespace data
