#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

// The audit trail: every change made from the console is one AuditLog row, written by usp_Audit in
// the same batch as the change, so both are written or neither. The rows of one owner form a hash
// chain: each row's RowHash covers its own fields and the RowHash of the owner's row before it,
// so an edited, inserted or deleted row breaks the chain from there on.
namespace data::audit {

// What the first row of an owner chains to: 64 '0' characters.
QString firstPrevHash();

// The longest Target, OldValue and NewValue kept; longer texts are cut to this length before
// they are hashed.
constexpr int ValueMaxLength = 400;
constexpr int LoginIdMaxLength = 50;
constexpr int PcNameMaxLength = 100;

// Who made a change: the signed-in account and the computer it was made on.
struct Author {
    qint32 masterId = 0;
    qint32 userId = 0;
    QString loginId;
    QString pcName; // the computer's host name
};

// The host name of this computer, as an Author's pcName.
QString thisPcName();

// One change as the operator would read it ("-20.0" -> "-22.0", "ON" -> "OFF").
struct Change {
    QString action; // SETPOINT, POWER, ... (see the actions below)
    std::optional<qint32> controllerId;
    QString target;
    QString oldValue;
    QString newValue;
};

// The Action texts.
namespace actions {
inline constexpr const char *SetPoint = "SETPOINT";
inline constexpr const char *Power = "POWER";
inline constexpr const char *Defrost = "DEFROST";
inline constexpr const char *AlarmNotify = "ALARM_NOTIFY";
inline constexpr const char *AlarmNotifyAll = "ALARM_NOTIFY_ALL";
inline constexpr const char *Limits = "LIMITS";
inline constexpr const char *Names = "NAMES";
inline constexpr const char *Standby = "STANDBY";
inline constexpr const char *Remove = "REMOVE";
inline constexpr const char *AlarmHide = "ALARM_HIDE";
inline constexpr const char *AlarmHideAll = "ALARM_HIDE_ALL";
inline constexpr const char *StaffAdd = "STAFF_ADD";
inline constexpr const char *StaffChange = "STAFF_CHANGE";
inline constexpr const char *StaffDelete = "STAFF_DELETE";
inline constexpr const char *Register = "REGISTER";
inline constexpr const char *AlarmAck = "ALARM_ACK";
} // namespace actions

// "ON" / "OFF", the way a switch's values are recorded.
QString onOff(bool on);

// The lines of one usp_Audit call, to be appended to the batch of the change it records. Texts
// are written as literals (doubled quotes), so the call needs no parameters of its own. A change
// of a controller is recorded only while the controller is the owner's: put the call before a
// statement that takes the controller away.
QStringList auditCall(const Author &author, const Change &change);

// The fields of one stored row that its RowHash covers.
struct ChainFields {
    QString prevHash;
    qint32 masterId = 0;
    QString eventTime; // "yyyy-MM-dd HH:mm:ss"
    qint32 userId = 0;
    QString loginId;
    QString pcName;
    QString action;
    std::optional<qint32> controllerId;
    QString target;
    QString oldValue;
    QString newValue;
};

// SHA-256 over the UTF-16LE bytes of the fields joined by U+001F (numbers in decimal, NULL as
// empty text), as 64 upper-case hexadecimal characters: what SQL Server's HASHBYTES('SHA2_256')
// and CONVERT(CHAR(64), ..., 2) give for the same text.
QString rowHash(const ChainFields &fields);

// The text rowHash hashes, and its hash.
QString chainText(const ChainFields &fields);
QString chainTextHash(const QString &text);

} // namespace data::audit
