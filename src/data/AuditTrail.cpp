#include "data/AuditTrail.h"

#include "data/SqlText.h"

#include <QCryptographicHash>
#include <QSysInfo>

namespace data::audit {

namespace {

QString number(const std::optional<qint32> &value)
{
    return value ? QString::number(*value) : QString();
}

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
    const QChar unit(0x1F);
    return f.prevHash + unit + QString::number(f.masterId) + unit + f.eventTime + unit +
           QString::number(f.userId) + unit + f.loginId + unit + f.pcName + unit + f.action +
           unit + number(f.controllerId) + unit + f.target + unit + f.oldValue + unit + f.newValue;
}

QString rowHash(const ChainFields &fields)
{
    const QString text = chainText(fields);
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    char *out = bytes.data();
    for (const QChar c : text) {
        *out++ = char(c.unicode() & 0xFF);
        *out++ = char(c.unicode() >> 8);
    }
    return QString::fromLatin1(
        QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toUpper());
}

} // namespace data::audit
