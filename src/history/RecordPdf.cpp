/*
 * Writes temperature record sheets as an A4 PDF, drawing in a window of tenths of a millimetre
 * that the painter maps onto the writer's pages. writeRecordPdf lays out all sheets twice with the
 * same SectionLayout code. The first pass runs a PageCursor with neither writer nor painter, which
 * only moves the y position and counts pages. The second pass draws, so every footer can show
 * "page/total". SectionLayout puts each sheet's blocks one under another through the cursor, which
 * starts a new page whenever a block would cross ContentBottom. Layout choices must therefore
 * never depend on whether a painter is present, or the two passes would break pages differently.
 */
#include "history/RecordPdf.h"

#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace history {

namespace {

// The page is drawn in tenths of a millimetre.
constexpr int PageWidth = 2100;
// A4 is 210 × 297 mm, so the page is 2100 × 2970 units.
constexpr int PageHeight = 2970;
// 15 mm on each side leaves a content width of 2100 - 300 = 1800 units.
constexpr int Margin = 150;
constexpr int ContentWidth = PageWidth - 2 * Margin;
// Blocks stop at 2770; the footer's rule sits at 2810 and its text at 2830, below everything that
// ensure() places.
constexpr int ContentBottom = PageHeight - 200;
constexpr int FooterTop = PageHeight - 140;
constexpr int LineHeight = 48;
// DayMs is 86,400,000.
constexpr std::int64_t MinuteMs = 60000;
constexpr std::int64_t DayMs = 1440 * MinuteMs;

// The wall-clock text of a record's moment: `dateFormat` of its day and `timeFormat` of its time
// of day, joined by a space when both are given. The record's times are local already; day and
// time are formatted apart because a QDateTime would look the time zone up for every cell.
QString timeText(std::int64_t ms, const QString &dateFormat, const QString &timeFormat = {})
{
    // The day part counts whole days in `ms` from 1899-12-30, and the time part is the remainder
    // within that day. For example, 45000 days plus 90 minutes gives the date 45000 days after it
    // and "01:30".
    QString text;
    if (!dateFormat.isEmpty())
        text = QDate(1899, 12, 30).addDays(ms / DayMs).toString(dateFormat);
    if (!dateFormat.isEmpty() && !timeFormat.isEmpty())
        text += u' ';
    if (!timeFormat.isEmpty())
        text += QTime::fromMSecsSinceStartOfDay(int(ms % DayMs)).toString(timeFormat);
    return text;
}

// NaN, the value of an empty statistic, shows as "-"; 3.14 shows as "3.1℃".
QString temperatureText(double t)
{
    return std::isnan(t) ? QStringLiteral("-") : QString::number(t, 'f', 1) + u"℃";
}

QString percentText(double p)
{
    return QString::number(p, 'f', 1) + u'%';
}

// Truncates to whole minutes: 119,999 ms is "1분".
QString minutesText(std::int64_t ms)
{
    return QString::number(ms / MinuteMs) + u"분";
}

// Time texts of a record: the time of day for a record of one day, date and time otherwise.
class TimeTexts {
public:
    // A period of exactly 24 hours still counts as one day and gets times only; one millisecond
    // more switches to dates.
    explicit TimeTexts(const RecordPeriod &period) : m_oneDay(period.lengthMs() <= DayMs) {}
    QString at(std::int64_t ms) const
    {
        // Gives "hh:mm" for a one-day record and "MM-dd hh:mm" otherwise.
        return timeText(ms, m_oneDay ? QString() : QStringLiteral("MM-dd"),
                        QStringLiteral("hh:mm"));
    }
    // "{from} ~ {to} ({n}분)"
    QString stretch(std::int64_t fromMs, std::int64_t toMs) const
    {
        // For example, 10:00 to 10:45 gives "10:00 ~ 10:45 (45분)".
        return at(fromMs) + QStringLiteral(" ~ ") + at(toMs) + QStringLiteral(" (") +
               minutesText(toMs - fromMs) + u')';
    }
    QString row(const RecordRow &row) const
    {
        // Hourly rows of a one-day record are labelled by their start time; daily rows of a longer
        // record by their date alone.
        return m_oneDay ? timeText(row.fromMs, {}, QStringLiteral("hh:mm"))
                        : timeText(row.fromMs, QStringLiteral("yyyy-MM-dd"));
    }
    bool oneDay() const { return m_oneDay; }

private:
    bool m_oneDay;
};

QFont recordFont(int pixelSize, bool bold = false)
{
    QFont font(QStringLiteral("Noto Sans CJK KR"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    // Shaping drops the digits of mixed Latin and digit runs (serial numbers, the hash) from the
    // PDF's text layer; without it every character stays extractable.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// Lays out the pages of a document and, with a painter, draws them. Run once without a painter
// to count the pages (every footer shows the total), then once with it.
class PageCursor {
public:
    // With a null writer and painter the cursor only counts pages. `pageCount` is read only by the
    // footer, so the counting pass can pass 0.
    PageCursor(QPdfWriter *writer, QPainter *painter, const RecordIssue &issue, int pageCount)
        : m_writer(writer), m_painter(painter), m_issue(issue), m_pageCount(pageCount)
    {
    }

    QPainter *painter() const { return m_painter; }
    int y() const { return m_y; }
    int pages() const { return m_page; }
    void advance(int height) { m_y += height; }

    // Each sheet starts on a fresh page. The first section claims page 1 without newPage(),
    // because the writer already begins with an open page.
    void startSection(const QString &hash)
    {
        if (m_page > 0)
            nextPage();
        else
            m_page = 1;
        // Set only after nextPage() has drawn the previous page's footer, so that footer still
        // shows the previous section's hash.
        m_hash = hash;
        m_y = Margin;
    }
    // Room for `height` more on this page, or a new page.
    void ensure(int height)
    {
        // For example, at y = 2700 a block of 140 would end at 2840, past 2770, so it moves to a
        // new page. A block taller than the whole content area still overflows after that one new
        // page.
        if (m_y + height > ContentBottom) {
            nextPage();
            m_y = Margin;
        }
    }
    // nextPage() draws the footer only of the page it leaves, so the last page's footer has to
    // come from here.
    void finish()
    {
        if (m_page > 0)
            drawFooter();
    }

    void text(const QRect &box, const QString &value, const QFont &font,
              int flags = Qt::AlignLeft | Qt::AlignVCenter)
    {
        // In the counting pass nothing is drawn, but callers still advance the cursor by the same
        // amounts.
        if (!m_painter)
            return;
        m_painter->setFont(font);
        m_painter->setPen(Qt::black);
        m_painter->drawText(box, flags, value);
    }

private:
    // The counting pass has no writer, so only the counter moves; both passes therefore reach the
    // same page number.
    void nextPage()
    {
        drawFooter();
        if (m_writer && !m_writer->newPage())
            throw std::runtime_error("the PDF writer cannot start a new page");
        ++m_page;
    }
    void drawFooter()
    {
        if (!m_painter)
            return;
        const QString footer = QStringLiteral("생성 ") +
                               m_issue.generated.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) +
                               QStringLiteral(" · ") + m_issue.loginId +
                               QStringLiteral(" · 내용 해시 ") + m_hash + QStringLiteral(" · ") +
                               QString::number(m_page) + u'/' + QString::number(m_pageCount) +
                               u"쪽";
        // A thick rule across the content width, 20 units above the footer text.
        m_painter->setPen(QPen(Qt::black, 2));
        m_painter->drawLine(Margin, FooterTop - 20, PageWidth - Margin, FooterTop - 20);
        text(QRect(Margin, FooterTop, ContentWidth, LineHeight), footer, recordFont(30),
             Qt::AlignCenter);
    }

    QPdfWriter *m_writer;
    QPainter *m_painter;
    // Held by reference, so the issue must outlive the cursor; both live only within
    // writeRecordPdf.
    const RecordIssue &m_issue;
    int m_pageCount;
    // Stays 0 until the first section starts, so finish() draws no footer when there are no
    // sheets.
    int m_page = 0;
    int m_y = Margin;
    QString m_hash;
};

// One section: header, summary, chart, table, excursions and gaps of one sheet.
class SectionLayout {
public:
    SectionLayout(PageCursor &cursor, const RecordSheet &sheet)
        : m_cursor(cursor), m_sheet(sheet), m_times(sheet.subject.period)
    {
    }

    // Blocks are laid in this order from the top of the section down, each starting where the
    // previous one advanced the cursor.
    void lay()
    {
        m_cursor.startSection(shortHash(m_sheet.record.hash));
        header();
        summary();
        chart();
        table();
        excursions();
        gaps();
    }

private:
    void header()
    {
        const int top = m_cursor.y();
        m_cursor.text(QRect(Margin, top, ContentWidth, 90), QStringLiteral("냉장·냉동 온도 기록지"),
                      recordFont(64, true), Qt::AlignCenter);
        m_cursor.text(QRect(Margin, top + 90, ContentWidth, 60),
                      QStringLiteral("CCP 모니터링 일지 (저장·진열 온도)"), recordFont(36),
                      Qt::AlignCenter);
        // 90 for the title, 60 for the subtitle and 40 of space.
        m_cursor.advance(190);
        approvalBlock();

        const RecordSubject &subject = m_sheet.subject;
        // The detail lines start at the same y as the approval block. At ContentWidth - 800 = 1000
        // units wide they span 150 to 1150, left of the block, which starts at 1200.
        const QStringList lines = {
            QStringLiteral("업체: ") + m_sheet.company,
            QStringLiteral("제어기: ") + m_sheet.controllerName,
            QStringLiteral("모델: ") + m_sheet.model,
            QStringLiteral("일련번호: ") + subject.serial,
            QStringLiteral("기간: ") +
                timeText(subject.period.fromMs, QStringLiteral("yyyy-MM-dd"),
                         QStringLiteral("hh:mm")) +
                QStringLiteral(" ~ ") +
                timeText(subject.period.toMs, QStringLiteral("yyyy-MM-dd"),
                         QStringLiteral("hh:mm")) +
                QStringLiteral(" (종료 시각 제외)"),
            QStringLiteral("한계기준: 하한 ") + QString::number(subject.limits.low, 'f', 1) +
                QStringLiteral("℃ / 상한 ") + QString::number(subject.limits.high, 'f', 1) + u"℃",
        };
        for (const QString &line : lines) {
            m_cursor.text(QRect(Margin, m_cursor.y(), ContentWidth - 800, LineHeight), line,
                          recordFont(34));
            m_cursor.advance(LineHeight);
        }
        // The six lines take 288 units, more than the approval block's 200, so the cursor follows
        // the lines.
        m_cursor.advance(30);
    }

    // "작성: 자동 기록" / "검토" / "승인", each over an empty box for a signature, at the right.
    void approvalBlock()
    {
        // Three columns of 250 end at the right margin: left = 2100 - 150 - 750 = 1200.
        const int width = 250;
        const int left = PageWidth - Margin - 3 * width;
        const int top = m_cursor.y();
        const QStringList titles = {QStringLiteral("작성: 자동 기록"), QStringLiteral("검토"),
                                    QStringLiteral("승인")};
        for (int i = 0; i < titles.size(); ++i) {
            const QRect head(left + i * width, top, width, 60);
            const QRect sign(left + i * width, top + 60, width, 140);
            // The approval block never advances the cursor; header() places the detail lines
            // beside it.
            if (QPainter *p = m_cursor.painter()) {
                p->setPen(QPen(Qt::black, 3));
                p->setBrush(Qt::NoBrush);
                p->drawRect(head);
                p->drawRect(sign);
            }
            m_cursor.text(head, titles[i], recordFont(30), Qt::AlignCenter);
        }
    }

    void summary()
    {
        const TemperatureRecord &r = m_sheet.record;
        const QStringList items = {
            QStringLiteral("최저 ") + temperatureText(r.statistics.minimum),
            QStringLiteral("최고 ") + temperatureText(r.statistics.maximum),
            QStringLiteral("평균 ") + temperatureText(r.statistics.mean),
            QStringLiteral("이탈 시간 ") + minutesText(r.outsideMs),
            QStringLiteral("이탈 ") + QString::number(r.excursions.size()) + u"건",
            QStringLiteral("수집률 ") + percentText(r.coverage),
            QStringLiteral("자료 누락 ") + minutesText(r.missingMs),
        };
        // Seven items at four per line make two rows, the second holding three. Each box is 1800 /
        // 4 = 450 wide.
        const int perLine = 4;
        const int width = ContentWidth / perLine;
        // Both rows are kept together on one page.
        m_cursor.ensure(2 * 70);
        const int top = m_cursor.y();
        for (int i = 0; i < items.size(); ++i) {
            // For example, item 5 lands in column 1 of row 1, at x = 150 + 450 = 600 and y = top +
            // 70.
            const QRect box(Margin + (i % perLine) * width, top + (i / perLine) * 70, width, 70);
            if (QPainter *p = m_cursor.painter()) {
                p->setPen(QPen(Qt::gray, 2));
                p->setBrush(Qt::NoBrush);
                p->drawRect(box);
            }
            m_cursor.text(box.adjusted(20, 0, 0, 0), items[i], recordFont(36, true));
        }
        m_cursor.advance(2 * 70 + 40);
    }

    void chart()
    {
        const int height = 700;
        m_cursor.ensure(height + 60);
        const QRect area(Margin + 120, m_cursor.y(), ContentWidth - 120, height);
        // The cursor advances before the painter check, so the counting pass reserves the same
        // space as the drawing pass.
        m_cursor.advance(height + 90);
        QPainter *p = m_cursor.painter();
        if (!p)
            return;

        const RecordLimits &limits = m_sheet.subject.limits;
        const RecordStatistics &s = m_sheet.record.statistics;
        // The scale always covers both limits and, when there is data, the observed extremes. It
        // is then widened by 1 and rounded outward: limits -2..5 with readings from -3.4 to 6.2
        // give -5..8.
        double lowest = limits.low;
        double highest = limits.high;
        if (!s.empty()) {
            lowest = std::min(lowest, double(s.minimum));
            highest = std::max(highest, double(s.maximum));
        }
        lowest = std::floor(lowest - 1);
        highest = std::ceil(highest + 1);
        auto yOf = [&](double t) {
            return area.bottom() - (t - lowest) / (highest - lowest) * area.height();
        };

        // Grid and temperature scale.
        const double step = std::max(1.0, std::ceil((highest - lowest) / 8));
        p->setPen(QPen(QColor(210, 210, 210), 1));
        // The 1e-9 lets a line that lands exactly on `highest` through despite rounding in the
        // repeated sums.
        for (double t = lowest; t <= highest + 1e-9; t += step) {
            p->drawLine(QPointF(area.left(), yOf(t)), QPointF(area.right(), yOf(t)));
            // Labels are right-aligned in the 110-unit strip between the margin and the plot area,
            // which starts 120 units in.
            m_cursor.text(QRect(Margin, int(yOf(t)) - 20, 110, 40), QString::number(t, 'f', 0),
                          recordFont(26), Qt::AlignRight | Qt::AlignVCenter);
        }
        timeScale(area);

        // The limits, dashed, with their values.
        p->setPen(QPen(QColor(200, 0, 0), 3, Qt::DashLine));
        for (const auto &[value, label] : {std::pair{limits.high, QStringLiteral("상한 ")},
                                           std::pair{limits.low, QStringLiteral("하한 ")}}) {
            p->drawLine(QPointF(area.left(), yOf(value)), QPointF(area.right(), yOf(value)));
            m_cursor.text(QRect(area.right() - 300, int(yOf(value)) - 45, 295, 40),
                          label + temperatureText(value), recordFont(26),
                          Qt::AlignRight | Qt::AlignVCenter);
        }

        // The curve: each column's extremes joined to the next, broken where a column is empty.
        p->setPen(QPen(QColor(0, 70, 160), 3));
        const auto &columns = m_sheet.chart;
        // The max with 1 avoids dividing by zero when there are no columns; the loop below then
        // draws nothing.
        const double width =
            double(area.width()) / double(std::max<std::size_t>(columns.size(), 1));
        QPainterPath path;
        // Reset at each empty column, so the next column starts a new subpath and the curve breaks
        // there.
        bool drawing = false;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (!columns[i].hasData) {
                drawing = false;
                continue;
            }
            // Each point sits at the centre of its column. With the area's 1680 units and 168
            // columns, each column is 10 wide and column 0 sits at left + 5.
            const double x = area.left() + (double(i) + 0.5) * width;
            // The line joins the previous column's highest point to this column's lowest, then
            // rises vertically to this column's highest.
            if (drawing)
                path.lineTo(x, yOf(columns[i].lowest));
            else
                path.moveTo(x, yOf(columns[i].lowest));
            path.lineTo(x, yOf(columns[i].highest));
            drawing = true;
        }
        p->setBrush(Qt::NoBrush);
        p->drawPath(path);
        p->setPen(QPen(Qt::black, 3));
        p->drawRect(area);
    }

    // Called only from chart() after its painter check, so painter() is non-null here.
    void timeScale(const QRect &area)
    {
        const RecordPeriod &period = m_sheet.subject.period;
        const std::int64_t step = m_times.oneDay() ? 3 * 60 * MinuteMs : DayMs;
        // For example, a 24-hour record has 8 steps of 3 hours, giving 9 lines (k = 0 to 8) all
        // labelled. A 31-day record has 31 daily steps and labels every third one (31 / 8 = 3).
        const std::int64_t count = std::max<std::int64_t>(1, period.lengthMs() / step);
        const std::int64_t labelEvery = std::max<std::int64_t>(1, count / 8);
        for (std::int64_t k = 0; k <= count; ++k) {
            const std::int64_t at = period.fromMs + k * step;
            // The position is proportional to elapsed time; the max with 1 avoids dividing by zero
            // for a zero-length period.
            const double x =
                area.left() + double(at - period.fromMs) /
                                  double(std::max<std::int64_t>(period.lengthMs(), 1)) *
                                  area.width();
            m_cursor.painter()->setPen(QPen(QColor(210, 210, 210), 1));
            m_cursor.painter()->drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
            if (k % labelEvery == 0) {
                const QString label = m_times.oneDay() ? timeText(at, {}, QStringLiteral("hh:mm"))
                                                       : timeText(at, QStringLiteral("MM-dd"));
                m_cursor.text(QRect(int(x) - 80, area.bottom() + 10, 160, 40), label,
                              recordFont(26), Qt::AlignCenter);
            }
        }
    }

    // A row of cells across the content width, `widths` in tenths of a millimetre. With `wrap`
    // a cell's text breaks into lines at its width and the row grows to its tallest cell.
    void cells(const QStringList &values, const std::vector<int> &widths, bool head,
               bool wrap = false)
    {
        const QFont font = recordFont(30, head);
        // Wrapped rows keep every cell's first line at the same height, on top.
        const int flags =
            wrap ? Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap : int(Qt::AlignCenter);
        // `padding` centres a single line of text within LineHeight, and wrapped cells use it as
        // their top inset.
        int padding = 0;
        int height = LineHeight;
        // Wrapped rows are measured with font metrics alone, without a painter, so both passes get
        // the same height.
        if (wrap) {
            const QFontMetrics metrics(font);
            padding = std::max(0, (LineHeight - metrics.height()) / 2);
            for (qsizetype i = 0; i < values.size(); ++i) {
                // Measured 20 narrower than the cell, matching the 10-unit insets on each side
                // used when the text is drawn.
                const QRect room(0, 0, widths[std::size_t(i)] - 20, PageHeight);
                height = std::max(height, metrics.boundingRect(room, flags, values[i]).height() +
                                              2 * padding);
            }
        }
        // The whole row, at its full height, goes on one page; a row is never split.
        m_cursor.ensure(height);
        int x = Margin;
        for (qsizetype i = 0; i < values.size(); ++i) {
            const QRect box(x, m_cursor.y(), widths[std::size_t(i)], height);
            if (QPainter *p = m_cursor.painter()) {
                p->setPen(QPen(Qt::gray, 2));
                p->setBrush(head ? QBrush(QColor(235, 235, 235)) : QBrush(Qt::NoBrush));
                p->drawRect(box);
            }
            m_cursor.text(box.adjusted(10, wrap ? padding : 0, -10, 0), values[i], font, flags);
            x += widths[std::size_t(i)];
        }
        m_cursor.advance(height);
    }

    void heading(const QString &title)
    {
        // Asks for room for the heading and roughly two lines beneath it, so a heading is not left
        // alone at the bottom of a page.
        m_cursor.ensure(70 + 2 * LineHeight);
        m_cursor.advance(20);
        m_cursor.text(QRect(Margin, m_cursor.y(), ContentWidth, 50), title, recordFont(38, true));
        m_cursor.advance(60);
    }

    void table()
    {
        heading(m_times.oneDay() ? QStringLiteral("시간별 기록") : QStringLiteral("일별 기록"));
        // 400 + 3 × 260 + 2 × 310 = 1800, exactly the content width.
        const std::vector<int> widths = {400, 260, 260, 260, 310, 310};
        const QStringList head = {m_times.oneDay() ? QStringLiteral("시각")
                                                   : QStringLiteral("일자"),
                                  QStringLiteral("최저"),
                                  QStringLiteral("최고"),
                                  QStringLiteral("평균"),
                                  QStringLiteral("이탈(분)"),
                                  QStringLiteral("수집률")};
        cells(head, widths, true);
        for (const RecordRow &row : m_sheet.record.rows) {
            cells({m_times.row(row), temperatureText(row.statistics.minimum),
                   temperatureText(row.statistics.maximum), temperatureText(row.statistics.mean),
                   QString::number(row.outsideMs / MinuteMs), percentText(row.coverage)},
                  widths, false);
        }
    }

    void excursions()
    {
        heading(QStringLiteral("한계기준 이탈"));
        const auto &list = m_sheet.record.excursions;
        if (list.empty()) {
            line(QStringLiteral("이탈 없음"));
            return;
        }
        // The widths again add up to 1800.
        const std::vector<int> widths = {520, 300, 160, 250, 250, 320};
        cells({QStringLiteral("시작 ~ 종료 (지속)"), QStringLiteral("최고/최저"),
               QStringLiteral("제상 중"), QStringLiteral("확인자"), QStringLiteral("확인시각"),
               QStringLiteral("조치내용")},
              widths, true);
        for (const Excursion &e : list) {
            // Each acknowledgement of the excursion's alarms on its own line of the last cells;
            // only such rows are measured for wrapping, which costs a text layout per cell.
            QStringList names, times, actions;
            for (const AlarmAcknowledgement &a : e.acknowledgements) {
                names << a.userName;
                times << timeText(a.ackMs, QStringLiteral("MM-dd"), QStringLiteral("hh:mm"));
                actions << a.comment;
            }
            // Rows without acknowledgements skip the measuring and stay one LineHeight tall.
            cells({m_times.stretch(e.fromMs, e.toMs),
                   temperatureText(e.highest) + u'/' + temperatureText(e.lowest),
                   e.duringDefrost ? QStringLiteral("예") : QStringLiteral("아니오"),
                   names.join(u'\n'), times.join(u'\n'), actions.join(u'\n')},
                  widths, false, !e.acknowledgements.empty());
        }
    }

    void gaps()
    {
        heading(QStringLiteral("자료 누락"));
        // An empty list still gets its heading and a "누락 없음" line, so the section's layout always
        // has the same blocks.
        if (m_sheet.record.gaps.empty()) {
            line(QStringLiteral("누락 없음"));
            return;
        }
        for (const RecordGap &gap : m_sheet.record.gaps)
            line(m_times.stretch(gap.fromMs, gap.toMs));
    }

    void line(const QString &value)
    {
        m_cursor.ensure(LineHeight);
        m_cursor.text(QRect(Margin, m_cursor.y(), ContentWidth, LineHeight), value, recordFont(32));
        m_cursor.advance(LineHeight);
    }

    PageCursor &m_cursor;
    const RecordSheet &m_sheet;
    TimeTexts m_times;
};

// Runs the full layout with neither writer nor painter and returns the number of pages it opened:
// 0 when there are no sheets.
int pageCountOf(const std::vector<RecordSheet> &sheets, const RecordIssue &issue)
{
    PageCursor counting(nullptr, nullptr, issue, 0);
    for (const RecordSheet &sheet : sheets)
        SectionLayout(counting, sheet).lay();
    return counting.pages();
}

} // namespace

// Takes the first 16 hex digits, which are the first 8 bytes of the hash; a shorter hash gives all
// of its digits.
QString shortHash(const QByteArray &hash)
{
    return QString::fromLatin1(hash.toHex().left(16));
}

void writeRecordPdf(QIODevice &out, const std::vector<RecordSheet> &sheets,
                    const RecordIssue &issue)
{
    QPdfWriter writer(&out);
    // Zero margins make the painter's viewport the whole sheet, which the window below maps onto.
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    // At 300 dpi an A4 viewport is about 2480 × 3508 device pixels, so one tenth of a millimetre
    // is about 1.18 pixels.
    writer.setResolution(300);
    writer.setTitle(QStringLiteral("냉장·냉동 온도 기록지"));
    writer.setCreator(QStringLiteral("Tarvine"));
    // Pages are counted before the painter begins, because the first footer drawn already needs
    // the total.
    const int pageCount = pageCountOf(sheets, issue);

    QPainter painter;
    if (!painter.begin(&writer))
        throw std::runtime_error("the PDF cannot be started: " + out.errorString().toStdString());
    painter.setRenderHint(QPainter::Antialiasing);
    // The viewport is read before setWindow() and set again after it, so the 2100 × 2970 window
    // stretches over the whole physical page.
    const QRect page = painter.viewport();
    painter.setWindow(0, 0, PageWidth, PageHeight);
    painter.setViewport(page);
    PageCursor cursor(&writer, &painter, issue, pageCount);
    for (const RecordSheet &sheet : sheets)
        SectionLayout(cursor, sheet).lay();
    // Draws the last page's footer, which no later nextPage() would draw.
    cursor.finish();
    // end() finishes the PDF; its failure is reported together with the device's error text.
    if (!painter.end())
        throw std::runtime_error("the PDF cannot be completed: " + out.errorString().toStdString());
}

} // namespace history
