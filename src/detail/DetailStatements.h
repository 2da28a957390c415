#pragma once

#include <QString>
#include <QStringList>
#include <array>

// The statements of the detail screen, line by line as the handlers add them to their queries.
// Typed text always passes data::sqlText, numbers are written with '.' whatever the locale.
namespace detail::statements {

// The controller's own row: everything the page row of the dashboard holds (the same field
// names), its standby flag AlarmX, and StateName, the operating state of its model that matches
// the outputs as reported (empty without one). Only a controller of the owner gives a row; the
// screen reads it when it opens and again at every refresh while it is shown.
QStringList controllerRow(qint32 controllerId, qint32 masterId);

// Serial number and registration date.
QStringList detailInfo(qint32 controllerId);

// The controller's alarms (hidden ones carry a negated ControllerID and do not match).
QStringList detailAlarms(qint32 controllerId);

// The set-point range of a model, found by its name in the parameter :Name.
QStringList setPointRange();

// The set-point command for the owner's controller.
QStringList setPointCommand(qint32 controllerId, qint32 masterId, double setPoint);

// The names and limits written by a save.
struct SavedNames {
    QString controllerName;
    QString tempName;
    QString setTempName;
    std::array<QString, 5> inputs;
    std::array<QString, 5> outputs;
    double highTemp = 50.0;
    double lowTemp = -10.0;

    bool operator==(const SavedNames &) const = default;
};
QStringList detailSave(qint32 controllerId, qint32 masterId, const SavedNames &names);

// Power and defrost state of the controller's latest report.
QStringList powerState(qint32 controllerId);
QStringList powerAndDefrostState(qint32 controllerId);
// The power and the defrost command; parameters :ControllerID, :MasterID (the owner the
// controller must belong to), :PowerState, :Defrost.
QStringList powerCommand();
QStringList defrostCommand();

// The controller's own alarm-notification flag.
QStringList alarmNotification(qint32 controllerId, qint32 masterId, bool on);

// Whether the controller still belongs to the owner, and its standby flag, read before a command
// so a screen left open while another console removed the controller or changed its standby
// sends nothing.
QStringList ownership(qint32 controllerId);

// Standby on or off and the removal, each one batch with the row queued for the
// administrator's phone (and, for the removal, the alarm history row): all of it or nothing.
// The rows are queued only for a controller of the owner, before the change that takes it away.
struct Notice {
    QString token;
    QString title;
};
QStringList standbyBatch(qint32 controllerId, qint32 masterId, bool on, const Notice &notice);
QStringList removalBatch(qint32 controllerId, qint32 masterId, const Notice &notice,
                         const QString &alarmText);

// Texts of the rows queued on a removal or a standby change.
QString pushTitle(const QString &userId, const QString &controllerName);
QString removalMessage();
QString standbyMessage(bool on);
QString removalAlarmText(const QString &userId, const QString &controllerName);

} // namespace detail::statements
