#include "history/HistoryTable.h"

#include "app/Shell.h"
#include "data/Query.h"
#include "data/Worker.h"
#include "history/History.h"
#include "history/HistoryChart.h"
#include "history/TableLoad.h"
#include "widgets/ClickableLabel.h"
#include "widgets/PixelFont.h"
#include "widgets/RoundedRectangle.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace history {

namespace {

constexpr int ColumnWidths[HistoryTableRows::ColumnCount] = {160, 60, 60, 80, 80, 160, 160, 100};
constexpr int FontPixels = 15;

// Draws a coloured rule along the top of the first row after an outage of the samples.
class GapRuleDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (!index.data(HistoryTableModel::FollowsGapRole).toBool())
            return;
        painter->save();
        painter->fillRect(QRect(option.rect.left(), option.rect.top(), option.rect.width(), 2),
                          GapRuleColour);
        painter->restore();
    }
    static inline const QColor GapRuleColour = QColor(0xD0, 0x30, 0x30);
};

} // namespace

HistoryTable::HistoryTable(app::Shell &shell, QWidget *area)
    : QObject(area), m_shell(shell), m_model(new HistoryTableModel(this)),
      m_exports(new HistoryExports(shell, this))
{
    m_exports->setTableRows([this] { return m_model->rows(); });
    // Leaving the history's screens (the sign-out included) drops a read on its way.
    shell.onPageChanged(this, [this](app::Page page) {
        if (!hostsHistory(page))
            ++m_generation;
    });

    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    auto *bar = new QWidget(area);
    bar->setObjectName(QStringLiteral("HistoryExportBar"));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->addStretch(1);
    // Three buttons read "액셀 저장": their tips say which file each one writes.
    buildExportControl(bar,
                       {QStringLiteral("RectangleDetail4_Excel"),
                        QStringLiteral("Image_DetailPC4_xls"), QStringLiteral("ButtonGraphCSV"),
                        QStringLiteral("액셀 저장"), QStringLiteral("온도 기록 CSV 저장")},
                       &HistoryExports::ButtonGraphCSVClick);
    buildExportControl(bar,
                       {QStringLiteral("RectangleDetail2_Excel"),
                        QStringLiteral("Image_DetailPC2_xls"), QStringLiteral("ButtonGraphCSV1"),
                        QStringLiteral("액셀 저장"), QStringLiteral("경보 목록 CSV 저장")},
                       &HistoryExports::ButtonGraphCSV1Click);
    m_spreadsheetControl = buildExportControl(
        bar,
        {QStringLiteral("RectangleDetail3_Excel"), QStringLiteral("Image4"), QString(),
         QStringLiteral("액셀 저장"), QStringLiteral("아래 표를 엑셀 파일로 저장")},
        &HistoryExports::ButtonGraphCSV2Click);
    buildExportControl(bar,
                       {QStringLiteral("RectangleDetail4_chart"),
                        QStringLiteral("Image_DetailPC4_chart"), QStringLiteral("ButtonGraphSave"),
                        QStringLiteral("차트 저장"), QStringLiteral("그래프를 이미지로 저장")},
                       &HistoryExports::ButtonGraphSaveClick);
    buildExportControl(bar,
                       {QStringLiteral("RectangleDetail5_Record"),
                        QStringLiteral("Image_DetailPC5_record"), QStringLiteral("ButtonRecordPdf"),
                        QStringLiteral("기록지 PDF"), QStringLiteral("온도 기록지를 PDF로 저장")},
                       &HistoryExports::ButtonRecordPdfClick);
    layout->addWidget(bar);

    m_grid = new QTableView(area);
    m_grid->setObjectName(QStringLiteral("StringGrid2"));
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(new GapRuleDelegate(m_grid));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setWordWrap(false);
    widgets::setPixelFont(m_grid, FontPixels);
    // One fixed height for every row: the view then never measures a row, whatever the count.
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(FontPixels + 10);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The time columns are at least as wide as a full time in the grid's font, so the seconds are
    // never cut off.
    const int timeWidth =
        m_grid->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00:00:00")) + 10;
    // The alarm kinds are shown whole: "온도과도상승" and "온도과도하강" differ in their last
    // two letters only.
    const int kindWidth =
        m_grid->fontMetrics().horizontalAdvance(QStringLiteral("온도과도상승")) + 16;
    for (int c = 0; c < HistoryTableRows::ColumnCount; ++c) {
        const bool time = c == HistoryTableRows::Time || c == HistoryTableRows::AlarmStart ||
                          c == HistoryTableRows::AlarmEnd;
        int width = ColumnWidths[c];
        if (time)
            width = std::max(width, timeWidth);
        else if (c == HistoryTableRows::AlarmKind)
            width = std::max(width, kindWidth);
        m_grid->horizontalHeader()->resizeSection(c, width);
    }
    // The run times take what is left of the grid's width, so the table needs no horizontal
    // scroll bar at 1920 x 1080.
    m_grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_grid, 1);
}

