#include "accounts/StaffAccounts.h"

#include "accounts/Credentials.h"
#include "accounts/StaffScreen.h"
#include "app/AuditAuthor.h"
#include "app/ConsoleError.h"
#include "app/Dialogs.h"
#include "app/Shell.h"
#include "app/WaitDialog.h"
#include "data/SqlText.h"
#include "widgets/ClickableLabel.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QToolButton>

namespace accounts {

StaffAccounts::StaffAccounts(app::Shell &shell, StaffScreen &screen)
    : m_shell(shell), m_screen(screen),
      UniQueryMember(shell.UniConnection1(), QStringLiteral("UniQueryMember"))
{
    connect(screen.TextNew(), &widgets::ClickableLabel::clicked, this,
            &StaffAccounts::TextNewClick);
    connect(screen.TextMemberSave(), &widgets::ClickableLabel::clicked, this,
            &StaffAccounts::TextMemberSaveClick);
}

void StaffAccounts::TextMemberClick()
{
    MemberSearch();
    m_shell.activate(app::Page::Member);
}

std::vector<StaffAccounts::StaffRow> StaffAccounts::readStaff()
{
    data::load(UniQueryMember, statements::staffList(m_shell.signIn().LoginMasterID));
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
        m_shell.showError(error);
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

std::vector<statements::StaffEntry> StaffAccounts::rowsOnScreen() const
{
    std::vector<statements::StaffEntry> rows;
    const int count = m_screen.endsWithFiller() ? m_screen.itemCount() - 1 : m_screen.itemCount();
    for (int i = 0; i < count; ++i) {
        const StaffScreen::Row &row = m_screen.row(i);
        rows.push_back(
            {m_userIds[std::size_t(i)], row.id->text(), row.password->text(), row.name->text()});
    }
    return rows;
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
            m_shell.ShowMessage(refusal);
            return;
        }
        const std::vector<statements::StaffEntry> rows = rowsOnScreen();
        data::Statement batch = statements::staffSave(m_shell.signIn().LoginMasterID, rows);
        const data::audit::Author author = app::auditAuthor(m_shell.signIn());
        for (const data::audit::Change &change : statements::staffChanges(readStaff(), rows))
            batch.lines << data::audit::auditCall(author, change);
        data::load(UniQueryMember, batch);
        UniQueryMember.execute();
        showRows(readStaff());
        m_shell.ShowMessage(QStringLiteral("저장되었습니다"));
    } catch (const std::exception &error) {
        m_shell.showError(error);
    }
}

void StaffAccounts::DButtonMemberDelClick(int position)
{
    // Errors here are logged, not shown, like any error a click lets through.
    try {
        const qint64 userId = m_userIds.at(position);
        const qint32 masterId = m_shell.signIn().LoginMasterID;
        data::load(UniQueryMember, statements::staffAccount(userId, masterId));
        UniQueryMember.open();
        if (UniQueryMember.eof()) { // no longer a staff account of this owner: a stale list
            showRows(readStaff());
            return;
        }
        const QString loginId = UniQueryMember.asText(QStringLiteral("LoginID"));
        m_shell.dialogs().ask(loginId + QStringLiteral(" 계정을 삭제하시겠습니까?"),
                              [this, userId, masterId] { deleteStaff(userId, masterId); });
    } catch (const std::exception &error) {
        m_shell.HandleException(error);
    }
}

// Runs on Yes: the account may have left the owner while the question was open, so it is
// looked up again and the deletion itself names the owner.
void StaffAccounts::deleteStaff(qint64 userId, qint32 masterId)
{
    data::load(UniQueryMember, statements::staffAccount(userId, masterId));
    UniQueryMember.open();
    const bool stillOwned = !UniQueryMember.eof();
    if (stillOwned) {
        data::Statement batch = statements::staffDeletion(userId, masterId);
        batch.lines << data::audit::auditCall(
            app::auditAuthor(m_shell.signIn()),
            {QLatin1StringView(data::audit::actions::StaffDelete), std::nullopt,
             UniQueryMember.asText(QStringLiteral("LoginID")),
             UniQueryMember.asText(QStringLiteral("Name")), QString()});
        data::load(UniQueryMember, batch);
        UniQueryMember.execute();
    }
    showRows(readStaff());
    if (stillOwned)
        m_shell.ShowMessage(QStringLiteral("삭제되었습니다"));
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
    // The row's own account does not make its ID taken.
    data::load(UniQueryMember, statements::loginIdTaken(id, ownUserId));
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
            m_shell.ShowMessage(QStringLiteral("이미 가입된 아이디입니다"));
            edit->setText(MemberIDOnEnter);
        }
        if (takenOnScreen(edit)) {
            m_shell.ShowMessage(QStringLiteral("등록중인 아이디입니다"));
            edit->setText(MemberIDOnEnter);
        }
    } catch (const std::exception &error) {
        m_shell.showError(error);
    }
}

} // namespace accounts
