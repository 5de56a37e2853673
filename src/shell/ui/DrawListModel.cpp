/*
 * Keeps the draw rows in one vector and shows them to Qt views as a flat two-column table, period
 * then digits. Every change goes through a method that wraps the vector edit in the matching
 * begin/end pair or dataChanged, so attached views and whenChanged listeners stay in step. Reads
 * of rows or columns out of range give empty text rather than failing.
 */
#include "shell/ui/DrawListModel.h"

#include "common/DrawSort.h"

namespace karovi {

namespace {
// Shared empty string that period and digits return by reference for rows that do not exist, so
// the reference stays valid.
const std::string kEmpty;
}

DrawListModel::DrawListModel(QObject* parent) : QAbstractTableModel(parent) {}

// A flat table: only the invisible root has children, so any valid parent has none.
int DrawListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

int DrawListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant DrawListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return cell(index.row(), index.column());
}

QVariant DrawListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case PeriodColumn: return QStringLiteral("期号");
    case DigitsColumn: return QStringLiteral("号码");
    default: return {};
    }
}

QString DrawListModel::cell(int row, int column) const
{
    if (column == PeriodColumn)
        return QString::fromStdString(period(row));
    if (column == DigitsColumn)
        return QString::fromStdString(digits(row));
    return {};
}

const std::string& DrawListModel::period(int row) const
{
    return row >= 0 && row < count() ? m_rows[row].period : kEmpty;
}

const std::string& DrawListModel::digits(int row) const
{
    return row >= 0 && row < count() ? m_rows[row].digits : kEmpty;
}

void DrawListModel::clear()
{
    // An already empty list sends no reset, so views and listeners are not woken for nothing.
    if (m_rows.empty())
        return;
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void DrawListModel::insertTop(DrawRow row)
{
    beginInsertRows({}, 0, 0);
    m_rows.insert(m_rows.begin(), std::move(row));
    endInsertRows();
}

int DrawListModel::append(DrawRow row)
{
    // The new row's index is the count before the push, e.g. 3 for a list of three rows.
    int index = count();
    beginInsertRows({}, index, index);
    m_rows.push_back(std::move(row));
    endInsertRows();
    return index;
}

void DrawListModel::setRows(DrawRows rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void DrawListModel::setCell(int row, int column, std::string text)
{
    if (row < 0 || row >= count() || column < 0 || column >= ColumnCount)
        return;
    DrawRow& target = m_rows[row];
    (column == PeriodColumn ? target.period : target.digits) = std::move(text);
    QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
}

void DrawListModel::removeAt(int row)
{
    if (row < 0 || row >= count())
        return;
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

void DrawListModel::sortNewestFirst()
{
    // Sorts a copy. When SortDrawRows reports false, the rows and views are left untouched;
    // otherwise one reset replaces them.
    DrawRows sorted = m_rows;
    if (!SortDrawRows(sorted))
        return;
    setRows(std::move(sorted));
}

}  // namespace karovi
