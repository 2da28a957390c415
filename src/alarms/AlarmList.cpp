#include "alarms/AlarmList.h"

#include "alarms/AckRules.h"
#include "alarms/AlarmListBox.h"
#include "alarms/AlarmListScreen.h"
#include "alarms/AlarmStatements.h"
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
                          shell.page(QStringLiteral("TabItemAlarm")), m_rows)),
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
    m_rows.clear();
    std::exception_ptr failure;
    try {
        const QHash<qint64, QString> unnamed = defaultNames();
        setStatement(UniQueryAlarm, alarmListStatement(m_shell.signIn().LoginMasterID));
        UniQueryAlarm.open();
        for (; !UniQueryAlarm.eof(); UniQueryAlarm.next()) {
            QString name = UniQueryAlarm.asText(QStringLiteral("ControllerName"));
            if (name.isEmpty())
                name = unnamed.value(UniQueryAlarm.asInteger(QStringLiteral("ControllerID")));
            const bool acknowledged = !UniQueryAlarm.isNull(QStringLiteral("AckTime"));
            m_rows.append({UniQueryAlarm.asInteger(QStringLiteral("No")), name,
                           UniQueryAlarm.asText(QStringLiteral("StartTime")),
                           UniQueryAlarm.asText(QStringLiteral("ErrCode")),
                           UniQueryAlarm.asText(QStringLiteral("EndTime")),
                           acknowledged
                               ? ackLine(UniQueryAlarm.asText(QStringLiteral("AckName")),
                                         UniQueryAlarm.asDateTime(QStringLiteral("AckTime")),
                                         UniQueryAlarm.asText(QStringLiteral("AckComment")))
                               : QString()});
        }
        UniQueryAlarm.close();
    } catch (const std::exception &) {
        failure = std::current_exception(); // the rows read before the failure stay listed
    }
    m_rows.squeeze();
    m_currentButton = m_rows.size() - 1; // the last row's, hidden; none without rows
    m_buttonShown = false;
    m_screen->ListBox1()->reload(scroll == Scroll::Kept);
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
    m_shell.dialogs().ask(QStringLiteral("삭제하시겠습니까?"), [this, alarmNo, masterId] {
        hide(hideAlarmStatement(alarmNo, masterId), Scroll::Kept);
    });
}

void AlarmList::TextAlarmDeleteClick()
{
    const qint64 masterId = m_shell.signIn().LoginMasterID;
    m_shell.dialogs().ask(
        QStringLiteral("종료된 경보를 \r\n일괄 삭제하시겠습니까?"),
        [this, masterId] { hide(hideEndedAlarmsStatement(masterId), Scroll::ToTop); });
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
