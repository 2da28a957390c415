#pragma once

#include "data/AuditTrail.h"
#include "data/Statement.h"

#include <vector>

namespace accounts {

// The statements of sign-in, sign-up and the staff accounts. Typed text goes in as named
// parameters or through data::sqlText; owner-wide statements are filtered by the owner given.
namespace statements {

// The account of a login ID through usp_User option 'O' (Password, MasterID, Name, Position).
data::Statement accountLookup(const QString &loginId);

// A new owner's administrator through usp_User option 'E'.
data::Statement ownerCreation(const QString &loginId, const QString &password, const QString &name);

// The owner's staff accounts: every account of the owner except the administrator.
data::Statement staffList(qint32 masterId);

// One row of the staff screen as "저장" writes it: an update of a saved account (userId > 0) or
// a new staff account of the owner (userId 0). An update touches only a staff account of the
// owner: a stale list or a crafted id cannot change another owner's account or the administrator.
struct StaffEntry {
    qint64 userId = 0;
    QString loginId, password, name;
};
// One batch for every row; a row with an empty ID is skipped. Empty when nothing is written.
data::Statement staffSave(qint32 masterId, const std::vector<StaffEntry> &rows);

// The audit rows of a save of the staff list: STAFF_ADD for a new row, STAFF_CHANGE for each
// changed ID or name of a stored account and for a changed password (its values never written).
// `stored` is what the database holds now, `onScreen` what the save writes.
std::vector<data::audit::Change> staffChanges(const std::vector<StaffEntry> &stored,
                                              const std::vector<StaffEntry> &onScreen);

// Field UserID: the accounts that already use `loginId` (letter case ignored), other than the
// row's own account `ownUserId` (0: none).
data::Statement loginIdTaken(const QString &loginId, qint64 ownUserId);

// One staff account of the owner (its LoginID for the delete question), and its deletion; neither
// reaches another owner's account or the administrator's.
data::Statement staffAccount(qint64 userId, qint32 masterId);
data::Statement staffDeletion(qint64 userId, qint32 masterId);

} // namespace statements

} // namespace accounts
