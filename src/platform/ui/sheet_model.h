#pragma once
// A workbook sheet in a grid: the first row gives the column headings, the
// other rows are the records, every cell read only.

#include "platform/workbook.h"

#include <QAbstractTableModel>

namespace platform::ui {

class SheetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit SheetModel(SheetRows rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const std::string& cell(std::size_t row, std::size_t column) const;

    SheetRows rows_;
};

}  // namespace platform::ui
