/*
 * Shows a sheet's rows as a read-only Qt table: row 0 of rows_ feeds the horizontal headings
 * through cell, so data reads one row down, and cell gives an empty string past a short row.
 */
#include "platform/ui/sheet_model.h"

#include <algorithm>

namespace platform::ui {

SheetModel::SheetModel(SheetRows rows, QObject* parent) : QAbstractTableModel(parent), rows_(std::move(rows)) {}

int SheetModel::rowCount(const QModelIndex& parent) const
{
    // Row 0 holds the headings, so an empty sheet, or one with headings alone (size 1 minus 1),
    // has no records.
    return parent.isValid() || rows_.empty() ? 0 : static_cast<int>(rows_.size() - 1);
}

int SheetModel::columnCount(const QModelIndex& parent) const
{
    // The widest row, headings included, sets the count: rows of 3, 5 and 2 cells give 5 columns.
    std::size_t columns = 0;
    for (const auto& r : rows_)
        columns = std::max(columns, r.size());
    return parent.isValid() ? 0 : static_cast<int>(columns);
}

const std::string& SheetModel::cell(std::size_t row, std::size_t column) const
{
    static const std::string empty;
    return row < rows_.size() && column < rows_[row].size() ? rows_[row][column] : empty;
}

QVariant SheetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return QString::fromStdString(
        cell(static_cast<std::size_t>(index.row()) + 1, static_cast<std::size_t>(index.column())));
}

QVariant SheetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return QString::fromStdString(cell(0, static_cast<std::size_t>(section)));
}

Qt::ItemFlags SheetModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace platform::ui