HistoryTable::HistoryTable(app::Shell &shell, History &history)
    : HistoryTable(shell, history.tableArea())
{
    history.setTable([this](int controllerId, const QString &from, const QString &to,
                            std::shared_ptr<PeriodSamples> shared) {
        read(controllerId, from, to, std::move(shared));
    });
    m_exports->setSubject([&history] {
        return ExportSubject{history.DetailControllerID(), history.deviceName(), history.model(),
                             history.GraphFromText(), history.GraphToText()};
    });
    m_exports->setChartRenderer([&history](const QString &title) {
        // The title shows on the picture only: it is cleared again whatever the render does.
        HistoryChart &chart = history.chart1();
        chart.setTitle(title);
        struct ClearTitle {
            HistoryChart &chart;
            ~ClearTitle() { chart.setTitle(QString()); }
        } clear{chart};
        return chart.toImage();
    });
}

QWidget *HistoryTable::buildExportControl(QWidget *bar, const ExportControl &names,
                                          void (HistoryExports::*handler)())
{
    const widgets::TextButton control =
        widgets::makeTextButton(names.rectangle, names.image, names.caption, bar);
    control.rectangle->setToolTip(names.tip);
    control.rectangle->setFill(QColor(0xFF, 0xFF, 0xFF));
    control.rectangle->setBorder(QColor(0x44, 0x66, 0xA3), 1);
    control.rectangle->setRadius(4);
    // 96 x 28 where there is room; narrower on the narrow window, so the bar stays on the page.
    // The buttons share the bar's width with its leading stretch: without a stretch of their own
    // they would stay at the caption's width and the rounded border would cut into the text.
    control.rectangle->setMinimumSize(40, 28);
    control.rectangle->setMaximumSize(96, 28);
    control.rectangle->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    widgets::setPixelFont(control.text, 14);
    connect(control.text, &widgets::ClickableLabel::clicked, m_exports, handler);
    static_cast<QHBoxLayout *>(bar->layout())->addWidget(control.rectangle, 1);
    if (!names.button.isEmpty()) {
        // The button of the export: not shown, the caption above it takes the clicks.
        auto *push = new QPushButton(bar);
        push->setObjectName(names.button);
        push->hide();
        connect(push, &QPushButton::clicked, m_exports, handler);
    }
    return control.rectangle;
}

void HistoryTable::show(std::shared_ptr<const HistoryTableRows> rows)
{
    m_model->setRows(std::move(rows));
}

// What one read brings back: the rows to show (none when the samples could not be read for the
// chart's load) and what failed.
struct HistoryTable::Answer {
    std::shared_ptr<const HistoryTableRows> rows;
    std::exception_ptr failure;
};

void HistoryTable::SearchAlarmList(int controllerId, const QString &from, const QString &to)
{
    read(controllerId, from, to, nullptr);
}

void HistoryTable::read(int controllerId, const QString &from, const QString &to,
                        std::shared_ptr<PeriodSamples> shared)
{
    const quint64 generation = ++m_generation;
    // The spreadsheet writes the rows shown: not the old period's under the new period's name.
    ++m_reading;
    m_spreadsheetControl->setEnabled(false);
    m_shell.worker().post<Answer>(
        this,
        [controllerId, from, to, shared](data::Connection &connection) {
            Answer answer;
            const auto keep = [&answer](std::shared_ptr<const HistoryTableRows> rows) {
                answer.rows = std::move(rows);
            };
            try {
                if (shared) {
                    data::Query query(connection, QStringLiteral("UniQuery_AlarmList"));
                    *shared = readPeriodSamples(query, controllerId, from, to);
                    loadTableAlarms(connection, controllerId, from, to, shared->samples, keep);
                } else {
                    loadTableRows(connection, controllerId, from, to, keep);
                }
            } catch (...) {
                answer.failure = std::current_exception();
            }
            return answer;
        },
        [this, generation](const Answer &answer) { landed(answer, generation); },
        [this, generation](const std::exception &) {
            landed({nullptr, std::current_exception()}, generation);
        });
}

void HistoryTable::landed(const Answer &answer, quint64 generation)
{
    m_spreadsheetControl->setEnabled(--m_reading == 0);
    if (generation != m_generation) {
        if (answer.failure)
            m_shell.appendLog(QStringLiteral("SearchAlarmList : a read no longer wanted failed"));
        emit tableLoaded();
        return;
    }
    if (answer.rows)
        show(answer.rows);
    if (answer.failure) {
        try {
            std::rethrow_exception(answer.failure);
        } catch (const std::exception &error) {
            m_shell.showError(error);
        }
    }
    emit tableLoaded();
}

void HistoryTable::SearchAlarmList(const PeriodSamples &period)
{
    loadTableAlarms(
        m_shell.UniConnection1(), period.controllerId, period.from, period.to, period.samples,
        [this](std::shared_ptr<const HistoryTableRows> rows) { show(std::move(rows)); });
}

} // namespace history
