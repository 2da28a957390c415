#pragma once

#include <QStringList>
#include <optional>

// The statements of the audit trail's reads. Numbers only: nothing typed is written into them.
namespace audit::statements {

// Every row of the owner's chain in No order, with the fields the chain covers.
QStringList chainRows(qint32 masterId);

// The columns the screen and the export show, joined with the controller's name.
// One page of the owner's rows, newest first: the `count` rows below `beforeNo` (from the newest
// row when none).
QStringList screenPage(qint32 masterId, std::optional<qint64> beforeNo, int count);

// All of the owner's rows, newest first, for the export.
QStringList exportRows(qint32 masterId);

} // namespace audit::statements
