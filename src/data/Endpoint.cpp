/*
 * Chooses the database the console connects to and supplies the SQL Server login password. A
 * setting (normally the TARVINE_DB variable) of sqlite:PATH gives an embedded file, and
 * sqlserver:HOST[,FALLBACK] gives a server endpoint whose other fields come from the build
 * settings. An empty or unreadable setting falls back to the build settings, where an empty
 * primary host means the embedded file in the documents folder. The password comes from a private
 * file, then an environment variable, then the build's cipher, which decipherPassword and
 * encipherPassword turn back and forth.
 */
#include "data/Endpoint.h"

#include "tarvine/BuildSettings.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QtDebug>

namespace data {

namespace {

const QByteArray CipherKey("Tarvine-Console");

// Each byte is XORed with the key byte at its index modulo the key length, so the byte at index
// key-length reuses key byte 0. Applying it twice restores the input, so encipher and decipher
// undo each other.
QByteArray xorWithKey(QByteArray bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(bytes[i] ^ CipherKey[i % CipherKey.size()]);
    return bytes;
}

// A password problem is only logged; the endpoint is still returned, with the fallback password.
DatabaseEndpoint sqlServer(const QString &primary, const QString &fallback)
{
    DatabaseEndpoint endpoint;
    endpoint.kind = DatabaseEndpoint::Kind::SqlServer;
    endpoint.primaryHost = primary.trimmed();
    endpoint.fallbackHost = fallback.trimmed();
    endpoint.port = tarvine::build::DbPort;
    endpoint.database = QString::fromUtf8(tarvine::build::DbName);
    endpoint.user = QString::fromUtf8(tarvine::build::DbUser);
    QString problem;
    endpoint.password = loginPassword(qEnvironmentVariable("TARVINE_DB_PASSWORD_FILE"),
                                      qEnvironmentVariable("TARVINE_DB_PASSWORD"), &problem);
    if (!problem.isEmpty())
        qWarning().noquote() << "TARVINE_DB_PASSWORD_FILE:" << problem;
    endpoint.connectTimeoutSeconds = tarvine::build::DbConnectTimeoutSeconds;
    endpoint.statementTimeoutSeconds = tarvine::build::DbStatementTimeoutSeconds;
    endpoint.encryption = QString::fromUtf8(tarvine::build::DbEncryption);
    return endpoint;
}

DatabaseEndpoint embedded(const QString &path)
{
    DatabaseEndpoint endpoint;
    endpoint.kind = DatabaseEndpoint::Kind::Embedded;
    endpoint.embeddedPath = path;
    return endpoint;
}

DatabaseEndpoint fromBuild(const QString &documentsFolder)
{
    const QString primary = QString::fromUtf8(tarvine::build::DbPrimaryHost);
    if (primary.trimmed().isEmpty())
        return embedded(QDir(documentsFolder).filePath(QString::fromLatin1(EmbeddedFileName)));
    return sqlServer(primary, QString::fromUtf8(tarvine::build::DbFallbackHost));
}

} // namespace

// Reverses encipherPassword: Base64 to bytes, XOR with the key, then UTF-8.
QString decipherPassword(const QString &cipher)
{
    return QString::fromUtf8(xorWithKey(QByteArray::fromBase64(cipher.toLatin1())));
}

QString encipherPassword(const QString &password)
{
    return QString::fromLatin1(xorWithKey(password.toUtf8()).toBase64());
}

// The file is refused if it is missing, has any group or other read/write bit, or cannot be
// opened; the reason goes to `problem` and the lookup continues with `password`, then the build
// cipher. An accepted file always wins, so an empty file yields an empty password.
QString loginPassword(const QString &passwordFile, const QString &password, QString *problem)
{
    if (!passwordFile.isEmpty()) {
        QFile file(passwordFile);
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ReadOther | QFileDevice::WriteOther;
        QString refusal;
        if (!file.exists())
            refusal = QStringLiteral("%1 does not exist").arg(passwordFile);
        else if (file.permissions() & others)
            refusal = QStringLiteral("%1 may be read by others than its owner (chmod 600 it)")
                          .arg(passwordFile);
        else if (!file.open(QIODevice::ReadOnly))
            refusal = QStringLiteral("%1: %2").arg(passwordFile, file.errorString());
        if (refusal.isEmpty()) {
            const QByteArray firstLine = file.readLine(4096);
            return QString::fromUtf8(firstLine).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        }
        if (problem)
            *problem = refusal;
    }
    if (!password.isEmpty())
        return password;
    return decipherPassword(QString::fromLatin1(tarvine::build::DbPasswordCipher));
}

// "sqlite:/x.db" gives path "/x.db" (mid(7) drops the prefix). "sqlserver:a, b" gives hosts "a"
// and " b", which sqlServer trims, and any third host is ignored. "sqlite:" with no path or
// "sqlserver:,b" is warned about and falls back to the build settings.
DatabaseEndpoint endpointFromSetting(const QString &setting, const QString &documentsFolder)
{
    const QString value = setting.trimmed();
    if (value.isEmpty())
        return fromBuild(documentsFolder);
    if (value.startsWith(QLatin1StringView("sqlite:"), Qt::CaseInsensitive)) {
        const QString path = value.mid(7);
        if (!path.isEmpty())
            return embedded(path);
    } else if (value.startsWith(QLatin1StringView("sqlserver:"), Qt::CaseInsensitive)) {
        const QStringList hosts = value.mid(10).split(u',');
        if (!hosts.first().trimmed().isEmpty())
            return sqlServer(hosts.first(), hosts.size() > 1 ? hosts.at(1) : QString());
    }
    qWarning().noquote() << "TARVINE_DB: unreadable value" << value
                         << "(expected sqlite:PATH or sqlserver:HOST[,FALLBACK]); using the build "
                            "settings";
    return fromBuild(documentsFolder);
}

DatabaseEndpoint endpointFromEnvironment(const QString &documentsFolder)
{
    return endpointFromSetting(qEnvironmentVariable("TARVINE_DB"), documentsFolder);
}

} // namespace data
