#pragma once

#include "accounts/Statements.h"
#include "data/Query.h"

#include <QObject>
#include <vector>

class QLineEdit;

namespace app {
class Shell;
}

namespace accounts {

class StaffScreen;

// The administrator's staff accounts: the list of the owner's accounts except the administrator,
// new rows, one batch that saves every row, deletion after a question, and the two checks that
// keep IDs unique (in the database and among the rows on screen, both ignoring letter case).
// The rows on screen are the only working copy until "저장".
class StaffAccounts : public QObject {
    Q_OBJECT
public:
    StaffAccounts(app::Shell &shell, StaffScreen &screen);

    void TextMemberClick();
    void MemberSearch();
    void TextNewClick();
    void TextMemberSaveClick();
    void DButtonMemberDelClick(int position);
    void MemberIDEditEnter(QLineEdit *edit);
    void MemberIDEditExit(QLineEdit *edit);

    // UserID of the account in each row; 0 for a row not saved yet.
    const std::vector<qint64> &MemberUserIDs() const { return m_userIds; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using StaffRow = statements::StaffEntry;
    std::vector<StaffRow> readStaff();
    void deleteStaff(qint64 userId, qint32 masterId);
    void showRows(const std::vector<StaffRow> &rows);
    void watchIdEdit(QLineEdit *edit);
    std::vector<statements::StaffEntry> rowsOnScreen() const;
    QString refusalOfRows();
    bool takenInDatabase(const QString &id, qint64 ownUserId);
    bool takenOnScreen(const QLineEdit *edit) const;

    app::Shell &m_shell;
    StaffScreen &m_screen;
    data::Query UniQueryMember;
    std::vector<qint64> m_userIds;
    QString MemberIDOnEnter;
    bool m_rebuilding = false;
};

} // namespace accounts
