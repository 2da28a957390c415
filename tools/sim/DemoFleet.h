#pragma once

#include "ControllerModel.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace sim {

// A controller of the demo owner: what is stored in ControllerInfo and where its room starts.
struct ControllerPlan {
    QString serial;
    QString name; // empty for some: the console shows its default name
    QString tempName;
    QString setTempName;
    QStringList inputNames;  // InCount entries
    QStringList outputNames; // Out1..Out5; empty entries take the model's default names
    double setTemp = 0.0;
    double high = 0.0;
    double low = 0.0;
    bool alarm = true;
};

// The demo fleet: controller `index` (from 0) of the owner, over the models in turn.
ControllerPlan planController(qint64 masterId, int index, const ControllerModel &model);

// Serial numbers of the simulator: 12 characters, "TV", the owner and the controller's number.
QString demoSerial(qint64 masterId, int number);

// The stored date-time form "yyyy-MM-dd hh:mm:ss.zzz", written without QDateTime::toString
// (it runs for every history row).
QString storedTime(const QDateTime &time);

} // namespace sim
