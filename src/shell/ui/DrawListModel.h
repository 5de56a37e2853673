#pragma once

#include <QAbstractTableModel>
#include <string>

#include "common/DrawRow.h"

namespace karovi {

// The draw history shown in 超级列表框: one row per draw, column 0 the period ("期号"),
// column 1 the digits ("号码"), newest first after every sort. Owned and changed by the UI thread
// only; worker threads get a snapshot() and hand their results back with queued calls.
class DrawListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { PeriodColumn = 0, DigitsColumn = 1, ColumnCount = 2 };

    explicit DrawListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    int count() const { return static_cast<int>(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    // Cell texts; "" for a row or column that does not exist.
    QString cell(int row, int column) const;
    const std::string& period(int row) const;
    const std::string& digits(int row) const;
    const DrawRows& rows() const { return m_rows; }
    // A copy for a worker thread.
    DrawRows snapshot() const { return m_rows; }

    // Empties the list.
    void clear();
    // A new row 0; the old rows move down by one.
    void insertTop(DrawRow row);
    // A new last row; returns its index.
    int append(DrawRow row);
    // Replaces every row at once (a worker's merged result).
    void setRows(DrawRows rows);
    // Replaces one cell; nothing for a cell that does not exist.
    void setCell(int row, int column, std::string text);
    // Removes one row; nothing for an index outside the rows.
    void removeAt(int row);
    // Puts the rows newest first by period value, keeping the order of equal periods.
    void sortNewestFirst();

    // Calls `changed` after every change of the rows, for as long as `context` lives.
    template <class Changed>
    void whenChanged(const QObject* context, Changed changed) const
    {
        connect(this, &DrawListModel::modelReset, context, changed);
        connect(this, &DrawListModel::rowsInserted, context, changed);
        connect(this, &DrawListModel::rowsRemoved, context, changed);
        connect(this, &DrawListModel::dataChanged, context, changed);
    }

private:
    DrawRows m_rows;
};

}  // namespace karovi
