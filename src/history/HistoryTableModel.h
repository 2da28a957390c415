#pragma once

#include "history/HistoryTableRows.h"

#include <QAbstractTableModel>
#include <memory>

namespace history {

// StringGrid2's rows: read-only, the texts made when a cell is asked for. The first row after a
// gap of the samples carries a tip and FollowsGapRole, no row of its own, so the exports keep
// their layout. The rows are an
// immutable snapshot, so an export can keep the one it started with while a new period loads.
class HistoryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // true on the first row after an outage of the samples (its tip tells the outage).
    static constexpr int FollowsGapRole = Qt::UserRole + 1;

    explicit HistoryTableModel(QObject *parent = nullptr);

    void setRows(std::shared_ptr<const HistoryTableRows> rows);
    std::shared_ptr<const HistoryTableRows> rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    std::shared_ptr<const HistoryTableRows> m_rows;
};

} // namespace history
