#include "alarms/AlarmList.h"

#include "alarms/AckRules.h"
#include "alarms/AlarmListBox.h"
#include "alarms/AlarmListScreen.h"
#include "alarms/AlarmStatements.h"
#include "app/AuditAuthor.h"
#include "app/Dialogs.h"
#include "app/Shell.h"
#include "data/Worker.h"
#include "widgets/ClickableLabel.h"

#include <QWidget>
#include <exception>

namespace alarms {

namespace {

void setStatement(data::Query &query, const QStringList &lines)
{
    query.close();
    query.clear();
    for (const QString &line : lines)
        query.add(line);
}

} // namespace

AlarmList::AlarmList(app::Shell &shell)
    : m_shell(shell),
      m_screen(std::make_unique<AlarmListScreen>(shell.page(app::Page::Alarm), m_rows)),
      UniQueryDelete(shell.UniConnection1(), QStringLiteral("UniQueryDelete"))
{
    m_rows.clear();
    m_screen->applyLayout(shell.units());
    shell.onLayout(this, [this](const app::LayoutUnits &units) { m_screen->applyLayout(units); });
    AlarmListBox *list = m_screen->ListBox1();
    connect(list, &AlarmListBox::itemClicked, this, &AlarmList::ListBox1ItemClick);
    connect(list, &AlarmListBox::deleteClicked, this, &AlarmList::DButtonALClick);
    connect(list, &AlarmListBox::ackClicked, this, &AlarmList::ackButtonClick);
    connect(list, &AlarmListBox::nearEnd, this, &AlarmList::readMoreRows);
    connect(m_screen->TextAlarmDelete(), &widgets::ClickableLabel::clicked, this,
            &AlarmList::TextAlarmDeleteClick);
    list->reload();
    // Leaving the list (the sign-out included) drops a read on its way.
    shell.onPageChanged(this, [this](app::Page page) {
        if (page != app::Page::Alarm)
            ++m_generation;
    });
}

AlarmList::~AlarmList() = default;

widgets::ClickableLabel *AlarmList::backControl() const
{
    return m_screen->ImageAlarmDetail();
}

widgets::ClickableLabel *AlarmList::settingsControl() const
{
    return m_screen->Image6();
}

AlarmListBox &AlarmList::listBox() const
{
    return *m_screen->ListBox1();
}

void AlarmList::AlarmSearch()
{
    load(Scroll::ToTop);
}

void AlarmList::reloadInPlace()
{
    load(Scroll::Kept);
}

void AlarmList::load(Scroll scroll)
{
    // A kept position needs the rows that were listed above it: as many pages are read again.
    const int listed = scroll == Scroll::Kept ? m_rows.size() : 0;
    ++m_generation; // a page or a load on its way is older than this one
    ++m_loading;
    post([masterId = m_shell.signIn().LoginMasterID, listed](
             data::Connection &connection) { return readAlarmList(connection, masterId, listed); },
         [this, scroll](AlarmListRead read, quint64 generation) {
             --m_loading;
             loadLanded(std::move(read), scroll, generation);
         });
}

void AlarmList::loadLanded(AlarmListRead read, Scroll scroll, quint64 generation)
{
    if (generation != m_generation)
        return;
    m_rows.clear();
    m_cursor = {};
    append(read);
    m_currentButton = m_rows.size() - 1; // the last row's, hidden; none without rows
    m_buttonShown = false;
    m_screen->ListBox1()->reload(scroll == Scroll::Kept);
    showFailure(read.failure);
}

void AlarmList::readMoreRows()
{
    if (m_cursor.complete || m_reading || m_loading > 0)
        return;
    m_reading = true;
    post([masterId = m_shell.signIn().LoginMasterID, cursor = m_cursor](
             data::Connection &connection) { return readMoreAlarms(connection, masterId, cursor); },
         [this](AlarmListRead read, quint64 generation) {
             m_reading = false;
             moreLanded(std::move(read), generation);
         });
}

void AlarmList::moreLanded(AlarmListRead read, quint64 generation)
{
    if (generation != m_generation)
        return;
    append(read); // after a failure the cursor is complete: one message, not one a scroll step
    m_screen->ListBox1()->rowsAppended();
    showFailure(read.failure);
}

template <class Landed>
void AlarmList::post(std::function<AlarmListRead(data::Connection &)> read, Landed landed)
{
    const quint64 generation = m_generation;
    m_shell.worker().post<AlarmListRead>(
        this, std::move(read),
        [this, generation, landed](AlarmListRead answer) {
            landed(std::move(answer), generation);
            emit readFinished();
        },
        [this, generation, landed](const std::exception &) {
            // The reads keep their failures in the answer; anything else is told the same way.
            landed(AlarmListRead{{}, {{}, {}, {}, true}, std::current_exception()}, generation);
            emit readFinished();
        });
}

void AlarmList::append(AlarmListRead &read)
{
    for (const AlarmRow &row : read.rows)
        m_rows.append(row);
    m_cursor = std::move(read.cursor);
    if (m_cursor.complete)
        m_rows.squeeze();
}

void AlarmList::showFailure(const std::exception_ptr &failure)
{
    if (!failure)
        return;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        m_shell.showError(error); // shown once the list is on screen
    }
}

