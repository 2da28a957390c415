#include "accounts/StaffAccounts.h"

#include "accounts/Credentials.h"
#include "accounts/StaffScreen.h"
#include "app/ConsoleError.h"
#include "app/TfTarvine.h"
#include "data/SqlText.h"
#include "widgets/ClickableLabel.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QToolButton>

namespace accounts {

StaffAccounts::StaffAccounts(app::TfTarvine &window, StaffScreen &screen)
    : m_window(window), m_screen(screen),
      UniQueryMember(window.UniConnection1(), QStringLiteral("UniQueryMember"))
{
    connect(screen.TextNew(), &widgets::ClickableLabel::clicked, this,
            &StaffAccounts::TextNewClick);
    connect(screen.TextMemberSave(), &widgets::ClickableLabel::clicked, this,
            &StaffAccounts::TextMemberSaveClick);
}

void StaffAccounts::TextMemberClick()
{
    MemberSearch();
    m_window.activate(QStringLiteral("TabItemMember"));
}

std::vector<StaffAccounts::StaffRow> StaffAccounts::readStaff()
{
    UniQueryMember.close();
    UniQueryMember.clear();
    UniQueryMember.add(QStringLiteral("Select * from MasterUser"));
    UniQueryMember.add(QStringLiteral("Where MasterID = ") +
                       QString::number(m_window.signIn().LoginMasterID));
    UniQueryMember.add(QStringLiteral("And UserID <> MasterID"));
    UniQueryMember.open();
    std::vector<StaffRow> rows;
    for (; !UniQueryMember.eof(); UniQueryMember.next()) {
        rows.push_back({UniQueryMember.asInteger(QStringLiteral("UserID")),
                        UniQueryMember.asText(QStringLiteral("LoginID")),
                        UniQueryMember.asText(QStringLiteral("Password")),
                        UniQueryMember.asText(QStringLiteral("Name"))});
    }
    return rows;
}

void StaffAccounts::MemberSearch()
{
    try {
        showRows(readStaff()); // a failed read leaves the list as it was
    } catch (const std::exception &error) {
        m_window.showError(error);
    }
}

void StaffAccounts::showRows(const std::vector<StaffRow> &rows)
{
    // Rows being removed may hold the focus; their focus-out is not an operator's edit.
    const QScopedValueRollback<bool> rebuilding(m_rebuilding, true);
    m_screen.clear();
    m_userIds.clear();
    for (const StaffRow &staff : rows) {
        const int position = int(m_userIds.size());
        m_userIds.push_back(staff.userId);
        const StaffScreen::Row row =
            m_screen.addLoadedRow(staff.loginId, staff.password, staff.name);
        watchIdEdit(row.id);
        connect(row.remove, &QToolButton::clicked, this,
                [this, position] { DButtonMemberDelClick(position); });
    }
    // Every list ends with the filler, so "신규" never takes the place of a staff row.
    m_screen.addFiller();
}

void StaffAccounts::TextNewClick()
{
    const StaffScreen::Row row = m_screen.replaceLastWithNewRow();
    const int position = m_screen.itemCount() - 1;
    m_userIds.resize(position + 1);
    m_userIds[position] = 0;
    watchIdEdit(row.id);
    m_screen.addFiller();
}

QStringList StaffAccounts::saveBatch() const
{
    QStringList lines;
    const int rows = m_screen.endsWithFiller() ? m_screen.itemCount() - 1 : m_screen.itemCount();
    for (int i = 0; i < rows; ++i) {
        const StaffScreen::Row &row = m_screen.row(i);
        const QString id = row.id->text();
        if (id.isEmpty())
            continue;
        const QString password = row.password->text();
        const QString name = row.name->text();
        if (m_userIds[i] > 0) {
            lines << QStringLiteral("Update MasterUser Set ModifiedDateTime = GETDATE()")
                  << QStringLiteral(", LoginID = ") + data::sqlText(id)
                  << QStringLiteral(", Password = ") + data::sqlText(password)
                  << QStringLiteral(", Name = ") + data::sqlText(name)
                  << QStringLiteral("Where UserID = ") + QString::number(m_userIds[i]);
        } else {
            lines << QStringLiteral("Insert Into MasterUser(MasterID, LoginID, Password,")
                  << QStringLiteral("Name, Position, IsUsable, WritingDateTime)")
                  << QStringLiteral("Values(") + QString::number(m_window.signIn().LoginMasterID) +
                         QStringLiteral(",")
                  << data::sqlText(id) + QStringLiteral(",")
                  << data::sqlText(password) + QStringLiteral(",")
                  << data::sqlText(name) + QStringLiteral(",")
                  << QStringLiteral("'직원',0,GETDATE() ) ");
        }
    }
    return lines;
}

// Every row the save writes passes the checks of leaving its ID cell (an ID typed and saved
// without leaving the cell was never checked). Returns the refusal, empty when all rows pass.
QString StaffAccounts::refusalOfRows()
{
    const int rows = m_screen.endsWithFiller() ? m_screen.itemCount() - 1 : m_screen.itemCount();
    for (int i = 0; i < rows; ++i) {
        const StaffScreen::Row &row = m_screen.row(i);
        if (row.id->text().isEmpty())
            continue;
        if (!storableCredentials({row.id->text(), row.password->text()}))
            return controlCharacterMessage();
        if (takenOnScreen(row.id))
            return QStringLiteral("등록중인 아이디입니다");
        if (takenInDatabase(row.id->text(), i < int(m_userIds.size()) ? m_userIds[i] : 0))
            return QStringLiteral("이미 가입된 아이디입니다");
    }
    return {};
}

void StaffAccounts::TextMemberSaveClick()
{
    try {
        const QString refusal = refusalOfRows();
        if (!refusal.isEmpty()) {
            m_window.ShowMessage(refusal);
            return;
        }
        UniQueryMember.close();
        UniQueryMember.clear();
        for (const QString &line : saveBatch())
            UniQueryMember.add(line);
        UniQueryMember.execute();
        showRows(readStaff());
        m_window.ShowMessage(QStringLiteral("저장되었습니다"));
    } catch (const std::exception &error) {
        m_window.showError(error);
    }
}

void StaffAccounts::DButtonMemberDelClick(int position)
{
    // Errors here are logged, not shown, like any error a click lets through.
    try {
        const qint64 userId = m_userIds.at(position);
        UniQueryMember.close();
        UniQueryMember.clear();
        UniQueryMember.add(QStringLiteral("Select * from MasterUser"));
        UniQueryMember.add(QStringLiteral("Where UserID = ") + QString::number(userId));
        UniQueryMember.open();
        const QString loginId = UniQueryMember.asText(QStringLiteral("LoginID"));
        m_window.dialogs().ask(
            loginId + QStringLiteral(" 계정을 삭제하시겠습니까?"), [this, userId] {
                UniQueryMember.close();
                UniQueryMember.clear();
                UniQueryMember.add(QStringLiteral("Delete from MasterUser"));
                UniQueryMember.add(QStringLiteral("Where UserID = ") + QString::number(userId));
                UniQueryMember.execute();
                showRows(readStaff());
                m_window.ShowMessage(QStringLiteral("삭제되었습니다"));
            });
    } catch (const std::exception &error) {
        m_window.HandleException(error);
    }
}

void StaffAccounts::watchIdEdit(QLineEdit *edit)
{
    edit->installEventFilter(this);
}

// The operator enters or leaves an ID cell. Focus that goes to a message box or another window
// and comes back (a question on top, the window deactivated) is not a move between cells: the
// check must not run in the middle of another handler's question.
bool StaffAccounts::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_rebuilding && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        auto *edit = qobject_cast<QLineEdit *>(watched);
        if (edit && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (event->type() == QEvent::FocusIn)
                MemberIDEditEnter(edit);
            else
                MemberIDEditExit(edit);
        }
    }
    return QObject::eventFilter(watched, event);
}

