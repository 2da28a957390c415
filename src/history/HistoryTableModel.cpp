/*
 * Adapts a shared HistoryTableRows snapshot to Qt's table model. setRows swaps the snapshot inside
 * a model reset, and the count, data and header methods read straight from it, so cell texts are
 * built only when a view asks. A null snapshot is replaced by an empty one, so m_rows is never
 * null.
 */
#include "history/HistoryTableModel.h"

namespace history {

HistoryTableModel::HistoryTableModel(QObject *parent)
    : QAbstractTableModel(parent), m_rows(std::make_shared<HistoryTableRows>())
{
}

void HistoryTableModel::setRows(std::shared_ptr<const HistoryTableRows> rows)
{
    beginResetModel();
    // Keeping m_rows non-null lets every reader below dereference it without a check; the reset
    // around the swap makes views drop their cached indexes.
    m_rows = rows ? std::move(rows) : std::make_shared<HistoryTableRows>();
    endResetModel();
}

int HistoryTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows->rowCount());
}

int HistoryTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : HistoryTableRows::ColumnCount;
}

QVariant HistoryTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_rows->text(index.row(), index.column());
    case Qt::ToolTipRole:
        if (m_rows->gapBefore(index.row()))
            return m_rows->gapTip(index.row());
        return {};
    // Rows past the samples get null from gapBefore and so answer false.
    case FollowsGapRole:
        return m_rows->gapBefore(index.row()) != nullptr;
    default:
        return {};
    }
}

QVariant HistoryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    return headerText(section);
}

Qt::ItemFlags HistoryTableModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace history
