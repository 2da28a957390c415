#include "alarms/AlarmList.h"

#include "alarms/AckRules.h"
#include "alarms/AlarmListBox.h"
#include "alarms/AlarmListScreen.h"
#include "alarms/AlarmStatements.h"
#include "app/AuditAuthor.h"
#include "app/Dialogs.h"
#include "app/Shell.h"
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
    : m_shell(shell), m_screen(std::make_unique<AlarmListScreen>(
                          shell.page(app::Page::Alarm), m_rows)),
      UniQueryAlarm(shell.UniConnection1(), QStringLiteral("UniQueryAlarm")),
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

QHash<qint64, QString> AlarmList::defaultNames()
{
    // The dashboard calls an unnamed controller "단말기" and its place in the owner's list.
    QHash<qint64, QString> names;
    setStatement(UniQueryAlarm, ownerControllersStatement(m_shell.signIn().LoginMasterID));
    UniQueryAlarm.open();
    for (; !UniQueryAlarm.eof(); UniQueryAlarm.next())
        names.insert(UniQueryAlarm.asInteger(QStringLiteral("ControllerID")),
                     QStringLiteral("단말기") + QString::number(names.size() + 1));
    UniQueryAlarm.close();
    return names;
}

void AlarmList::load(Scroll scroll)
{
    // A kept position needs the rows that were listed above it: as many pages are read again.
    const int listed = scroll == Scroll::Kept ? m_rows.size() : 0;
    m_rows.clear();
    m_end.reset();
    m_endRun.clear();
    m_complete = false;
    std::exception_ptr failure;
    try {
        m_unnamed = defaultNames();
        do
            readPage();
        while (!m_complete && m_rows.size() < listed);
    } catch (const std::exception &) {
        failure = std::current_exception(); // the rows read before the failure stay listed
        m_complete = true;
    }
    m_currentButton = m_rows.size() - 1; // the last row's, hidden; none without rows
    m_buttonShown = false;
    m_screen->ListBox1()->reload(scroll == Scroll::Kept);
    showFailure(failure);
}

void AlarmList::readMoreRows()
{
    if (m_complete || m_reading)
        return;
    m_reading = true;
    std::exception_ptr failure;
    try {
        readPage();
    } catch (const std::exception &) {
        failure = std::current_exception();
        m_complete = true; // one message, not one at every scroll step
    }
    m_screen->ListBox1()->rowsAppended();
    m_reading = false;
    showFailure(failure);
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

void AlarmList::readPage()
{
    const qint64 masterId = m_shell.signIn().LoginMasterID;
    const bool afterAStart = m_end && m_end->startTime;
    // From the last start time on: the rows of that time already listed come again and are
    // dropped, so the page asks for as many more.
    const QList<qint64> known = afterAStart ? m_endRun : QList<qint64>();
    int added = readRows(alarmListStatement(masterId, PageRows + int(known.size()), m_end), known);
    // A short page after a start time ends the alarms that have one; those without come last.
    if (added < PageRows && afterAStart)
        added = readRows(alarmsWithoutStartStatement(masterId, PageRows), {});
    m_complete = added < PageRows;
    if (m_complete)
        m_rows.squeeze();
}

int AlarmList::readRows(const QStringList &statement, const QList<qint64> &known)
{
    setStatement(UniQueryAlarm, statement);
    UniQueryAlarm.open();
    int added = 0;
    const QString no = QStringLiteral("No"), start = QStringLiteral("StartTime");
    for (; !UniQueryAlarm.eof(); UniQueryAlarm.next()) {
        const qint64 key = UniQueryAlarm.asInteger(no);
        if (known.contains(key))
            continue;
        QString name = UniQueryAlarm.asText(QStringLiteral("ControllerName"));
        if (name.isEmpty())
            name = m_unnamed.value(UniQueryAlarm.asInteger(QStringLiteral("ControllerID")));
        const bool acknowledged = !UniQueryAlarm.isNull(QStringLiteral("AckTime"));
        const AlarmRow row{key,
                           name,
                           UniQueryAlarm.asText(start),
                           UniQueryAlarm.asText(QStringLiteral("ErrCode")),
                           UniQueryAlarm.asText(QStringLiteral("EndTime")),
                           acknowledged
                               ? ackLine(UniQueryAlarm.asText(QStringLiteral("AckName")),
                                         UniQueryAlarm.asDateTime(QStringLiteral("AckTime")),
                                         UniQueryAlarm.asText(QStringLiteral("AckComment")))
                               : QString()};
        m_rows.append(row);
        ++added;
        const std::optional<QString> startTime =
            UniQueryAlarm.isNull(start) ? std::nullopt : std::optional(row.startTime);
        if (!m_end || m_end->startTime != startTime)
            m_endRun.clear();
        m_endRun << key;
        m_end = AlarmListPosition{startTime, key};
    }
    UniQueryAlarm.close();
    return added;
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
