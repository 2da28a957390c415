/*
 * Builds the record page and turns its choices into a RecordRun. open fills the list from the
 * signed-in owner's controllers and resets the span, the date and the all box. On "PDF 만들기" the
 * chosen span and date become one period shared by every checked controller. A save dialog
 * proposes a file name from that period, and the run is started with that path. The run's own
 * state decides whether a click is ignored.
 */
#include "history/RecordScreen.h"

#include "app/Clock.h"
#include "app/ConsoleState.h"
#include "app/Dialogs.h"
#include "app/Services.h"
#include "app/Shell.h"
#include "history/ExportRun.h"
#include "history/RecordRead.h"
#include "history/RecordRun.h"
#include "widgets/ClickableLabel.h"
#include "widgets/RoundedRectangle.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace history {

namespace {

// Keeps each controller's id on its list item beside the displayed name.
constexpr int ControllerIdRole = Qt::UserRole + 1;

} // namespace

RecordScreen::RecordScreen(app::Shell &shell, QWidget *page)
    : QObject(page), m_shell(shell), m_spans(new QButtonGroup(this)),
      m_controllers(new QStandardItemModel(this)), m_run(new RecordRun(shell, this))
{
    auto *layout = new QVBoxLayout(page);
    const widgets::ScreenHeading heading =
        widgets::makeScreenHeading(QStringLiteral("Record"), QStringLiteral("기록지 출력"), page);
    m_back = heading.back;
    layout->addLayout(heading.line);

    auto *choices = new QHBoxLayout;
    const struct {
        const char *name;
        QString caption;
        RecordSpan span;
    } spans[] = {
        {"RadioRecordDay", QStringLiteral("일간"), RecordSpan::Day},
        {"RadioRecordWeek", QStringLiteral("주간(월~일)"), RecordSpan::Week},
        {"RadioRecordMonth", QStringLiteral("월간"), RecordSpan::Month},
    };
    for (const auto &entry : spans) {
        auto *radio = new QRadioButton(entry.caption, page);
        radio->setObjectName(QString::fromLatin1(entry.name));
        // The button id is the enum's value, so span() can cast checkedId back to RecordSpan.
        m_spans->addButton(radio, int(entry.span));
        choices->addWidget(radio);
    }
    m_date = new QDateEdit(page);
    m_date->setObjectName(QStringLiteral("DateRecord"));
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_date->setCalendarPopup(true);
    choices->addWidget(m_date);
    choices->addStretch(1);
    layout->addLayout(choices);

    m_all = new QCheckBox(QStringLiteral("전체 선택"), page);
    m_all->setObjectName(QStringLiteral("CheckRecordAll"));
    // clicked, unlike toggled, fires only when the operator clicks, so the setChecked(false) in
    // open does not clear the rows.
    connect(m_all, &QCheckBox::clicked, this, &RecordScreen::checkAll);
    layout->addWidget(m_all);
    m_list = new QListView(page);
    m_list->setObjectName(QStringLiteral("ListRecordControllers"));
    m_list->setModel(m_controllers);
    // The names cannot be edited; only their check states change.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_list, 1);

    m_make = new QPushButton(QStringLiteral("PDF 만들기"), page);
    m_make->setObjectName(QStringLiteral("ButtonRecordMake"));
    connect(m_make, &QPushButton::clicked, this, &RecordScreen::ButtonRecordMakeClick);
    layout->addWidget(m_make);
}

void RecordScreen::open()
{
    std::vector<RecordController> list;
    try {
        // The list is read before the model is cleared, so a failure leaves the previous rows in
        // place.
        list = readRecordControllers(m_shell.UniConnection1(), m_shell.signIn().LoginMasterID);
    } catch (const std::exception &error) {
        m_shell.showError(error);
        return;
    }
    m_controllers->clear();
    for (const RecordController &controller : list) {
        auto *item = new QStandardItem(controller.name);
        item->setCheckable(true);
        item->setCheckState(Qt::Unchecked);
        item->setData(controller.id, ControllerIdRole);
        m_controllers->appendRow(item);
    }
    m_all->setChecked(false);
    // Each opening starts again from 일간 and the day before today.
    m_spans->button(int(RecordSpan::Day))->setChecked(true);
    m_date->setDate(lastWholeDay(m_shell.clock().today()));
    m_shell.activate(app::Page::Record);
}

RecordSpan RecordScreen::span() const
{
    return RecordSpan(m_spans->checkedId());
}

void RecordScreen::checkAll(bool checked)
{
    for (int row = 0; row < m_controllers->rowCount(); ++row)
        m_controllers->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void RecordScreen::ButtonRecordMakeClick()
{
    if (m_run->isRunning())
        return;
    // Every checked controller gets the same [from, to) period.
    const RecordDates dates = recordDatesOf(span(), m_date->date());
    std::vector<RecordRequest> requests;
    for (int row = 0; row < m_controllers->rowCount(); ++row) {
        const QStandardItem *item = m_controllers->item(row);
        if (item->checkState() == Qt::Checked)
            requests.push_back({item->data(ControllerIdRole).toInt(), dates.from, dates.to});
    }
    if (requests.empty()) {
        m_shell.ShowMessage(QStringLiteral("제어기를 선택해 주세요."));
        return;
    }
    // dates.to is exclusive, so one day back gives the last day covered; for 일간 the two dates in
    // the name are the same day.
    const QString name = safeFileName(
        QStringLiteral("기록지_") + dates.from.toString(QStringLiteral("yyyy-MM-dd")) + u'_' +
        dates.to.addDays(-1).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".pdf"));
    const QString documents = m_shell.services().config.documentsFolder;
    // With no documents folder configured, the dialog gets the bare file name.
    const QString path = m_shell.dialogs().saveFileName(
        QStringLiteral("파일 저장"), documents.isEmpty() ? name : QDir(documents).filePath(name),
        QStringLiteral("PDF 파일 (*.pdf);;모든 파일 (*.*)"));
    // An empty path means the dialog was cancelled, and nothing is started.
    if (path.isEmpty())
        return;
    m_run->start(std::move(requests), path);
}

} // namespace history
