#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

class QIODevice;

namespace data {
class Connection;
class Query;
} // namespace data

namespace audit {

// One audit row as the screen and the export show it.
struct AuditEntry {
    qint64 no = 0;
    QString time; // "yyyy-MM-dd hh:mm:ss"
    QString loginId;
    QString pcName;
    QString action;     // the stored Action
    QString controller; // the controller's name, "#ID" without one, empty when none
    QString target;
    QString oldValue;
    QString newValue;
};

// The operator's word for an Action ("설정온도" for SETPOINT); an unknown Action as it is.
QString actionCaption(const QString &action);

// One page of the owner's rows, newest first, below `beforeNo`. Throws data::DatabaseError.
std::vector<AuditEntry> readAuditPage(data::Connection &connection, qint32 masterId,
                                      std::optional<qint64> beforeNo, int count);

// The owner's rows as CSV (code page 949, CR LF), newest first, written to `out` as they are
// read. Throws data::DatabaseError, or std::runtime_error when a write fails.
void writeAuditCsv(data::Connection &connection, qint32 masterId, QIODevice &out);

// The rows of the screen, newest first, read a page at a time as the view scrolls down
// (canFetchMore / fetchMore), so a long trail costs only the pages looked at.
class AuditLogModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Reads the rows below a No (from the newest when none); may throw, which ends the paging.
    using PageReader =
        std::function<std::vector<AuditEntry>(std::optional<qint64> beforeNo, int count)>;
    enum Column { Time, Person, Controller, What, Change, ColumnCount };
    static constexpr int PageSize = 200;

    explicit AuditLogModel(QObject *parent = nullptr);

    // Forgets the rows and reads the first page; throws what the reader throws.
    void reload(PageReader reader);
    const AuditEntry &entry(int row) const { return m_rows[size_t(row)]; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent = {}) const override;
    void fetchMore(const QModelIndex &parent = {}) override;

    // Told when a later page could not be read; the rows read so far stay and paging ends.
    void onReadFailure(std::function<void(const std::exception &)> failed);

private:
    void appendPage(); // throws

    PageReader m_reader;
    std::function<void(const std::exception &)> m_failed;
    std::vector<AuditEntry> m_rows;
    bool m_more = false;
};

} // namespace audit
