#pragma once
// A pick list on a long list of rows (ListRows): the view asks only for the
// rows it shows, so a list of 200,000 items opens as fast as one of twenty.
// The rows are one line of one field each, all of one height.

#include "platform/seek_list.h"

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QListView>

#include <memory>
#include <string>

namespace platform::ui {

class ListRowsModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit ListRowsModel(QObject* parent = nullptr);
    ~ListRowsModel() override;

    // The rows shown, and the field each shows; the list is shown anew.
    void setRows(std::unique_ptr<ListRows> rows, std::string field);
    // Nothing before setRows.
    ListRows* rows() const { return rows_.get(); }
    // The row at `position`; nothing past the end.
    const Row* at(int position) const;
    // The size of every row, given to the view without reading one (a view
    // of rows of one size measures a row, and picks the last).
    void setRowSize(QSize size) { rowSize_ = size; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::unique_ptr<ListRows> rows_;
    std::string field_;
    QSize rowSize_;
};

// The list box of a pick list, over its own model. A text wider than the
// list is cut short.
class PickList : public QListView {
    Q_OBJECT

public:
    explicit PickList(QWidget* parent = nullptr);

    ListRowsModel& rows() { return model_; }
    int count() const { return model_.rowCount(); }
    // The highlighted row; -1 when none is.
    int currentRow() const;
    // Highlights the row (none for -1) and brings it into view, at the top
    // when `atTop`.
    void setCurrentRow(int row, bool atTop = false);
    // The text a row shows.
    QString text(int row) const;

    // Typing goes to the first row that begins with the letters typed in
    // quick succession (the list is in the order of the text it shows),
    // found by the list's seek rather than by reading the rows before it.
    void keyboardSearch(const QString& search) override;

private:
    ListRowsModel model_;
    QString typed_;
    QElapsedTimer typedAt_;
};

}  // namespace platform::ui
