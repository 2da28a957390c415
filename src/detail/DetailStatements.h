#pragma once

#include <QString>
#include <QStringList>
#include <array>

// The statements of the detail screen, line by line as the handlers add them to their queries.
// Typed text always passes data::sqlText, numbers are written with '.' whatever the locale.
namespace detail::statements {

// Model facts and standby flag of one controller (ModelID, OutCount, DetailCount, AlarmX).
QStringList modelFacts(qint32 controllerId);

// The operating state: the first DetailCount rows of the model's ModelDetail whose K1..K5 match
// the output lamps, constrained only for the model's OutCount outputs. A lamp of light grey is
// an output that is off.
QStringList operatingState(qint64 detailCount, const QString &modelId, qint64 outCount,
                           const std::array<quint32, 5> &outputLamps);

// Serial number and registration date.
QStringList detailInfo(qint32 controllerId);

// The controller's alarms (hidden ones carry a negated ControllerID and do not match).
QStringList detailAlarms(qint32 controllerId);

// The set-point range of a model, found by its name in the parameter :Name.
QStringList setPointRange();

// The set-point command; parameters :ControllerID (integer) and :SetTemp (real).
QStringList setPointCommand();

// The names and limits written by the deferred save.
struct SavedNames {
    QString controllerName;
    QString tempName;
    QString setTempName;
    std::array<QString, 5> inputs;
    std::array<QString, 5> outputs;
    double highTemp = 50.0;
    double lowTemp = -10.0;
};
QStringList detailSave(qint32 controllerId, const SavedNames &names);

// Power and defrost state of the controller's latest report.
QStringList powerState(qint32 controllerId);
QStringList powerAndDefrostState(qint32 controllerId);
// The power and the defrost command; parameters :ControllerID, :PowerState, :Defrost.
QStringList powerCommand();
QStringList defrostCommand();

// The controller's own alarm-notification flag.
QStringList alarmNotification(qint32 controllerId, bool on);

// Whether the controller still belongs to the owner, and its standby flag, read before a command
// so a screen left open while another console removed the controller or changed its standby
// sends nothing.
QStringList ownership(qint32 controllerId);

// Standby on or off, the removal, and the rows queued for the administrator's phone and the
// alarm history with them.
QStringList standby(qint32 controllerId, bool on);
QStringList removal(qint32 controllerId);
QStringList pushRow(const QString &token, const QString &title, const QString &message);
QStringList removalAlarm(qint32 controllerId, const QString &errorText);

// Texts of the rows queued on a removal or a standby change.
QString pushTitle(const QString &userId, const QString &controllerName);
QString removalMessage();
QString standbyMessage(bool on);
QString removalAlarmText(const QString &userId, const QString &controllerName);

} // namespace detail::statements
