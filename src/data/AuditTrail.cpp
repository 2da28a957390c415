/*
 * Builds the text of a usp_Audit call for one change, and computes the SHA-256 row hash that
 * chains audit rows. Text fields are cut to their maximum lengths in the call. The hash is taken
 * over the fields joined by U+001F and is returned as upper-case hexadecimal.
 */
#include "data/AuditTrail.h"

#include "data/Sha256.h"
#include "data/SqlText.h"

#include <QSysInfo>

namespace data::audit {

namespace {

// An absent controller becomes empty text in the chain text.
QString number(const std::optional<qint32> &value)
{
    return value ? QString::number(*value) : QString();
}

// An absent controller becomes a bare NULL in the SQL call text, not a quoted literal.
QString nullable(const std::optional<qint32> &value)
{
    return value ? QString::number(*value) : QStringLiteral("NULL");
}

} // namespace

QString firstPrevHash()
{
    return QString(64, QLatin1Char('0'));
}

QString thisPcName()
{
    return QSysInfo::machineHostName().left(PcNameMaxLength);
}

QString onOff(bool on)
{
    return on ? QStringLiteral("ON") : QStringLiteral("OFF");
}

// The texts are cut to their maximum lengths before sqlText quotes them, so the stored value and
// the hashed value agree in length.
QStringList auditCall(const Author &author, const Change &change)
{
    return {QStringLiteral("Exec usp_Audit @MasterID = ") + QString::number(author.masterId) +
                QStringLiteral(", @UserID = ") + QString::number(author.userId),
            QStringLiteral(", @LoginID = ") + sqlText(author.loginId.left(LoginIdMaxLength)) +
                QStringLiteral(", @PCName = ") + sqlText(author.pcName.left(PcNameMaxLength)),
            QStringLiteral(", @Action = ") + sqlText(change.action) +
                QStringLiteral(", @ControllerID = ") + nullable(change.controllerId),
            QStringLiteral(", @Target = ") + sqlText(change.target.left(ValueMaxLength)),
            QStringLiteral(", @OldValue = ") + sqlText(change.oldValue.left(ValueMaxLength)),
            QStringLiteral(", @NewValue = ") + sqlText(change.newValue.left(ValueMaxLength))};
}

QString chainText(const ChainFields &f)
{
    // U+001F separates the fields, so an empty field still keeps its own position in the joined
    // text.
    const QChar unit(0x1F);
    return f.prevHash + unit + QString::number(f.masterId) + unit + f.eventTime + unit +
           QString::number(f.userId) + unit + f.loginId + unit + f.pcName + unit + f.action + unit +
           number(f.controllerId) + unit + f.target + unit + f.oldValue + unit + f.newValue;
}

QString rowHash(const ChainFields &fields)
{
    return chainTextHash(chainText(fields));
}

QString chainTextHash(const QString &text)
{
    // The sign-in check hashes every row of the owner, so this is OpenSSL's SHA-256 (several
    // times faster than QCryptographicHash's) straight over the text's UTF-16 code units, which
    // are UTF-16LE in memory on the little-endian machines the console runs on.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the text's code units are hashed as stored");
    const QByteArray digest = Sha256::of(text.utf16(), size_t(text.size()) * 2);
    static const char hex[] = "0123456789ABCDEF";
    // Two hexadecimal characters per digest byte, high nibble first: a 32-byte digest gives 64
    // characters.
    QString out(2 * digest.size(), Qt::Uninitialized);
    QChar *c = out.data();
    for (const unsigned char byte : digest) {
        *c++ = QLatin1Char(hex[byte >> 4]);
        *c++ = QLatin1Char(hex[byte & 0xF]);
    }
    return out;
}

} // namespace data::audit
