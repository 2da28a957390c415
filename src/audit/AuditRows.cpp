/*
 * Turns the owner's audit rows into AuditEntry values for three users. readAuditPage fetches one
 * page below a No. writeAuditCsv streams every row to a device as CSV. AuditLogModel shows the
 * rows to a Qt view a page at a time. The model keeps the rows read so far in m_rows, asks its
 * PageReader for the page below the last row's No, and stops paging when a page comes back short
 * or a read throws. actionCaption turns stored Action codes into the operator's words for both the
 * grid and the export.
 */
#include "audit/AuditRows.h"

#include "audit/AuditStatements.h"
#include "data/AuditTrail.h"
#include "data/CsvField.h"
#include "data/Query.h"

#include <QIODevice>
#include <stdexcept>

namespace audit {

namespace {

// Reads the query's current row, looking each column up by name. When ControllerName is empty and
// ControllerID is not NULL, the controller is shown by its ID: ControllerID 7 with no name becomes
// "#7".
AuditEntry readEntry(const data::Query &query)
{
    AuditEntry entry;
    entry.no = query.asInteger(QStringLiteral("No"));
    entry.time = query.asText(QStringLiteral("EventTime")).left(19);
    entry.loginId = query.asText(QStringLiteral("LoginID"));
    entry.pcName = query.asText(QStringLiteral("PCName"));
    entry.action = query.asText(QStringLiteral("Action"));
    entry.controller = query.asText(QStringLiteral("ControllerName"));
    // The statement's ISNULL turns a missing ControllerInfo row into '', so this covers a
    // controller that has no info row. A NULL ControllerID leaves the controller empty.
    if (entry.controller.isEmpty() && !query.isNull(QStringLiteral("ControllerID")))
        entry.controller = u'#' + query.asText(QStringLiteral("ControllerID"));
    entry.target = query.asText(QStringLiteral("Target"));
    entry.oldValue = query.asText(QStringLiteral("OldValue"));
    entry.newValue = query.asText(QStringLiteral("NewValue"));
    return entry;
}

void openLines(data::Query &query, const QStringList &lines)
{
    for (const QString &line : lines)
        query.add(line);
    query.open();
}

// Keeps both sides even when one is empty, so a value set from nothing to 25 reads " → 25".
QString changeText(const AuditEntry &entry)
{
    return entry.oldValue + QStringLiteral(" → ") + entry.newValue;
}

} // namespace

// A linear search over the table below. The first exact match gives the caption; an Action not in
// the table is returned unchanged.
QString actionCaption(const QString &action)
{
    namespace a = data::audit::actions;
    static const struct {
        const char *action;
        const char *caption;
    } captions[] = {
        {a::SetPoint, "설정온도"},
        {a::Power, "전원"},
        {a::Defrost, "제상"},
        {a::AlarmNotify, "경보 알림"},
        {a::AlarmNotifyAll, "경보 알림 전체"},
        {a::Limits, "경보 온도"},
        {a::Names, "이름"},
        {a::Standby, "사용 대기"},
        {a::Remove, "등록 삭제"},
        {a::AlarmHide, "경보 삭제"},
        {a::AlarmHideAll, "종료 경보 전체 삭제"},
        {a::StaffAdd, "직원 추가"},
        {a::StaffChange, "직원 변경"},
        {a::StaffDelete, "직원 삭제"},
        {a::Register, "단말기 등록"},
        {a::AlarmAck, "경보 확인"},
    };
    for (const auto &c : captions)
        if (action == QLatin1StringView(c.action))
            return QString::fromUtf8(c.caption);
    return action;
}

// count becomes the statement's Top clause, and beforeNo becomes its "A.No <" filter.
std::vector<AuditEntry> readAuditPage(data::Connection &connection, qint32 masterId,
                                      std::optional<qint64> beforeNo, int count)
{
    data::Query query(connection, QStringLiteral("UniQueryAuditPage"));
    openLines(query, statements::screenPage(masterId, beforeNo, count));
    std::vector<AuditEntry> rows;
    for (; !query.eof(); query.next())
        rows.push_back(readEntry(query));
    return rows;
}

// Writes one header line and then one line per row into a buffer. The buffer is written to the
// device once it reaches 1 MiB, and again at the end.
void writeAuditCsv(data::Connection &connection, qint32 masterId, QIODevice &out)
{
    data::Query query(connection, QStringLiteral("UniQueryAuditExport"));
    openLines(query, statements::exportRows(masterId));
    QByteArray buffer;
    // A short write throws with the device's errorString. The buffer is cleared only after a full
    // write.
    auto flush = [&out, &buffer] {
        if (out.write(buffer) != buffer.size())
            throw std::runtime_error(out.errorString().toStdString());
        buffer.clear();
    };
    // The header names follow the same order as the values appended for each row below.
    data::appendCsvLine({QStringLiteral("번호"), QStringLiteral("시간"), QStringLiteral("아이디"),
                         QStringLiteral("PC"), QStringLiteral("단말기"), QStringLiteral("작업"),
                         QStringLiteral("대상"), QStringLiteral("이전값"),
                         QStringLiteral("변경값")},
                        buffer);
    for (; !query.eof(); query.next()) {
        const AuditEntry e = readEntry(query);
        // The export carries the caption rather than the stored Action, and keeps the login and
        // the PC in separate columns.
        data::appendCsvLine({QString::number(e.no), e.time, e.loginId, e.pcName, e.controller,
                             actionCaption(e.action), e.target, e.oldValue, e.newValue},
                            buffer);
        // 1 << 20 is 1,048,576 bytes, so the buffer holds at most about that much plus one line.
        if (buffer.size() >= (1 << 20))
            flush();
    }
    // Writes whatever is left. With no rows this is the header line alone.
    flush();
}

AuditLogModel::AuditLogModel(QObject *parent) : QAbstractTableModel(parent) {}

// The reset only empties the model. The first page is read after endResetModel, so the rows it
// brings arrive through appendPage's insert. If that read throws, the model stays empty with
// m_more false, and the exception goes to the caller.
void AuditLogModel::reload(PageReader reader)
{
    beginResetModel();
    m_reader = std::move(reader);
    m_rows.clear();
    m_more = true;
    endResetModel();
    appendPage();
}

void AuditLogModel::appendPage()
{
    // Rows run newest first, so the last row held has the lowest No, and the next page starts
    // below it. With no rows yet, the reader starts from the newest row.
    const std::optional<qint64> before =
        m_rows.empty() ? std::nullopt : std::optional<qint64>(m_rows.back().no);
    std::vector<AuditEntry> page;
    try {
        page = m_reader(before, PageSize);
    } catch (...) {
        m_more = false;
        throw;
    }
    // Only a full page suggests more rows. A page of 200 keeps paging; a page of 137 ends it. With
    // exactly 400 rows, the third read comes back empty and ends paging there.
    m_more = int(page.size()) == PageSize;
    if (page.empty())
        return;
    const int first = rowCount();
    // Announces exactly the new rows. With 200 rows held and a page of 200, these are rows 200 to
    // 399.
    beginInsertRows({}, first, first + int(page.size()) - 1);
    m_rows.insert(m_rows.end(), std::make_move_iterator(page.begin()),
                  std::make_move_iterator(page.end()));
    endInsertRows();
}

int AuditLogModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int AuditLogModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant AuditLogModel::data(const QModelIndex &index, int role) const
{
    // Only the display role is served, and only for rows inside m_rows.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    const AuditEntry &e = entry(index.row());
    switch (index.column()) {
    case Time:
        return e.time;
    case Person:
        // Shown as "loginId (pcName)".
        return QString(e.loginId + QStringLiteral(" (") + e.pcName + u')');
    case Controller:
        return e.controller;
    case What:
        // The caption alone when there is no target, otherwise "caption · target".
        return e.target.isEmpty()
                   ? actionCaption(e.action)
                   : QString(actionCaption(e.action) + QStringLiteral(" · ") + e.target);
    case Change:
        return changeText(e);
    default:
        return {};
    }
}

QVariant AuditLogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    // One header per Column value, in enum order.
    static const char *const headers[ColumnCount] = {"시간", "사용자", "단말기", "작업",
                                                     "이전 → 변경"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(headers[section]) : QVariant();
}

void AuditLogModel::onReadFailure(std::function<void(const std::exception &)> failed)
{
    m_failed = std::move(failed);
}

bool AuditLogModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_more;
}

void AuditLogModel::fetchMore(const QModelIndex &parent)
{
    // Ignores requests for child indexes, and requests after paging has ended.
    if (parent.isValid() || !m_more)
        return;
    try {
        appendPage();
    } catch (const std::exception &error) {
        // Without a handler, a failed page is dropped silently; the rows read so far stay.
        if (m_failed)
            m_failed(error);
    }
}

} // namespace audit
