/*
 * Builds the data::Statement values the account screens run: lines of SQL text plus, for the
 * sign-up procedures, named bind values. Staff statements embed numbers directly and text through
 * data::sqlText. Every statement that touches a single staff account adds the owner condition, so
 * only that owner's rows other than the one whose UserID equals MasterID can match. staffChanges
 * compares the stored list with the rows on screen to produce audit entries for the save batch.
 */
#include "accounts/Statements.h"

#include "data/SqlText.h"

#include <algorithm>

namespace accounts::statements {

data::Statement accountLookup(const QString &loginId)
{
    // The login ID goes in as the bound value :LoginID, not as embedded text.
    return {{QStringLiteral("Exec usp_User @Option = 'O', @LoginID = :LoginID")},
            {{QStringLiteral("LoginID"), loginId}}};
}

data::Statement ownerCreation(const QString &loginId, const QString &password, const QString &name)
{
    // Accounts made here always get the position "관리자".
    return {
        {QStringLiteral("Exec usp_User @Option = 'E', @LoginID = :LoginID, @Password = :Password "),
         QStringLiteral(", @Name = :Name, @Position = :Position ")},
        {{QStringLiteral("LoginID"), loginId},
         {QStringLiteral("Password"), password},
         {QStringLiteral("Name"), name},
         {QStringLiteral("Position"), QStringLiteral("관리자")}}};
}

namespace {

// The condition that keeps a statement on the owner's staff accounts.
QStringList ownersStaff(qint32 masterId)
{
    // The second condition drops the row whose UserID equals its MasterID.
    return {QStringLiteral("And MasterID = ") + QString::number(masterId),
            QStringLiteral("And UserID <> MasterID")};
}

} // namespace

data::Statement staffList(qint32 masterId)
{
    // The same two conditions as ownersStaff, written out after the Where.
    return {QStringList{QStringLiteral("Select * from MasterUser"),
                        QStringLiteral("Where MasterID = ") + QString::number(masterId),
                        QStringLiteral("And UserID <> MasterID")},
            {}};
}

data::Statement staffSave(qint32 masterId, const std::vector<StaffEntry> &rows)
{
    data::Statement batch;
    QStringList &lines = batch.lines;
    for (const StaffEntry &row : rows) {
        // Rows with an empty ID are skipped, just as in refusalOfRows and staffChanges.
        if (row.loginId.isEmpty())
            continue;
        // A saved row (UserID > 0) is updated only while it still meets the owner condition; a row
        // with UserID 0 is inserted.
        if (row.userId > 0) {
            lines << QStringLiteral("Update MasterUser Set ModifiedDateTime = GETDATE()")
                  << QStringLiteral(", LoginID = ") + data::sqlText(row.loginId)
                  << QStringLiteral(", Password = ") + data::sqlText(row.password)
                  << QStringLiteral(", Name = ") + data::sqlText(row.name)
                  << QStringLiteral("Where UserID = ") + QString::number(row.userId)
                  << ownersStaff(masterId);
        } else {
            // New staff rows get the position '직원' and IsUsable 0, and are stamped with the server
            // time.
            lines << QStringLiteral("Insert Into MasterUser(MasterID, LoginID, Password,")
                  << QStringLiteral("Name, Position, IsUsable, WritingDateTime)")
                  << QStringLiteral("Values(") + QString::number(masterId) + QStringLiteral(",")
                  << data::sqlText(row.loginId) + QStringLiteral(",")
                  << data::sqlText(row.password) + QStringLiteral(",")
                  << data::sqlText(row.name) + QStringLiteral(",")
                  << QStringLiteral("'직원',0,GETDATE() ) ");
        }
    }
    return batch;
}

std::vector<data::audit::Change> staffChanges(const std::vector<StaffEntry> &stored,
                                              const std::vector<StaffEntry> &onScreen)
{
    namespace actions = data::audit::actions;
    std::vector<data::audit::Change> changes;
    for (const StaffEntry &row : onScreen) {
        if (row.loginId.isEmpty())
            continue;
        // Only a saved row can match, and only by UserID; a new row never finds a stored one.
        const auto before = std::find_if(stored.begin(), stored.end(), [&row](const auto &s) {
            return row.userId > 0 && s.userId == row.userId;
        });
        // A new row is logged as StaffAdd; a saved row that is no longer stored is not logged.
        if (before == stored.end()) {
            if (row.userId <= 0)
                changes.push_back({QLatin1StringView(actions::StaffAdd), std::nullopt, row.loginId,
                                   QString(), row.name});
            continue;
        }
        // Each entry is named by the stored ID and the field. For example, stored {5, "kim"} shown
        // as {5, "lee"} gives "kim · 아이디", from kim to lee.
        auto change = [&](const QString &what, const QString &from, const QString &to) {
            changes.push_back({QLatin1StringView(actions::StaffChange), std::nullopt,
                               before->loginId + QStringLiteral(" · ") + what, from, to});
        };
        if (before->loginId != row.loginId)
            change(QStringLiteral("아이디"), before->loginId, row.loginId);
        if (before->name != row.name)
            change(QStringLiteral("이름"), before->name, row.name);
        // Password values are never logged, only the marker "변경됨".
        if (before->password != row.password)
            change(QStringLiteral("비밀번호"), QString(), QStringLiteral("변경됨"));
    }
    return changes;
}

data::Statement loginIdTaken(const QString &loginId, qint64 ownUserId)
{
    // Both sides are upper-cased, so "Kim" and "KIM" count as the same ID, across all owners.
    data::Statement taken{
        {QStringLiteral("Select UserID from MasterUser"),
         QStringLiteral("Where UPPER(LoginID) = ") + data::sqlText(loginId.toUpper())},
        {}};
    // With ownUserId 0 (an unsaved row), no account is excluded from the check.
    if (ownUserId > 0)
        taken.lines << QStringLiteral("And UserID <> ") + QString::number(ownUserId);
    return taken;
}

data::Statement staffAccount(qint64 userId, qint32 masterId)
{
    // Finds the account only while it is still one of this owner's staff.
    return {QStringList{QStringLiteral("Select * from MasterUser"),
                        QStringLiteral("Where UserID = ") + QString::number(userId)}
                << ownersStaff(masterId),
            {}};
}

data::Statement staffDeletion(qint64 userId, qint32 masterId)
{
    // Applies the same owner condition as the lookup, so the delete cannot reach another owner's
    // row.
    return {QStringList{QStringLiteral("Delete from MasterUser"),
                        QStringLiteral("Where UserID = ") + QString::number(userId)}
                << ownersStaff(masterId),
            {}};
}

} // namespace accounts::statements
