#pragma once

#include "data/Statement.h"

#include <QList>
#include <QString>

namespace alarms {

// "경보 미확인 알림": after how many minutes an active alarm nobody acknowledged is pushed to the
// administrator's phone; 0 is off. The settings entry steps through these values.
const QList<int> &escalationChoices();
int nextEscalation(int minutes);
QString escalationCaption(int minutes); // "경보 미확인 알림 OFF", "경보 미확인 알림 10분"

// The owner's escalation time (field UnackMinutes; no row: off), and storing it (usp_Alarm 'S').
data::Statement escalationSettingStatement(qint32 masterId);
data::Statement storeEscalationStatement(qint32 masterId, int minutes);

// Pushes the owner's overdue unacknowledged alarms once each (usp_Alarm 'E'); `claim` is unique
// to this call. Field Queued: the rows queued.
data::Statement escalateStatement(qint32 masterId, const QString &token, const QString &claim);

} // namespace alarms