void StaffAccounts::MemberIDEditEnter(QLineEdit *edit)
{
    MemberIDOnEnter = edit->text();
}

bool StaffAccounts::takenInDatabase(const QString &id, qint64 ownUserId)
{
    UniQueryMember.close();
    UniQueryMember.clear();
    UniQueryMember.add(QStringLiteral("Select UserID from MasterUser"));
    UniQueryMember.add(QStringLiteral("Where UPPER(LoginID) = ") + data::sqlText(id.toUpper()));
    // The row's own account does not make its ID taken.
    if (ownUserId > 0)
        UniQueryMember.add(QStringLiteral("And UserID <> ") + QString::number(ownUserId));
    UniQueryMember.open();
    return !UniQueryMember.eof();
}

bool StaffAccounts::takenOnScreen(const QLineEdit *edit) const
{
    const int rows = m_screen.endsWithFiller() ? m_screen.itemCount() - 1 : m_screen.itemCount();
    const QString id = edit->text().toUpper();
    for (int i = 0; i < rows; ++i) {
        const QLineEdit *other = m_screen.row(i).id;
        if (other != edit && other->text().toUpper() == id)
            return true;
    }
    return false;
}

void StaffAccounts::MemberIDEditExit(QLineEdit *edit)
{
    // An empty ID cell is skipped by save; there is nothing to check.
    if (edit->text().isEmpty())
        return;
    try {
        const int position = edit->property("Tag").toInt();
        const qint64 ownUserId = position < int(m_userIds.size()) ? m_userIds[position] : 0;
        if (takenInDatabase(edit->text(), ownUserId)) {
            m_window.ShowMessage(QStringLiteral("이미 가입된 아이디입니다"));
            edit->setText(MemberIDOnEnter);
        }
        if (takenOnScreen(edit)) {
            m_window.ShowMessage(QStringLiteral("등록중인 아이디입니다"));
            edit->setText(MemberIDOnEnter);
        }
    } catch (const std::exception &error) {
        m_window.showError(error);
    }
}

} // namespace accounts