void AlarmList::ListBox1ItemClick(int item)
{
    AlarmListBox *list = m_screen->ListBox1();
    if (item < 0 || item >= list->itemCount())
        return;
    // One button at most is visible: the one of the row selected last, if its alarm has ended.
    // The filler has a button too, never shown.
    m_currentButton = item;
    m_buttonShown = item < m_rows.size() && m_rows.ended(item);
    list->setSelectedItem(item);
    list->setShownButton(m_buttonShown ? item : -1);
    // Beside it, the acknowledgement button of a selected unacknowledged row.
    list->setShownAckButton(item < m_rows.size() && !m_rows.acknowledged(item) ? item : -1);
}

void AlarmList::ackButtonClick(int row)
{
    if (row < 0 || row >= m_rows.size() || m_rows.acknowledged(row))
        return;
    emit acknowledgementRequested(m_rows.no(row));
}

void AlarmList::DButtonALClick(int row)
{
    if (row < 0 || row >= m_rows.size() || !m_rows.ended(row))
        return;
    const qint64 alarmNo = m_rows.no(row);
    const qint64 masterId = m_shell.signIn().LoginMasterID;
    const AlarmRow shown = m_rows.at(row);
    const data::audit::Change change{
        QLatin1StringView(data::audit::actions::AlarmHide), std::nullopt,
        shown.controllerName + u' ' + shown.errCode + u' ' + shown.startTime,
        QStringLiteral("표시"), QStringLiteral("삭제")};
    m_shell.dialogs().ask(QStringLiteral("삭제하시겠습니까?"), [this, alarmNo, masterId, change] {
        hide(hideAlarmStatement(alarmNo, masterId) + auditCall(change), Scroll::Kept);
    });
}

void AlarmList::TextAlarmDeleteClick()
{
    const qint64 masterId = m_shell.signIn().LoginMasterID;
    m_shell.dialogs().ask(
        QStringLiteral("종료된 경보를 \r\n일괄 삭제하시겠습니까?"), [this, masterId] {
            hide(hideEndedAlarmsStatement(masterId) +
                     auditCall({QLatin1StringView(data::audit::actions::AlarmHideAll), std::nullopt,
                                QStringLiteral("종료된 경보"), QStringLiteral("표시"),
                                QStringLiteral("삭제")}),
                 Scroll::ToTop);
        });
}

QStringList AlarmList::auditCall(const data::audit::Change &change) const
{
    return data::audit::auditCall(app::auditAuthor(m_shell.signIn()), change);
}

void AlarmList::hide(const QStringList &statement, Scroll scroll)
{
    // A failing removal goes to the console's exception handler, and the list stays as it is.
    try {
        setStatement(UniQueryDelete, statement);
        UniQueryDelete.execute();
        UniQueryDelete.close();
    } catch (const std::exception &error) {
        m_shell.HandleException(error);
        return;
    }
    emit alarmsHidden();
    load(scroll);
}

} // namespace alarms
